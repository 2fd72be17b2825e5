// Building the tools' forms: a control carries the name its form gives it as
// its objectName, and a box's background is set through its palette.
#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace common::ui {

// Names a control as its form does and returns it.
template <class Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The colour behind an edit box's or a list's text (the palette's Base).
void setBoxColour(QWidget *box, const QColor &colour);

} // namespace common::ui
