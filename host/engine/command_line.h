// The host's command line: "/D" followed by the base's path names the base.
// A DOS-style path goes through the drive map; a path of this system is taken
// as it is. Other switches of the platform's command line ("/N", "/P", "/M"
// ...) are accepted and ignored.
#pragma once

#include <QString>

namespace host::engine {

// The path after "/D", trimmed and still unmapped: a quoted path runs to the
// closing quote; otherwise the path runs to the end, or to a blank followed by
// another switch ("/" and a Latin letter, in a word with no further "/").
// Empty when there is no "/D" or nothing after it.
QString basePathOf(const QString &commandLine);

// The folder of the base the command line names, after the drive map; empty,
// with the reason in Russian, when it names none.
QString baseFolderOf(const QString &commandLine, QString *reason);

} // namespace host::engine
