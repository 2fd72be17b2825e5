// What the configuration declares about a catalog attribute: whether it
// exists, its type name and the value type code of that name (the editors'
// numbering, dialogs/value_type_code.h).
#pragma once

#include "common/host/connection.h"

#include <QString>

namespace periodic_editor {

// False for no connection, a blank kind or attribute, or a catalog the
// configuration lacks; true for "Наименование" and "Код" (every catalog has
// them, letter case ignored); otherwise whether `Метаданные`() →
// `Справочник`(kind) → `Реквизит`(attr) → `Выбран`() answers yes.
bool AttributeExists(const common::HostConnection &connection, const QString &catalogKind, const QString &attrName);

// The declared type's name (`Тип`() of the attribute's metadata), trimmed;
// "НеизвестныйОбъект" when the attribute does not exist.
QString AttributeTypeName(const common::HostConnection &connection, const QString &catalogKind,
                          const QString &attrName);

// The value type code of that name; 0 for an open type or an unknown name.
int AttributeTypeCode(const common::HostConnection &connection, const QString &catalogKind, const QString &attrName);

} // namespace periodic_editor
