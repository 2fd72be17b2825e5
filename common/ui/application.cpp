// The suite's application: Qt's texts in the user's language, and error
// boxes for errors that escape an event handler.
#include "common/ui/application.h"

#include "common/error.h"
#include "common/ui/interaction.h"
#include "common/ui/qt_translations.h"

namespace common::ui {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    installQtTranslations();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showError(errorText(error));
        // The event reached its handler; the handler ended in an error.
        return true;
    }
}

#if defined(__SANITIZE_ADDRESS__)
// An error that escapes a handler unwinds through Qt's event delivery, whose
// frames were built without exception cleanups: the mouse event copy and the
// widget guards they held are never freed. That loss is the known price of
// catching in one place; the leak checker is told to expect it. Qt's frames
// keep no frame pointers, so allocation stacks are taken with the slow
// unwinder, without which the suppressions could not see the Qt functions.
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QMutableEventPoint::detach\n"
           "leak:QSinglePointEvent::QSinglePointEvent\n"
           "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n";
}
#endif

QString errorText(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const common::Error *>(&error))
        return own->text();
    return QString::fromUtf8(error.what());
}

} // namespace common::ui
