// A set of hashes in one table probed linearly: many hashes, each looked up
// a few times, without a node or a bucket list apiece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::profile {

class HashSet {
public:
    bool isEmpty() const { return m_count == 0; }

    bool contains(std::size_t hash) const
    {
        if (hash == kEmpty)
            return m_hasEmpty;
        return !m_slots.empty() && m_slots[slotOf(hash)] == hash;
    }

    void insert(std::size_t hash)
    {
        if (hash == kEmpty) {
            m_count += m_hasEmpty ? 0 : 1;
            m_hasEmpty = true;
            return;
        }
        // At most three quarters full, so that a probe ends soon.
        if (4 * (m_count + 1) > 3 * m_slots.size())
            grow();
        std::size_t &slot = m_slots[slotOf(hash)];
        if (slot != hash) {
            slot = hash;
            ++m_count;
        }
    }

private:
    static constexpr std::size_t kEmpty = 0; // marks a free slot; the hash 0 is kept apart

    // The slot that holds `hash`, or the free one where it goes.
    std::size_t slotOf(std::size_t hash) const
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = std::size_t((std::uint64_t(hash) * 0x9E3779B97F4A7C15ULL) >> m_shift) & mask;
        while (m_slots[slot] != kEmpty && m_slots[slot] != hash)
            slot = (slot + 1) & mask;
        return slot;
    }

    void grow()
    {
        std::vector<std::size_t> old(m_slots.empty() ? 64 : 2 * m_slots.size(), kEmpty);
        old.swap(m_slots);
        m_shift = 64;
        for (std::size_t size = m_slots.size(); size > 1; size /= 2)
            --m_shift;
        for (const std::size_t hash : old) {
            if (hash != kEmpty)
                m_slots[slotOf(hash)] = hash;
        }
    }

    std::vector<std::size_t> m_slots; // a power of two of them
    int m_shift = 64;                 // 64 less the bits of a slot's index
    std::size_t m_count = 0;
    bool m_hasEmpty = false;
};

} // namespace platform::profile
