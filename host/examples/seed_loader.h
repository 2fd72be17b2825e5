// Seed data of the example bases, written in the block text of the
// configuration descriptions and put into a base through the engine's own
// data objects, so seed values pass the same conversions and checks as
// values written by the tools.
//
//   Справочник "Kind" {
//       Группа "code" { Наименование = "..."; Родитель = "code" }
//       Элемент "code" { Наименование = "..."; Владелец = "code"; Реквизит = "value"
//           Период "dd.mm.yyyy" { Реквизит = "value"; Документ = "Kind.number" } }
//   }
//   Документ "Kind" { Номер "n" { Дата = "..."; Провести = "1"; Реквизит = "value"
//       Строка { Реквизит = "value" } } }
//   Константа "Name" { Значение = "value"; Период "date" { Значение = "value" } }
//
// A value is typed text; a reference names an element by code, a document by
// number, an enumeration value by identifier. "Тип:content" gives a value its
// own type ("Число:12,5", "Справочник.ФизЛица:1", "Документ:" for an empty
// document of no kind; in a "Период" such an empty value keeps no kind even
// where the attribute declares one). A block for a code already present adds to that
// element; with "Родитель" given (empty: the top level) only an element under
// that parent counts, so codes may repeat under different parents.
#pragma once

#include <QString>

namespace host::engine {
class Base;
}

namespace host::examples {

// Throws host::config::FormatError naming the seed line at fault.
void applySeed(host::engine::Base &base, const QString &seedText);

} // namespace host::examples
