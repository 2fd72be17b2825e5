// Error boxes for errors that escape an event handler.
#include "common/ui/application.h"

#include "common/error.h"
#include "common/ui/interaction.h"

namespace common::ui {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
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

QString errorText(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const common::Error *>(&error))
        return own->text();
    return QString::fromUtf8(error.what());
}

} // namespace common::ui
