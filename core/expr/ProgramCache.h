// Compiled expressions by text: an evaluator lives for one calculation, but
// the same equations come back on every pass. One cache per thread, so that
// finding a compilation takes no lock; compiled code names variables by their
// process-wide ids, so any evaluator may run it.
//
// Finding an equation met before is on the path of every evaluation, so it
// touches one cache line: the table is open-addressed, and each slot holds
// the entry point of its program beside the key of its text. Texts of 8 to
// 32 bytes, most equations, are keyed by four words that together cover
// every byte (the first and last eight bytes, and two between that overlap
// them), so that the text is recognised by comparing words in the slot
// without a branch per byte or word; others by their hash, then compared in
// full.
#pragma once

#include "core/expr/Program.h"

#include <algorithm>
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
    const Entry& get(std::string_view text)
    {
        const char* p = text.data();
        const std::size_t n = text.size();
        if (n - 8 <= 24) {
            std::uint64_t w0, w1, w2, w3;
            shortKey(p, n, w0, w1, w2, w3);
            const std::uint64_t hash = hashWords(w0, w1, w2, w3, n);
            for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
                const Slot& slot = slots_[i];
                if (((slot.words[0] ^ w0) | (slot.words[1] ^ w1) | (slot.words[2] ^ w2) | (slot.words[3] ^ w3) |
                     (slot.size ^ n)) == 0)
                    return slot.entry;
                if (!slot.entry.code)
                    return add(text, hash);
            }
        }
        return getOther(text);
    }

private:
    // Texts that embed changing numbers would otherwise grow the cache
    // without end; past this many it starts again empty.
    static constexpr std::size_t kCapacity = 4096;
    static constexpr std::size_t kInitialSlots = 256;

    struct Stored {
        std::string text;
        Program program;
    };
    struct alignas(64) Slot {
        // Texts of 8 to 32 bytes: their four words; others: none (their
        // size tells them apart from the first kind).
        std::uint64_t words[4] = {};
        std::uint64_t size = 0;
        Entry entry; // without code: the slot is free
    };
    static_assert(sizeof(Slot) == 64);

    ProgramCache();
    void resize(std::size_t slots);
    const Entry& getOther(std::string_view text);
    const Entry& add(std::string_view text, std::uint64_t hash);
    std::size_t insert(const Slot& slot, std::uint64_t hash);
    static std::uint64_t hashText(std::string_view text);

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
    // The words at 0, 8, n - 16 and n - 8 of a text of 8 to 32 bytes, or as
    // near as the text allows: together they hold every byte.
    static void shortKey(const char* p, std::size_t n, std::uint64_t& w0, std::uint64_t& w1, std::uint64_t& w2,
                         std::uint64_t& w3)
    {
        w0 = load64(p);
        w1 = load64(p + std::min<std::size_t>(8, n - 8));
        w2 = load64(p + (n >= 16 ? n - 16 : 0));
        w3 = load64(p + n - 8);
    }
    static std::uint64_t mixWords(std::uint64_t a, std::uint64_t b)
    {
        // As in wyhash: the halves of the full product.
        const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
        return std::uint64_t(product) ^ std::uint64_t(product >> 64);
    }
    static std::uint64_t hashWords(std::uint64_t w0, std::uint64_t w1, std::uint64_t w2, std::uint64_t w3,
                                   std::size_t n)
    {
        // Two products that do not wait for each other.
        return mixWords(w0 ^ 0xe7037ed1a0b428dbULL, w1 ^ 0xa0761d6478bd642fULL ^ n) ^
               mixWords(w2 ^ 0x8ebc6af09c88c6e3ULL, w3 ^ 0x589965cc75374cc3ULL);
    }

    std::vector<std::unique_ptr<Stored>> stored_;
    std::vector<Slot> slots_; // a power of two of them, at most a quarter in use
    std::vector<const Stored*> owners_; // by slot: the text and program in it
    std::size_t mask_ = 0;
};

} // namespace fb::expr
