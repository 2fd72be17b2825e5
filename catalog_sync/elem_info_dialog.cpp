// Dlg_Elem_Info over the element contents of both sides.
#include "catalog_sync/elem_info_dialog.h"

#include "catalog_sync/element_contents.h"

#include <QListWidget>

namespace catalog_sync {

TDlg_Elem_Info::TDlg_Elem_Info(QWidget *parent)
    : TwoListDialog("Dlg_Elem_Info", QStringLiteral("Содержание элементов справочников"), parent)
{
}

bool TDlg_Elem_Info::ShowElemInfo(const ElementSide &reference, const ElementSide &target, SyncFeedback &feedback)
{
    // Both lists are emptied before either side is read, so a side that is skipped shows nothing
    // from an earlier showing.
    referenceList()->clear();
    targetList()->clear();
    bool found = false;
    const std::pair<const ElementSide *, QListWidget *> sides[] = {{&reference, referenceList()},
                                                                   {&target, targetList()}};
    for (const auto &[side, list] : sides) {
        // A side with no selected line is passed over silently, unlike a group or an unknown code,
        // for which ElementContents gives a message.
        if (!side->selectedLine)
            continue;
        if (const std::optional<QStringList> lines =
                ElementContents(side->catalog, *side->selectedLine, side->attributeLines, feedback)) {
            list->addItems(*lines);
            found = true;
        }
    }
    // When neither side gave lines, the dialog is not opened and the result is false, the same as
    // for a dialog closed without OK.
    return found && showModal();
}

} // namespace catalog_sync
