// Clicks on named buttons, the width an edit box gives its text as its
// style lays it out, and the names of a program's windows.
#include "common/ui/form_testing.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

namespace common::ui {

void clickControl(const QWidget &form, const char *name)
{
    if (auto *button = formControl<QAbstractButton>(form, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

bool showsWholeText(const QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    // A line edit keeps two pixels free on either side of its text.
    return box->fontMetrics().horizontalAdvance(box->text()) <= contents.width() - 4;
}

QStringList windowNames(const ProgramWindows &windows)
{
    QStringList names;
    for (const QWidget *window : windows.windows())
        names.append(window->objectName());
    return names;
}

} // namespace common::ui
