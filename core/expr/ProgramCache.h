// Compiled expressions by text, shared by every evaluator: an evaluator lives
// for one calculation, but the same equations come back on every pass.
#pragma once

#include "core/expr/Program.h"
#include "core/expr/StringHash.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fb::expr {

class ProgramCache {
public:
    static ProgramCache& shared();

    // The compiled text, compiling it on first use.
    std::shared_ptr<const Program> get(std::string_view text);

private:
    // Texts that embed changing numbers would otherwise grow the cache
    // without end; past this many it starts again empty.
    static constexpr std::size_t kCapacity = 4096;

    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const Program>, StringHash, std::equal_to<>> programs_;
};

} // namespace fb::expr
