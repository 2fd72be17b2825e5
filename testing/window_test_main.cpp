// Main of the tests of windows: the suite's application class, as in the
// programs, and under every test's own script an interaction that fails the test on
// anything shown without a script, so no test ever waits on a modal window.
#include "common/ui/application.h"
#include "common/ui/file_dialog.h"
#include "common/ui/interaction.h"
#include "testing/test_environment.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

class UnscriptedInteraction final : public common::ui::Interaction {
public:
    void message(const QString &text) override { fail("message box", text); }
    bool confirm(const QString &text) override
    {
        fail("confirmation", text);
        return false;
    }
    std::optional<QString> input(const QString &title, const QString &prompt,
                                 const QString &) override
    {
        fail("input box", title + QStringLiteral(": ") + prompt);
        return std::nullopt;
    }
    bool chooseFile(common::ui::FileDialog &dialog) override
    {
        fail("file dialog", dialog.fileName);
        return false;
    }
    int runModal(QDialog &dialog) override
    {
        fail("dialog", dialog.objectName());
        return 0;
    }
    void error(const QString &text) override { fail("error box", text); }
    void beep() override {}

private:
    static void fail(const char *what, const QString &text)
    {
        ADD_FAILURE() << what << " \"" << text.toStdString()
                      << "\" shown while the test installed no ScriptedInteraction";
    }
};

} // namespace

int main(int argc, char **argv)
{
    testing_env::pinTestEnvironment();
    testing::InitGoogleTest(&argc, argv);
    common::ui::Application app(argc, argv);
    UnscriptedInteraction unscripted;
    common::ui::installInteraction(&unscripted);
    const int result = RUN_ALL_TESTS();
    common::ui::installInteraction(nullptr);
    return result;
}
