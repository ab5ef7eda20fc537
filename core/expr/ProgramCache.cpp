#include "core/expr/ProgramCache.h"

namespace fb::expr {

ProgramCache& ProgramCache::forThisThread()
{
    thread_local ProgramCache cache;
    return cache;
}

const Program& ProgramCache::get(std::string_view text)
{
    if (auto it = programs_.find(text); it != programs_.end())
        return it->second;
    if (programs_.size() >= kCapacity)
        programs_.clear();
    std::string key(text);
    Program program = compile(key);
    return programs_.emplace(std::move(key), std::move(program)).first->second;
}

} // namespace fb::expr
