// Identifiers of the configuration (kinds, attributes, enumeration values) and
// member names are matched without regard to letter case, Cyrillic included.
#pragma once

#include <QString>
#include <QStringView>

namespace host::config {

// The key under which an identifier is matched: the text upper-cased.
QString identifierKey(QStringView identifier);

bool sameIdentifier(QStringView a, QStringView b);

// Letters (any script), digits and "_", not starting with a digit.
bool isValidIdentifier(QStringView identifier);

} // namespace host::config
