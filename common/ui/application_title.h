// The application title: the text a desktop shows for the program as a
// whole, apart from the captions of its windows. It captions the message
// boxes, and every top-level window carries it as its icon text, which X11
// window managers show for the window when it is iconified and in task
// lists; captions stay exactly as the windows set them. Walks put their
// progress in it.
#pragma once

#include <QString>

namespace common::ui {

// Stores the title and gives it to the top-level windows shown now and later.
void setApplicationTitle(const QString &title);
QString applicationTitle();

} // namespace common::ui
