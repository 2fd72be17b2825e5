// Connect-panel colours.
#include "common/ui/connect_panel.h"

#include "common/ui/form_controls.h"

namespace common::ui {

// Turns the connection flag into one background colour for all the boxes; setBoxColour
// dereferences each pointer, so none may be null.
void showConnectionState(std::initializer_list<QWidget *> boxes, bool connected)
{
    const QColor colour = connected ? QColor(Qt::yellow) : QColor(Qt::white);
    for (QWidget *box : boxes)
        setBoxColour(box, colour);
}

} // namespace common::ui
