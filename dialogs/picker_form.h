// The form both pickers share: a dark red bold heading label, a label under
// it, a list in the middle panel and OK and Cancel in the bottom panel.
#pragma once

#include <QString>

class QDialog;
class QLabel;
class QListWidget;
class QPushButton;

namespace dialogs {

struct PickerControls {
    QLabel *heading;
    QLabel *subheading;
    QListWidget *list;
    QPushButton *ok;
    QPushButton *cancel;
};

// Builds the controls under their form names into `dialog` and connects OK
// and a double click on a line to accept, Cancel (and Esc) to reject.
PickerControls buildPickerForm(QDialog &dialog, const char *headingName, const char *subheadingName);

// Lets the program handle pending window messages, so that the caller's
// window repaints before the host's modal window opens or while a long list
// is read.
void handlePendingMessages();

} // namespace dialogs
