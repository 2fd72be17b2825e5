// The check-list rules: a head passes its tick to its sub-items, and a
// sub-item stays unticked while its head is unticked.
#include "structure_reader/walk_options.h"

#include "testing/qt_printers.h"

#include <gtest/gtest.h>
#include <set>

namespace structure_reader {
namespace {

// Replays short lists of clicks on a fresh WalkOptions and compares the items left unticked with
// the expected set, then checks the check-list texts against the same head and sub-item layout.
// The clicks of a case keep their order, because setTicked applies the rules after each click and
// a later click can undo an earlier one.
struct Click {
    int item;
    bool ticked;
};

struct RulesCase {
    const char *name;
    std::vector<Click> clicks;
    std::set<int> unticked;   // every other item is ticked
};

class CheckListRules : public testing::TestWithParam<RulesCase> {};

TEST_P(CheckListRules, KeepSubItemsUnderTheirHead)
{
    WalkOptions options;
    for (const Click &click : GetParam().clicks)
        options.setTicked(click.item, click.ticked);
    std::set<int> unticked;
    for (int i = 0; i < WalkOptionCount; ++i) {
        if (!options.isTicked(i))
            unticked.insert(i);
    }
    // Comparing whole sets also catches an item that changed although no rule touches it.
    EXPECT_EQ(unticked, GetParam().unticked);
}

// The numbers are WalkOption indices: unticking 15 takes its sub-item 16 along, while unticking 9
// leaves its head 8 ticked, hence {9, 15, 16}. The case names become part of the test names, so
// they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Clicks, CheckListRules,
    testing::Values(
        RulesCase{"AllTickedAtFirst", {}, {}},
        RulesCase{"UntickingDocumentsUnticksItsFour", {{OptDocuments, false}}, {3, 4, 5, 6, 7}},
        RulesCase{"HeaderStaysUntickedUnderUntickedDocuments",
                  {{OptDocuments, false}, {OptDocumentHeader, true}}, {3, 4, 5, 6, 7}},
        RulesCase{"TickingRegistersTicksItsFour",
                  {{OptRegisterProperties, false}, {OptRegisterResources, false}, {OptRegisters, false},
                   {OptRegisters, true}},
                  {}},
        RulesCase{"SubItemAloneUnticks", {{OptCatalogAttributes, false}}, {2}},
        RulesCase{"UntickedHeadAloneKeepsOtherKinds",
                  {{OptEnumerations, false}, {OptConstantProperties, false}}, {9, 15, 16}},
        RulesCase{"SubItemTicksAgainUnderTickedHead",
                  {{OptEnumerationValues, false}, {OptEnumerationValues, true}}, {}},
        RulesCase{"IndexOutsideTheListChangesNothing", {{-1, false}, {WalkOptionCount, false}}, {}}),
    [](const testing::TestParamInfo<RulesCase> &info) { return std::string(info.param.name); });

TEST(CheckListTexts, SubItemsIndentedByFiveBlanks)
{
    // Fails both for a sub-item without the blanks and for a head that has them.
    for (int i = 0; i < WalkOptionCount; ++i)
        EXPECT_EQ(kCheckListTexts[std::size_t(i)].startsWith("     "), !isHead(i)) << i;
    EXPECT_EQ(kCheckListTexts[OptDocumentTable], "     ТаблЧасть");
    EXPECT_EQ(kCheckListTexts[OptEnumerations], "Перечисления");
}

} // namespace
} // namespace structure_reader
