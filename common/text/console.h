// Lines the command-line forms print. A host in the same process writes its
// own messages to the same standard streams with its own calls, so each line
// goes out in one call and is flushed at once, to keep the order.
#pragma once

#include <QString>

#include <cstdio>

namespace common {

// The text and a line end, in UTF-8.
void PrintLine(std::FILE *stream, const QString &text);

} // namespace common
