// Checks that tests of the tools' windows share: what a control shows of
// its text at its present size.
#pragma once

class QLineEdit;

namespace common::ui {

// Whether an edit box is wide enough to show the whole of its text.
bool showsWholeText(const QLineEdit *box);

} // namespace common::ui
