// The suite's application: Qt's texts in the user's language.
#include "common/ui/application.h"

#include "common/ui/qt_translations.h"

namespace common::ui {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    installQtTranslations();
}

} // namespace common::ui
