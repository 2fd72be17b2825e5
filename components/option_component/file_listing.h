// The files a mask matches, as the option component lists them.
#pragma once

#include <QStringList>

namespace components::option_component {

// The paths of the files `mask` matches (blanks and control characters
// around it removed; an empty mask matches nothing): the directory part of
// the mask (up to and including its last "/", empty when it has none; in a
// DOS-style mask such as "C:\Docs\*.txt", whose folder is found through the
// drive map, up to its last "\", "/" or the drive's ":") followed by each
// matching entry's name, in the order the file system gives them. Hidden
// files count, directories do not. "*.*" matches every name, with or
// without a point. Between entries the host's pending window events are
// processed, so that its windows stay responsive.
QStringList FindFiles(const QString &mask);

} // namespace components::option_component
