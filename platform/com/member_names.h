// The identifiers that a naming rule gave to the spellings callers used, so
// that a name asked for again is found without applying the rule again
// (late-bound callers ask for the same few names on every call). Only the
// rule's result for that exact spelling is kept, so answers stay the rule's.
// Safe to use from several threads: entries are only ever added, readers
// take no lock. Header only.
#pragma once

#include "platform/com/abi.h"

#include <QString>
#include <QStringView>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>

namespace platform::com {

class MemberNameCache {
public:
    MemberNameCache() = default;
    MemberNameCache(const MemberNameCache &) = delete;
    MemberNameCache &operator=(const MemberNameCache &) = delete;
    ~MemberNameCache()
    {
        for (std::atomic<const Entry *> &slot : m_slots)
            delete slot.load(std::memory_order_relaxed);
    }

    // The identifier remembered for this spelling, or nothing.
    std::optional<DISPID> find(QStringView name) const
    {
        for (std::size_t i = hashOf(name);; ++i) {
            const Entry *entry = m_slots[i % kSlots].load(std::memory_order_acquire);
            if (!entry)
                return std::nullopt;
            if (sameSpelling(entry->name, name))
                return entry->id;
        }
    }

    // Remembers what the rule gave; a full cache takes no more, so that
    // callers inventing names cannot grow it.
    void remember(QStringView name, DISPID id)
    {
        const std::lock_guard lock(m_writing);
        if (m_count >= kSlots / 2)
            return;
        for (std::size_t i = hashOf(name);; ++i) {
            std::atomic<const Entry *> &slot = m_slots[i % kSlots];
            const Entry *entry = slot.load(std::memory_order_relaxed);
            if (entry && sameSpelling(entry->name, name))
                return;
            if (!entry) {
                slot.store(new Entry{name.toString(), id}, std::memory_order_release);
                ++m_count;
                return;
            }
        }
    }

    // The remembered identifier, or the rule's, which is then remembered.
    template <class Rule>
    DISPID lookup(QStringView name, Rule rule)
    {
        if (const std::optional<DISPID> id = find(name))
            return *id;
        const DISPID id = rule();
        remember(name, id);
        return id;
    }

private:
    struct Entry {
        QString name;
        DISPID id;
    };
    // Open addressing, at most half full, so that every probe ends.
    static constexpr std::size_t kSlots = 512;

    // The very characters, compared in place (names differ in length more
    // often than not).
    static bool sameSpelling(const QString &kept, QStringView name)
    {
        return kept.size() == name.size()
            && std::memcmp(kept.constData(), name.data(), std::size_t(name.size()) * sizeof(QChar)) == 0;
    }

    // Four characters at a time: the names are short and asked for on
    // every late-bound call.
    static std::size_t hashOf(QStringView name)
    {
        const char *bytes = reinterpret_cast<const char *>(name.data());
        std::size_t left = std::size_t(name.size()) * sizeof(QChar);
        std::uint64_t h = 14695981039346656037ull ^ left;
        for (; left >= 8; left -= 8, bytes += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, 8);
            h = (h ^ word) * 1099511628211ull;
            h ^= h >> 29;
        }
        for (; left > 0; --left, ++bytes)
            h = (h ^ std::uint8_t(*bytes)) * 1099511628211ull;
        return std::size_t(h ^ (h >> 32));
    }

    std::array<std::atomic<const Entry *>, kSlots> m_slots{};
    std::mutex m_writing;
    std::size_t m_count = 0;
};

} // namespace platform::com
