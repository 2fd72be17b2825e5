// Case-insensitive identifier matching, in one place.
#include "host/config/identifier.h"

namespace host::config {

QString identifierKey(QStringView identifier)
{
    return identifier.toString().toUpper();
}

bool sameIdentifier(QStringView a, QStringView b)
{
    // Case folding without building upper-cased copies: lookups run often.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isValidIdentifier(QStringView identifier)
{
    if (identifier.isEmpty() || identifier.front().isDigit())
        return false;
    for (QChar ch : identifier)
        if (!ch.isLetterOrNumber() && ch != u'_')
            return false;
    return true;
}

} // namespace host::config
