#include "core/expr/ProgramCache.h"

namespace fb::expr {

ProgramCache::ProgramCache()
{
    slots_.resize(kInitialSlots);
    mask_ = kInitialSlots - 1;
}

const Program& ProgramCache::add(std::string_view text, std::uint64_t hash)
{
    if (entries_.size() >= kCapacity) {
        entries_.clear();
        slots_.assign(kInitialSlots, Slot{});
        mask_ = kInitialSlots - 1;
    }
    auto entry = std::make_unique<Entry>();
    entry->text = text;
    entry->program = compile(entry->text);
    if ((entries_.size() + 1) * 2 > slots_.size()) {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        mask_ = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.entry)
                insert(slot.entry, slot.hash);
        }
    }
    insert(entry.get(), hash);
    entries_.push_back(std::move(entry));
    return entries_.back()->program;
}

void ProgramCache::insert(Entry* entry, std::uint64_t hash)
{
    std::size_t i = hash & mask_;
    while (slots_[i].entry)
        i = (i + 1) & mask_;
    slots_[i] = {hash, entry->text.data(), entry->text.size(), entry};
}

} // namespace fb::expr
