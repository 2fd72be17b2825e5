// The messages of doc_attr_checker, letter for letter.
#pragma once

#include "doc_attr_checker/attribute_lists.h"

#include <QString>

namespace doc_attr_checker {

inline const QString CheckTitle = QStringLiteral("Проверка реквизита");
inline const QString CheckPrompt = QStringLiteral("Идентификатор");

// What the check reports for an identifier and the kind as its box holds it.
QString CheckMessage(AttrClass place, const QString &identifier, const QString &kind);

} // namespace doc_attr_checker
