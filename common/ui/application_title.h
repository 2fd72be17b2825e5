// The application title: the text a desktop shows for the program as a whole
// (Qt's application display name, which window managers add to the captions
// of the program's windows). Walks put their progress in it.
#pragma once

#include <QString>

namespace common::ui {

void setApplicationTitle(const QString &title);
QString applicationTitle();

} // namespace common::ui
