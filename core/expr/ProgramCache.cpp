/*
 * Caches compiled programs by their text in an open-addressed table with linear probing. slots_
 * holds each entry with its length, and owners_, at the same index, points to the stored text and
 * program it belongs to. getOther probes from the text's hash until it meets the same text or an
 * empty slot, where add compiles the text and inserts it. The table doubles once more than a
 * quarter full, and is emptied, at the same size, once kCapacity programs are held.
 */
#include "core/expr/ProgramCache.h"

namespace fb::expr {

ProgramCache::ProgramCache()
{
    resize(kInitialSlots);
}

void ProgramCache::resize(std::size_t slots)
{
    slots_.assign(slots, Slot{});
    owners_.assign(slots, nullptr);
    // slots must be a power of two for the mask to reach every slot; doubling keeps that.
    mask_ = slots - 1;
}

std::uint64_t ProgramCache::hashText(std::string_view text)
{
    const char* p = text.data();
    const std::size_t n = text.size();
    // Unsigned wraparound makes this true only for 8 to 32 bytes: n = 5 gives a huge value.
    if (n - 8 <= 24) {
        std::uint64_t w0, w1, w2, w3;
        shortKey(p, n, w0, w1, w2, w3);
        return hashWords(w0, w1, w2, w3, n);
    }
    // Shorter texts, by their bytes; longer ones, sixteen bytes at a time.
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    // For 4 to 7 bytes the two 4-byte reads overlap, covering every byte; an empty text hashes
    // with a = b = 0.
    if (n >= 4) {
        a = load32(p);
        b = load32(p + n - 4);
    } else if (n > 0) {
        a = (std::uint64_t(std::uint8_t(p[0])) << 16) | (std::uint64_t(std::uint8_t(p[n / 2])) << 8) |
            std::uint8_t(p[n - 1]);
    }
    std::uint64_t hash = n;
    // For n = 40 this mixes bytes 0 to 15 and 16 to 31, then a and b take bytes 24 to 39.
    for (std::size_t i = 0; n > 32 && i + 16 <= n; i += 16)
        hash = hashWords(load64(p + i), load64(p + i + 8), hash, ~hash, n);
    if (n > 32) {
        a = load64(p + n - 16);
        b = load64(p + n - 8);
    }
    return hashWords(a, b, hash, ~hash, n);
}

const Entry& ProgramCache::getOther(std::string_view text)
{
    const std::uint64_t hash = hashText(text);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
        const Slot& slot = slots_[i];
        if (!slot.entry.code)
            return add(text, hash);
        // The length is compared first, so the stored text is read only when the lengths agree.
        if (slot.size == text.size() && owners_[i]->text == text)
            return slot.entry;
    }
}

const Entry& ProgramCache::add(std::string_view text, std::uint64_t hash)
{
    if (stored_.size() >= kCapacity) {
        // The table keeps its size: it is as large as the next texts need.
        stored_.clear();
        resize(slots_.size());
    }
    // The program lives in its own heap object, so moving the pointer within stored_ leaves its
    // code, which the entry points to, in place.
    auto stored = std::make_unique<Stored>();
    stored->text = text;
    stored->program = compile(stored->text);

    Slot slot;
    const std::size_t n = text.size();
    if (n - 8 <= 24)
        shortKey(text.data(), n, slot.words[0], slot.words[1], slot.words[2], slot.words[3]);
    slot.size = n;
    slot.entry = stored->program.entry();
    stored_.push_back(std::move(stored));

    // Growth comes before the new slot is placed, so its index comes from the new mask; old
    // entries are rehashed from their stored text.
    if (stored_.size() * 4 > slots_.size()) {
        std::vector<Slot> oldSlots = std::move(slots_);
        std::vector<const Stored*> oldOwners = std::move(owners_);
        resize(oldSlots.size() * 2);
        for (std::size_t i = 0; i < oldSlots.size(); ++i) {
            if (oldOwners[i])
                owners_[insert(oldSlots[i], hashText(oldOwners[i]->text))] = oldOwners[i];
        }
    }
    const std::size_t i = insert(slot, hash);
    owners_[i] = stored_.back().get();
    return slots_[i].entry;
}

std::size_t ProgramCache::insert(const Slot& slot, std::uint64_t hash)
{
    std::size_t i = hash & mask_;
    // This ends because the table is kept at most a quarter full.
    while (slots_[i].entry.code)
        i = (i + 1) & mask_;
    slots_[i] = slot;
    return i;
}

} // namespace fb::expr
