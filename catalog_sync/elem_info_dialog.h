// The element contents dialog Dlg_Elem_Info: the code, name and attribute
// values of the element selected in each list of the main window.
#pragma once

#include "catalog_sync/sync_feedback.h"
#include "catalog_sync/two_list_dialog.h"

#include "common/host/host_value.h"

#include <optional>

namespace catalog_sync {

// One side's part of a showing: the line selected in its main list (none
// when nothing is selected), its catalog object and its attribute lines.
struct ElementSide {
    std::optional<QString> selectedLine;
    const common::HostValue &catalog;
    QStringList attributeLines;
};

class TDlg_Elem_Info : public TwoListDialog {
    Q_OBJECT
public:
    explicit TDlg_Elem_Info(QWidget *parent = nullptr);

    // Fills both lists (a side is skipped, with a message, when its element
    // is a group or is not found) and shows the dialog modally when either
    // side was found; true when it was closed with OK.
    bool ShowElemInfo(const ElementSide &reference, const ElementSide &target, SyncFeedback &feedback);
};

} // namespace catalog_sync
