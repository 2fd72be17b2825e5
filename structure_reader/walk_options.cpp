// The check-list texts and their head-and-sub-item rules.
#include "structure_reader/walk_options.h"

namespace structure_reader {

// Holds the check-list texts and the table that ties each sub-item to its head, and keeps the
// ticks consistent with that table. Both arrays are indexed by WalkOption, so a new item needs an
// entry at the same place in each.
const std::array<QString, WalkOptionCount> kCheckListTexts = {
    QStringLiteral("Справочники"),
    QStringLiteral("     Свойства"),
    QStringLiteral("     Реквизиты"),
    QStringLiteral("Документы"),
    QStringLiteral("     Свойства"),
    QStringLiteral("     НаОсновании"),
    QStringLiteral("     Шапка"),
    QStringLiteral("     ТаблЧасть"),
    QStringLiteral("Константы"),
    QStringLiteral("     Свойства"),
    QStringLiteral("Регистры"),
    QStringLiteral("     Свойства"),
    QStringLiteral("     Измерения"),
    QStringLiteral("     Ресурсы"),
    QStringLiteral("     Реквизиты"),
    QStringLiteral("Перечисления"),
    QStringLiteral("     Значения"),
};

namespace {

// A forgotten last entry would be filled with 0 and so count as a sub-item of OptCatalogs.
constexpr std::array<int, WalkOptionCount> kHeads = {
    -1, OptCatalogs, OptCatalogs,
    -1, OptDocuments, OptDocuments, OptDocuments, OptDocuments,
    -1, OptConstants,
    -1, OptRegisters, OptRegisters, OptRegisters, OptRegisters,
    -1, OptEnumerations,
};

} // namespace

// Does not check the range: item must be from 0 to WalkOptionCount - 1.
int headOf(int item)
{
    return kHeads[std::size_t(item)];
}

bool isHead(int item)
{
    return headOf(item) < 0;
}

void WalkOptions::setTicked(int item, bool ticked)
{
    if (item < 0 || item >= WalkOptionCount)
        return;
    m_ticked[std::size_t(item)] = ticked;
    if (isHead(item)) {
        for (int i = 0; i < WalkOptionCount; ++i) {
            if (headOf(i) == item)
                m_ticked[std::size_t(i)] = ticked;
        }
    }
    // Overrules the click itself where needed: with item 3 unticked, ticking 6 sets it above and
    // this loop clears it again.
    for (int i = 0; i < WalkOptionCount; ++i) {
        if (!isHead(i) && !m_ticked[std::size_t(headOf(i))])
            m_ticked[std::size_t(i)] = false;
    }
}

} // namespace structure_reader
