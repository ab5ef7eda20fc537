#include "core/expr/ProgramCache.h"

namespace fb::expr {

ProgramCache::ProgramCache()
{
    slots_.resize(kInitialSlots);
    owners_.resize(kInitialSlots);
    mask_ = kInitialSlots - 1;
}

std::uint64_t ProgramCache::hashText(std::string_view text)
{
    const char* p = text.data();
    std::size_t n = text.size();
    if (n - 8 <= 24) {
        return hashWords(load64(p), load64(p + std::min<std::size_t>(8, n - 8)), load64(p + (n >= 16 ? n - 16 : 0)),
                         load64(p + n - 8), n);
    }
    std::uint64_t seed = k0 ^ n;
    if (n < 8) {
        std::uint64_t a = 0;
        if (n >= 4)
            a = (std::uint64_t(load32(p)) << 32) | load32(p + n - 4);
        else if (n > 0)
            a = (std::uint64_t(std::uint8_t(p[0])) << 16) | (std::uint64_t(std::uint8_t(p[n / 2])) << 8) |
                std::uint8_t(p[n - 1]);
        return mixWords(a ^ k1, seed);
    }
    while (n > 16) {
        seed = mixWords(load64(p) ^ k1, load64(p + 8) ^ seed);
        p += 16;
        n -= 16;
    }
    return mixWords(load64(p + n - 16) ^ k2, load64(p + n - 8) ^ seed);
}

const Entry& ProgramCache::getOther(std::string_view text)
{
    const std::uint64_t hash = hashText(text);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
        const Slot& slot = slots_[i];
        if (!slot.entry.code)
            return add(text, hash);
        if (slot.size == text.size() && owners_[i]->text == text)
            return slot.entry;
    }
}

const Entry& ProgramCache::add(std::string_view text, std::uint64_t hash)
{
    if (stored_.size() >= kCapacity) {
        stored_.clear();
        slots_.assign(kInitialSlots, Slot{});
        owners_.assign(kInitialSlots, nullptr);
        mask_ = kInitialSlots - 1;
    }
    auto stored = std::make_unique<Stored>();
    stored->text = text;
    stored->program = compile(stored->text);

    Slot slot;
    const std::size_t n = text.size();
    if (n - 8 <= 24) {
        const char* p = text.data();
        slot.words[0] = load64(p);
        slot.words[1] = load64(p + std::min<std::size_t>(8, n - 8));
        slot.words[2] = load64(p + (n >= 16 ? n - 16 : 0));
        slot.words[3] = load64(p + n - 8);
    }
    slot.size = n;
    slot.entry = stored->program.entry();
    stored_.push_back(std::move(stored));

    if (stored_.size() * 2 > slots_.size()) {
        std::vector<Slot> oldSlots(slots_.size() * 2);
        std::vector<const Stored*> oldOwners(slots_.size() * 2);
        oldSlots.swap(slots_);
        oldOwners.swap(owners_);
        mask_ = slots_.size() - 1;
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
    while (slots_[i].entry.code)
        i = (i + 1) & mask_;
    slots_[i] = slot;
    return i;
}

} // namespace fb::expr
