// How GoogleTest prints Qt texts in failure messages: as UTF-8 in quotes,
// instead of the bytes of the object.
#pragma once

#include <QString>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
