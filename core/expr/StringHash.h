// Lets string-keyed maps be searched with a string_view without a copy.
#pragma once

#include <functional>
#include <string_view>

namespace fb::expr {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

} // namespace fb::expr
