// Compiled expressions by text: an evaluator lives for one calculation, but
// the same equations come back on every pass. One cache per thread, so that
// finding a compilation takes no lock; compiled code names variables by their
// process-wide ids, so any evaluator may run it.
#pragma once

#include "core/expr/Program.h"
#include "core/expr/StringHash.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace fb::expr {

class ProgramCache {
public:
    static ProgramCache& forThisThread();

    // The compiled text, compiling it on first use. Valid until the next call.
    const Program& get(std::string_view text);

private:
    // Texts that embed changing numbers would otherwise grow the cache
    // without end; past this many it starts again empty.
    static constexpr std::size_t kCapacity = 4096;

    std::unordered_map<std::string, Program, StringHash, std::equal_to<>> programs_;
};

} // namespace fb::expr
