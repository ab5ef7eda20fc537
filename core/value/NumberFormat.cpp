/*
 * The display operations call replaceNonFinite before anything else and format only when it
 * answers false, so the words it writes are never grouped or given a symbol.
 */
#include "core/value/NumberFormat.h"

#include "core/value/NumberText.h"
#include "core/value/Utf8Chars.h"

#include <algorithm>

namespace fb {
namespace {

void trimmedFixed(std::string& target, const char* pattern, double number)
{
    target = formatNumber(pattern, number);
    trimTrailingZeros(target);
}

std::string joined(const std::vector<std::string>& chars)
{
    std::string out;
    for (const auto& c : chars)
        out += c;
    return out;
}

} // namespace

void setDouble(std::string& target, double number)
{
    // Trimming comes before the length check, so trailing zeros never push a number down to eight
    // decimals.
    trimmedFixed(target, "%0.10f", number);
    if (utf16Length(target) > 26)
        trimmedFixed(target, "%0.8f", number);
}

void addNumericCommas(std::string& target)
{
    if (target.find('e') != std::string::npos)
        return;
    std::vector<std::string> chars = utf8Chars(target);
    const bool negative = chars.size() > 1 && chars.front() == "-";
    if (negative)
        chars.erase(chars.begin());
    // One zero is kept: "0" stays, "00042" becomes 42, and "00.5" loses both zeros and gets one
    // back below as 0.5.
    while (chars.size() > 1 && chars.front() == "0")
        chars.erase(chars.begin());
    if (!chars.empty() && chars.front() == ".")
        chars.insert(chars.begin(), "0");
    // Old commas go first, so grouping text that is already grouped gives the same text.
    std::erase(chars, ",");

    const auto point = std::find(chars.begin(), chars.end(), ".");
    const std::size_t firstDigit = !chars.empty() && chars.front() == "-" ? 1 : 0;
    // d starts at the point, or at the end when there is none, and a comma goes in three digits to
    // the left while more than three digits remain. 1234567.891 gets a comma at 4, then one at 1.
    for (std::size_t d = std::size_t(point - chars.begin()); d > firstDigit + 3; d -= 3)
        chars.insert(chars.begin() + std::ptrdiff_t(d - 3), ",");

    // Built by appending: GCC 12 misreads an insert at the front as an
    // overlapping copy (-Wrestrict) once inlined at -O3.
    std::string grouped = negative ? "-" : "";
    grouped += joined(chars);
    target = std::move(grouped);
}

void trimTrailingZeros(std::string& target)
{
    if (target.find('.') == std::string::npos)
        return;
    while (!target.empty() && target.back() == '0')
        target.pop_back();
    if (!target.empty() && target.back() == '.')
        target.pop_back();
}

void addMoneySymbol(std::string& target, std::string_view symbol)
{
    const std::size_t at = !target.empty() && target.front() == '-' ? 1 : 0;
    target = target.substr(0, at).append(symbol).append(target, at);
    const std::size_t point = target.find('.');
    if (point == std::string::npos)
        return;
    // Pads the decimals: $12. becomes $12.00 and $12.5 becomes $12.50, while two or more digits
    // are left as they are.
    const std::size_t after = target.size() - point - 1;
    if (after == 0)
        target += "00";
    else if (utf16Length(target.substr(point + 1)) == 1)
        target += "0";
    // A point right after the symbol gets a leading 0 ("$.5" reads "$0.50").
    // Where it stands says nothing by itself: without a symbol a one-digit
    // amount has its point at position 1 too, and "5.00" must not become 50.00.
    if (point == at + symbol.size())
        target = target.substr(0, point).append("0").append(target, point);
}

bool replaceNonFinite(std::string& target)
{
    if (target == "inf")
        target = "Infinity (\u221E)";
    else if (target == "-inf")
        target = "-Infinity (\u221E)";
    else if (target == "nan")
        target.clear();
    else
        return false;
    return true;
}

void formatNumericValue(std::string& target)
{
    if (!replaceNonFinite(target))
        addNumericCommas(target);
}

void formatMoneyValueWithSymbol(std::string& target, std::string_view symbol)
{
    if (replaceNonFinite(target))
        return;
    addNumericCommas(target);
    const std::size_t at = !target.empty() && target.front() == '-' ? 1 : 0;
    // -1234.5 with "$" becomes -$1,234.5.
    target = target.substr(0, at).append(symbol).append(target, at);
}

void formatPaddedMoneyValueWithSymbol(std::string& target, std::string_view symbol)
{
    if (replaceNonFinite(target))
        return;
    addNumericCommas(target);
    addMoneySymbol(target, symbol);
}

std::string currentFormat(std::string_view text)
{
    if (text.empty())
        return "0.0";
    std::string copy(text);
    while (copy.size() > 1 && copy.front() == '0')
        copy.erase(copy.begin());
    // Commas are removed before the point is sought, so 1,234.567 gives "0.3".
    std::erase(copy, ',');
    const std::size_t point = copy.find('.');
    if (point == std::string::npos)
        return "0.0";
    const std::size_t decimals = std::min<std::size_t>(utf16Length(std::string_view(copy).substr(point + 1)), 9);
    return "0." + std::to_string(decimals);
}

std::strong_ordering lengthDescCompare(std::string_view text, std::string_view other)
{
    // The operands are swapped to put longer strings first: text "abc" against "a" compares 1 with
    // 3 and answers less.
    return utf16Length(other) <=> utf16Length(text);
}

} // namespace fb
