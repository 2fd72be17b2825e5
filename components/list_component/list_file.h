// The text file the document window saves its list to.
#pragma once

#include <QString>
#include <QStringList>

namespace components::list_component {

// Every line followed by CR LF, in Windows-1251 (a character it cannot hold
// becomes "?"); the file is replaced only once the whole text is written.
// Throws common::Error when it cannot be written.
void SaveLines(const QString &path, const QStringList &lines);

} // namespace components::list_component
