// Case-insensitive identifier matching, in one place.
#include "host/config/identifier.h"

namespace host::config {

QString identifierKey(QStringView identifier)
{
    return identifier.toString().toUpper();
}

bool sameIdentifier(QStringView a, QStringView b)
{
    return identifierKey(a) == identifierKey(b);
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
