// Printing one line to a standard stream.
#include "common/text/console.h"

namespace common {

void PrintLine(std::FILE *stream, const QString &text)
{
    std::fputs((text + u'\n').toUtf8().constData(), stream);
    std::fflush(stream);
}

} // namespace common
