// periodic_editor's windows against a fresh copy of the example base: the
// main window with its dialogs as the program creates them, the host's
// selection windows answered by its scripted chooser.
#pragma once

#include "periodic_editor/history_dialog.h"
#include "periodic_editor/main_form.h"

#include "dialogs/element_picker.h"
#include "dialogs/enum_value_picker.h"

#include "common/host/host_call.h"
#include "common/ui/form_testing.h"
#include "testing/host_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace periodic_editor_testing {

class EditorTest : public testing_host::HostTest {
protected:
    void SetUp() override
    {
        form.useDialogs(valuePicker, elementPicker, history);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        commandLine = testing_host::freshBase();
        testing_host::scriptHostChoices({});
    }
    void TearDown() override
    {
        EXPECT_EQ(testing_host::remainingHostChoices(), QStringList()) << "unused host choices";
        testing_host::scriptHostChoices({});
    }

    template <class T = QWidget>
    T *child(const char *name)
    {
        return common::ui::formControl<T>(form, name);
    }
    void click(const char *button) { common::ui::clickControl(form, button); }
    QString box(const char *name) { return child<QLineEdit>(name)->text(); }

    // Connects to the fresh base and opens the catalog, which shows code 1.
    void openCatalog()
    {
        child<QLineEdit>("Edit2")->setText(commandLine);
        click("Button1");
        ASSERT_FALSE(common::IsEmptyValue(form.Connection()));
        click("SpeedButton1");
        ASSERT_FALSE(common::IsEmptyValue(form.Catalog()));
    }
    // Types a code into the spin box as a user would, text and all.
    void typeCode(const QString &text)
    {
        child<QSpinBox>("SE_Code")->findChild<QLineEdit *>()->setText(text);
    }

    dialogs::TDlg_Select_ValueOfEnum valuePicker;
    dialogs::TDlg_Select_ElemFromRef elementPicker;
    periodic_editor::TDlg_AttrPeriod_History history{valuePicker, elementPicker};
    periodic_editor::TForm1 form;
    QString commandLine;
};

inline QStringList listLines(const QListWidget &list)
{
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines.append(list.item(i)->text());
    return lines;
}

} // namespace periodic_editor_testing
