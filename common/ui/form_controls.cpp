// Text buttons, box colours through the palette, a window centred on the
// screen.
#include "common/ui/form_controls.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

namespace common::ui {

// Creates named text-only buttons, colours boxes and centres windows. The parent given to a button
// owns it.
QToolButton *formButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = named(new QToolButton(parent), name);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

void setBoxColour(QWidget *box, const QColor &colour)
{
    // Changing a copy of the box's own palette keeps its other colours.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

void centreOnScreen(QWidget &window)
{
    // Uses the size at the time of the call, so resize first; without a screen the window stays
    // where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                               screen->availableGeometry()));
}

} // namespace common::ui
