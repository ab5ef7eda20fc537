// Compiled expressions by text: an evaluator lives for one calculation, but
// the same equations come back on every pass. One cache per thread, so that
// finding a compilation takes no lock; compiled code names variables by their
// process-wide ids, so any evaluator may run it.
//
// Finding an equation met before is on the path of every evaluation, so the
// table is an open-addressed one whose slots hold each text's hash and where
// to find it, hashed and compared eight bytes at a time without a call.
#pragma once

#include "core/expr/Program.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fb::expr {

class ProgramCache {
public:
    static ProgramCache& forThisThread()
    {
        thread_local ProgramCache cache;
        return cache;
    }

    // The compiled text, compiling it on first use. Valid until the next call.
    const Program& get(std::string_view text)
    {
        const std::uint64_t hash = hashText(text);
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (!slot.entry)
                break;
            if (slot.hash == hash && slot.size == text.size() && sameBytes(slot.text, text.data(), text.size()))
                return slot.entry->program;
        }
        return add(text, hash);
    }

    static std::uint64_t hashText(std::string_view text);

private:
    // Texts that embed changing numbers would otherwise grow the cache
    // without end; past this many it starts again empty.
    static constexpr std::size_t kCapacity = 4096;
    static constexpr std::size_t kInitialSlots = 64;

    struct Entry {
        std::string text;
        Program program;
    };
    struct Slot {
        std::uint64_t hash = 0;
        const char* text = nullptr; // the entry's text, which never moves
        std::size_t size = 0;
        Entry* entry = nullptr;     // none: the slot is free
    };

    ProgramCache();
    const Program& add(std::string_view text, std::uint64_t hash);
    void insert(Entry* entry, std::uint64_t hash);

    static std::uint64_t load64(const char* p)
    {
        std::uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static std::uint32_t load32(const char* p)
    {
        std::uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    // Whether n bytes at a and b are the same, by words: a tail shorter than
    // a word is compared as the last word, overlapping the one before.
    static bool sameBytes(const char* a, const char* b, std::size_t n)
    {
        if (n >= 8) {
            for (std::size_t i = 0; i + 8 < n; i += 8) {
                if (load64(a + i) != load64(b + i))
                    return false;
            }
            return load64(a + n - 8) == load64(b + n - 8);
        }
        if (n >= 4)
            return load32(a) == load32(b) && load32(a + n - 4) == load32(b + n - 4);
        for (std::size_t i = 0; i < n; ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Slot> slots_; // a power of two of them, at most half in use
    std::size_t mask_ = 0;
};

// The mixing of two words, as in wyhash: the halves of their full product.
inline std::uint64_t mixWords(std::uint64_t a, std::uint64_t b)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return std::uint64_t(product) ^ std::uint64_t(product >> 64);
}

inline std::uint64_t ProgramCache::hashText(std::string_view text)
{
    constexpr std::uint64_t k0 = 0xa0761d6478bd642fULL;
    constexpr std::uint64_t k1 = 0xe7037ed1a0b428dbULL;
    constexpr std::uint64_t k2 = 0x8ebc6af09c88c6e3ULL;
    constexpr std::uint64_t k3 = 0x589965cc75374cc3ULL;
    const char* p = text.data();
    std::size_t n = text.size();
    std::uint64_t seed = k0 ^ n;
    if (n <= 16) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        if (n >= 8) {
            a = load64(p);
            b = load64(p + n - 8);
        } else if (n >= 4) {
            a = load32(p);
            b = load32(p + n - 4);
        } else if (n > 0) {
            a = (std::uint64_t(std::uint8_t(p[0])) << 16) | (std::uint64_t(std::uint8_t(p[n / 2])) << 8) |
                std::uint8_t(p[n - 1]);
        }
        return mixWords(a ^ k1, b ^ seed);
    }
    // Most equations: two products that do not wait for each other.
    if (n <= 32)
        return mixWords(load64(p) ^ k1, load64(p + 8) ^ seed) ^ mixWords(load64(p + n - 16) ^ k2, load64(p + n - 8) ^ k3);
    while (n > 16) {
        seed = mixWords(load64(p) ^ k1, load64(p + 8) ^ seed);
        p += 16;
        n -= 16;
    }
    return mixWords(load64(p + n - 16) ^ k2, load64(p + n - 8) ^ seed);
}

} // namespace fb::expr
