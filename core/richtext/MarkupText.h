// Reading the parameters of markup tags: names compared without regard to
// case, numbers read from the front of a text as far as they go, and
// parameters separated by "@".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fb {

bool equalsNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view text, std::string_view prefix);
bool containsNoCase(std::string_view text, std::string_view part);

// The decimal number at the start of the text (sign, digits, fraction,
// exponent), within ±1e6; 0 when there is none.
double tagNumber(std::string_view text);
// The integer at the start of the text, saturated to the int range; 0 when there is none.
int tagInteger(std::string_view text);

// The text from position `at` on; empty when the text is shorter.
std::string_view restAfter(std::string_view text, std::size_t at);

// The pieces between "@" separators.
std::vector<std::string> splitParameters(std::string_view text);

} // namespace fb
