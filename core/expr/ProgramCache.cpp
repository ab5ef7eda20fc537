#include "core/expr/ProgramCache.h"

namespace fb::expr {

ProgramCache& ProgramCache::shared()
{
    static ProgramCache cache;
    return cache;
}

std::shared_ptr<const Program> ProgramCache::get(std::string_view text)
{
    std::lock_guard lock(mutex_);
    if (auto it = programs_.find(text); it != programs_.end())
        return it->second;
    if (programs_.size() >= kCapacity)
        programs_.clear();
    std::string key(text);
    auto program = std::make_shared<const Program>(compile(key));
    programs_.emplace(std::move(key), program);
    return program;
}

} // namespace fb::expr
