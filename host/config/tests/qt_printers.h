// Texts in test failure messages as texts rather than arrays of code units.
// Every test file of a binary includes this, so that all of them instantiate
// the same printer.
#pragma once

#include <QString>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
