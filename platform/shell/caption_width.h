// Top-level boxes wide enough for their caption. The title bar shows the
// caption beside the window's icon and buttons and cuts it off where the box
// is narrower, while Qt sizes a box by its contents alone.
#pragma once

class QMessageBox;
class QWidget;

namespace platform::shell {

// The width at which a window shows its caption (windowTitle()) whole.
int captionWidth(const QWidget &window);

// Makes a message box at least captionWidth() wide; its text widens it further.
void widenToCaption(QMessageBox &box);

} // namespace platform::shell
