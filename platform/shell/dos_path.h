// DOS-style paths on this platform. "X:\a\b" names the file "a/b" under the
// root folder of drive X; backslashes become slashes and the drive letter may
// be of either case. Any other path is a path of this system and is left as
// it is.
//
// Drive roots come, for each letter, from the first of:
//   1. the environment variable OSTREL_DRIVES: entries "X=/folder" separated
//      by ";", where X is a drive letter or "*" for every letter not named;
//      tests and one-off runs set it;
//   2. the file "ostrel/drives.conf" in the user's config folder
//      ($XDG_CONFIG_HOME, by default ~/.config): one entry "X=/folder" a line,
//      the same letters and "*", blank lines and lines beginning with "#"
//      ignored;
//   3. the user's bases folder, "ostrel/bases" under the XDG data home
//      ($XDG_DATA_HOME, by default ~/.local/share), which holds the example
//      bases; it is created when a path is first mapped to it, as the root
//      folder of a drive always exists.
// Entries whose folder is not an absolute path are ignored.
#pragma once

#include <QString>

namespace platform::shell {

// True for a text that begins with a drive letter and a colon.
bool isDosPath(const QString &path);

// The root folder of a drive letter, without a trailing slash.
QString driveRoot(QChar letter);

// The path of this system that a DOS-style path names; other paths unchanged.
QString mapDosPath(const QString &path);

} // namespace platform::shell
