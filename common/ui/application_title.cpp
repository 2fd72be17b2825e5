// The application title kept as Qt's application display name.
#include "common/ui/application_title.h"

#include <QGuiApplication>

namespace common::ui {

void setApplicationTitle(const QString &title)
{
    QGuiApplication::setApplicationDisplayName(title);
}

QString applicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

} // namespace common::ui
