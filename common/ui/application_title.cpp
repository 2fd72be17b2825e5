// The application title, kept here and shown as the top-level windows' icon
// text. Qt's application display name is left alone: Qt adds it to every
// window caption on X11, and the programs' captions are exact texts.
#include "common/ui/application_title.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace common::ui {
namespace {

QString g_title;

// Gives each top-level window the title as it is shown, so that windows
// created after the title was set carry it too.
class IconTextFollowsTitle final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow())
                widget->setWindowIconText(g_title);
        }
        return false;
    }
};

// Once per application; the filter ends with it.
void followTitleInNewWindows(QApplication *application)
{
    static QPointer<IconTextFollowsTitle> filter;
    if (filter)
        return;
    filter = new IconTextFollowsTitle(application);
    application->installEventFilter(filter);
}

} // namespace

void setApplicationTitle(const QString &title)
{
    g_title = title;
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application)
        return;
    followTitleInNewWindows(application);
    for (QWidget *window : QApplication::topLevelWidgets())
        window->setWindowIconText(title);
}

QString applicationTitle()
{
    return g_title;
}

} // namespace common::ui
