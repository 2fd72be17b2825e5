// The list component's methods: names "English,Russian", window captions
// and the metadata each one lists.
#pragma once

#include "platform/com/abi.h"

#include <iterator>

namespace components::list_component {

inline constexpr char16_t kExtensionName[] = u"Selvik";
inline constexpr char16_t kProfileArea[] = u"Selvik Profile Name";

struct ListMethod {
    const char16_t *names;
    const char16_t *caption;
    const char16_t *countExpression; // null: the window stays empty
    const char16_t *itemPrefix;      // the item expression is the prefix, n and ")"
};

inline constexpr ListMethod kMethods[] = {
    {u"Show,Показать", u"Информационное окно ВК", nullptr, nullptr},
    {u"ShowListRefs,ПоказатьСписокСправочников", u"Список справочников", u"Метаданные.Справочник()",
     u"Метаданные.Справочник("},
    {u"ShowListDocs,ПоказатьСписокДокументов", u"Список Документов", u"Метаданные.Документ()",
     u"Метаданные.Документ("},
    {u"ShowListRegs,ПоказатьСписокРегистров", u"Список регистров", u"Метаданные.Регистр()",
     u"Метаданные.Регистр("},
};
inline constexpr platform::com::LONG kMethodCount = platform::com::LONG(std::size(kMethods));

} // namespace components::list_component
