// What the structure walk reads: the items of the window's check list by
// index, and the rules that keep a sub-item ticked only under a ticked head.
#pragma once

#include <QString>
#include <array>

namespace structure_reader {

// Indices of the check-list items; ORDER of kCheckListTexts.
enum WalkOption : int {
    OptCatalogs = 0,
    OptCatalogProperties = 1,
    OptCatalogAttributes = 2,
    OptDocuments = 3,
    OptDocumentProperties = 4,
    OptDocumentBasedOn = 5,
    OptDocumentHeader = 6,
    OptDocumentTable = 7,
    OptConstants = 8,
    OptConstantProperties = 9,
    OptRegisters = 10,
    OptRegisterProperties = 11,
    OptRegisterDimensions = 12,
    OptRegisterResources = 13,
    OptRegisterAttributes = 14,
    OptEnumerations = 15,
    OptEnumerationValues = 16,
    WalkOptionCount = 17
};

// The texts of the check list as the window shows them (sub-items indented
// by five blanks).
extern const std::array<QString, WalkOptionCount> kCheckListTexts;

// The head an item belongs to, or -1 for a head.
int headOf(int item);
bool isHead(int item);

// The ticks of the check list, all set at first.
class WalkOptions {
public:
    WalkOptions() { m_ticked.fill(true); }

    bool isTicked(int item) const { return m_ticked[std::size_t(item)]; }

    // Sets one tick as a click would, then applies the check-list rules
    // with that item as the current one: a head passes its state to its
    // sub-items, and every unticked head unticks its sub-items. An index
    // outside the list changes nothing.
    void setTicked(int item, bool ticked);


private:
    std::array<bool, WalkOptionCount> m_ticked;
};

} // namespace structure_reader
