// Widths that show a window's caption whole.
#include "platform/shell/caption_width.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

namespace platform::shell {
namespace {

// What a title bar holds beside the caption: the window's icon and buttons.
constexpr int kTitleBarRoom = 160;

} // namespace

int captionWidth(const QWidget &window)
{
    return QFontMetrics(window.font()).horizontalAdvance(window.windowTitle()) + kTitleBarRoom;
}

void widenToCaption(QMessageBox &box)
{
    // A message box sizes itself from its grid; a row of the caption's width
    // below everything holds it open.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(captionWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace platform::shell
