// The current moment as this program shows and writes it: the user's short
// date and long time (without a time zone), a blank between them.
#pragma once

#include <QString>

namespace structure_reader {

QString NowText();

} // namespace structure_reader
