// Answering the enumeration value picker in tests of the windows that open
// it (the picker's own tests, the editors' tests): a scripted answer to its
// next window.
#pragma once

#include "common/ui/form_testing.h"
#include "common/ui/scripted_interaction.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

namespace dialogs_testing {

// Answers the picker's next window: checks that its list starts on
// `current` and, unless `kind` is empty, that it names that kind; then
// chooses `chosen` with OK, or cancels when `chosen` is empty.
inline void answerValuePicker(common::ui::ScriptedInteraction &script, const QString &kind, const QString &current,
                              const QString &chosen)
{
    script.dialog("Dlg_Select_ValueOfEnum", [=](QDialog &dialog) {
        if (!kind.isEmpty()) {
            EXPECT_EQ(common::ui::formControl<QLabel>(dialog, "Label_Enum")->text(), kind);
        }
        auto *list = common::ui::formControl<QListWidget>(dialog, "ListBox1");
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_EQ(list->currentItem()->text(), current);
        if (chosen.isEmpty()) {
            common::ui::clickControl(dialog, "CancelBtn");
            return;
        }
        const QList<QListWidgetItem *> items = list->findItems(chosen, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << chosen.toStdString();
        list->setCurrentItem(items.front());
        common::ui::clickControl(dialog, "OKBtn");
    });
}

} // namespace dialogs_testing
