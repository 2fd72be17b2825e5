// Names and argument counts of the built-ins.
#include "host/language/builtin_table.h"

#include "host/language/lexer.h"

#include <QHash>
#include <iterator>

namespace host::language {

namespace {

// ORDER BUILTINS
constexpr BuiltinInfo kBuiltinTable[] = {
    {Builtin::Message, u"Сообщить", 1, 2, false},
    {Builtin::ClearMessages, u"ОчиститьОкноСообщений", 0, 0, false},
    {Builtin::Warning, u"Предупреждение", 1, 2, false},
    {Builtin::ToString, u"Строка", 1, 1, true},
    {Builtin::ToNumber, u"Число", 1, 1, true},
    {Builtin::ToDate, u"Дата", 1, 3, true},
    {Builtin::TrimLeft, u"СокрЛ", 1, 1, true},
    {Builtin::TrimRight, u"СокрП", 1, 1, true},
    {Builtin::TrimBoth, u"СокрЛП", 1, 1, true},
    {Builtin::Left, u"Лев", 2, 2, true},
    {Builtin::Right, u"Прав", 2, 2, true},
    {Builtin::Middle, u"Сред", 2, 3, true},
    {Builtin::Length, u"СтрДлина", 1, 1, true},
    {Builtin::Find, u"Найти", 2, 2, true},
    {Builtin::Replace, u"СтрЗаменить", 3, 3, true},
    {Builtin::CountOccurrences, u"СтрЧислоВхождений", 2, 2, true},
    {Builtin::Upper, u"ВРег", 1, 1, true},
    {Builtin::Lower, u"НРег", 1, 1, true},
    {Builtin::Char, u"Симв", 1, 1, true},
    {Builtin::CharCode, u"КодСимв", 1, 1, true},
    {Builtin::CurrentDate, u"ТекущаяДата", 0, 0, true},
    {Builtin::CurrentTime, u"ТекущееВремя", 0, 3, true, true},
    {Builtin::Year, u"Год", 1, 1, true},
    {Builtin::Month, u"Месяц", 1, 1, true},
    {Builtin::Day, u"День", 1, 1, true},
    {Builtin::BeginOfMonth, u"НачМесяца", 1, 1, true},
    {Builtin::EndOfMonth, u"КонМесяца", 1, 1, true},
    {Builtin::AddMonth, u"ДобавитьМесяц", 2, 2, true},
    {Builtin::Round, u"Окр", 1, 2, true},
    {Builtin::Integer, u"Цел", 1, 1, true},
    {Builtin::Minimum, u"Мин", 1, -1, true},
    {Builtin::Maximum, u"Макс", 1, -1, true},
    {Builtin::ValueType, u"ТипЗначения", 1, 1, true},
    {Builtin::ValueTypeText, u"ТипЗначенияСтр", 1, 1, true},
    {Builtin::IsEmptyValue, u"ПустоеЗначение", 1, 1, true},
    {Builtin::ValueToText, u"ЗначениеВСтроку", 1, 1, true},
    {Builtin::ValueFromText, u"ЗначениеИзСтроки", 1, 1, true},
    {Builtin::CreateObject, u"СоздатьОбъект", 1, 1, true},
    {Builtin::ErrorDescription, u"ОписаниеОшибки", 0, 0, true},
    {Builtin::LoadComponent, u"ЗагрузитьВнешнююКомпоненту", 1, 1, true},
};
// The array takes its size from its rows and Count is the last enumerator, so a built-in added to
// only one of the two stops the build here.
static_assert(std::size(kBuiltinTable) == std::size_t(Builtin::Count), "one entry per built-in");

// Checks that each row stands at the index of its id: Message at 0, ToString at 3. Two swapped
// rows keep the size right and would pass the check above, but give calls the wrong name and
// argument counts.
constexpr bool tableInOrder()
{
    for (std::size_t i = 0; i < std::size(kBuiltinTable); ++i)
        if (std::size_t(kBuiltinTable[i].id) != i)
            return false;
    return true;
}
static_assert(tableInOrder(), "the table is indexed by Builtin");

} // namespace

// Expects a name already passed through foldName; any other spelling may miss. The returned
// pointer refers to the static table, so it stays valid and the caller does not own it.
const BuiltinInfo *findBuiltin(const QString &foldedName)
{
    // Filled once, at the first call; initialisation of a local static is thread-safe.
    static const QHash<QString, const BuiltinInfo *> byName = [] {
        QHash<QString, const BuiltinInfo *> table;
        // Keys are folded by the same function as the names looked up. Two names that fold alike
        // would share one key, and the later row would replace the earlier.
        for (const BuiltinInfo &info : kBuiltinTable)
            table.insert(foldName(QString::fromUtf16(info.name)), &info);
        return table;
    }();
    return byName.value(foldedName, nullptr);
}

// Indexes the table directly, relying on the order asserted above. The id must be a real built-in:
// Count lies one past the last row.
const BuiltinInfo &builtinInfo(Builtin id)
{
    return kBuiltinTable[int(id)];
}

} // namespace host::language
