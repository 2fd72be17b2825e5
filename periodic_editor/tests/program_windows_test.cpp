// The program's windows as main() creates them: the dialogs exist, and the
// main window's buttons reach the pickers and the history dialog.
#include "periodic_editor/program_windows.h"

#include "common/ui/form_testing.h"
#include "common/ui/scripted_interaction.h"
#include "testing/host_fixture.h"
#include "testing/qt_printers.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

// Builds the whole set of windows through CreateProgramWindows and then works the main window as a
// user would: connect, open the catalog, and click one button for each kind of choice. The dialogs
// must exist before the first click. Each later click has its answer queued beforehand, and the
// queues are checked to be empty afterwards, which proves that the clicks really reached their
// dialogs.
TEST(ProgramWindows, TheMainWindowRunsItsDialogs)
{
    testing_host::prepareHost();
    common::ui::ScriptedInteraction script;
    common::ui::ProgramWindows windows;
    periodic_editor::CreateProgramWindows(windows);
    QWidget *form = windows.mainWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), QStringLiteral("Form1"));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QStringList dialogs;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName().startsWith(QStringLiteral("Dlg_")))
            dialogs.append(window->objectName());
    // Qt promises no order for topLevelWidgets(), so the names are sorted before they are compared
    // with the alphabetical list.
    dialogs.sort();
    EXPECT_EQ(dialogs, (QStringList{"Dlg_AttrPeriod_History", "Dlg_Edit_AttrString0", "Dlg_Select_ElemFromRef",
                                    "Dlg_Select_ValueOfEnum"}));

    common::ui::formControl<QLineEdit>(*form, "Edit2")->setText(testing_host::freshBase());
    common::ui::clickControl(*form, "Button1");
    common::ui::clickControl(*form, "SpeedButton1");
    script.dialog("Dlg_Select_ValueOfEnum", [](QDialog &dialog) { dialog.reject(); });
    common::ui::clickControl(*form, "SpeedButton5");
    testing_host::scriptHostChoices({"1"});
    common::ui::clickControl(*form, "SpeedButton6");
    // An empty queue shows that the click asked the host for its choice; the box below shows that
    // the choice was also written and read back.
    EXPECT_EQ(testing_host::remainingHostChoices(), QStringList());
    EXPECT_EQ(common::ui::formControl<QLineEdit>(*form, "Edit_Ref_FizLica")->text(), QStringLiteral("Иванов Иван Иванович"));
    script.dialog("Dlg_AttrPeriod_History", [](QDialog &dialog) {
        EXPECT_EQ(common::ui::formControl<QListWidget>(dialog, "ListBox1")->count(), 4);
        dialog.reject();
    });
    common::ui::clickControl(*form, "SpeedButton14");
    // Both scripted dialogs, the value picker and the history, must have been opened by now.
    EXPECT_EQ(script.pendingAnswers(), 0);
    testing_host::scriptHostChoices({});
}
