// Text read as a whole number the way counts and weekday masks are typed:
// leading blanks, an optional sign and the digits that follow; 0 when there
// are none. Out-of-range numbers stop at the limits of a 32-bit integer.
#pragma once

#include <cstdint>
#include <string_view>

namespace fb {

std::int32_t readIntValue(std::string_view text);

} // namespace fb
