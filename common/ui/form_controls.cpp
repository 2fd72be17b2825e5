// Box colours through the palette.
#include "common/ui/form_controls.h"

#include <QPalette>
#include <QWidget>

namespace common::ui {

void setBoxColour(QWidget *box, const QColor &colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

} // namespace common::ui
