// Text routines over sets of separator characters, and the two foldings every
// tool shares: trimming (codes 0 to 32) and Latin-only upper case. A set is a
// text whose characters are its members; the order does not matter.
#pragma once

#include <QString>
#include <QStringView>

namespace common {

// The text without its leading and trailing characters whose codes are 0 to
// 32 (blanks and control characters). The one trimming rule of the suite.
QString Trim(const QString &text);
// The same part of a text that stays where it is.
QStringView TrimView(QStringView text);

// The letters a to z turned into A to Z; every other character unchanged.
QString UpperLatin(const QString &text);

// The same characters in reverse order.
QString ReverseText(const QString &text);

// The text without its leading (trailing; both) characters that belong to the
// set; unchanged when the text or the set is empty.
QString TrimCharsLeft(const QString &set, const QString &text);
QString TrimCharsRight(const QString &set, const QString &text);
QString TrimChars(const QString &set, const QString &text);
QStringView TrimCharsView(QStringView set, QStringView text);

// The n-th field of the text, counted from 1, where the members of the set
// separate fields. A run of separators counts as one and separators at either
// end make no empty field. Empty when n < 1 or the text has fewer fields; with
// an empty set the whole text is field 1.
QString FieldAt(const QString &set, const QString &text, int n);

// Whether the text begins with the prefix, letters compared without regard
// to case as QStringView::startsWith with Qt::CaseInsensitive compares them,
// equal characters without folding them.
bool StartsWithIgnoringCase(QStringView text, QStringView prefix);
// The same field as a part of the text; a null view for no field.
QStringView FieldView(QStringView set, QStringView text, int n);

} // namespace common
