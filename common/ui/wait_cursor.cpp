// The wait cursor as Qt's application-wide override cursor; overrides nest.
#include "common/ui/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace common::ui {

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace common::ui
