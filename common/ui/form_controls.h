// Building the tools' forms: a control carries the name its form gives it as
// its objectName, a button shows its text, a box's background is set
// through its palette, and a window first appears in the middle of the
// screen.
#pragma once

#include <QColor>
#include <QString>

class QToolButton;
class QWidget;

namespace common::ui {

// Names a control as its form does and returns it.
template <class Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A tool button of the form, named and showing its text.
QToolButton *formButton(QWidget *parent, const char *name, const QString &text);

// The colour behind an edit box's or a list's text (the palette's Base).
void setBoxColour(QWidget *box, const QColor &colour);

// Centres a window on the primary screen at its present size.
void centreOnScreen(QWidget &window);

} // namespace common::ui
