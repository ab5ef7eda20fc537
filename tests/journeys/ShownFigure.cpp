/*
 * Turns the text a row shows back into a number in one base unit, with half its last shown place
 * as a tolerance, so tests can check a computed value against what is displayed. readShownFigure
 * first rewrites the text with plainFractions, then tries a fixed series of regular expressions,
 * each anchored at the start of the text: feet and inches, inches, money, days and hours:minutes,
 * a date and time, a temperature, and last a number followed by a label looked up in labelSizes.
 * The first pattern that matches decides the result, and a label missing from that table gives no
 * figure. shows then accepts an exact value lying within the figure's tolerance.
 */
#include "tests/journeys/ShownFigure.h"

#include <cmath>
#include <ctime>
#include <map>
#include <regex>
#include <utility>

namespace fb::test {
namespace {

// Superscript and subscript digits, the division slashes and the markup of
// a drawn fraction, as plain "n/d".
std::string plainFractions(std::string text)
{
    // Markup tags map to nothing, so "<super>1</super>⁄<sub>2</sub>" becomes "1/2"; the two
    // special spaces and the minus sign become their ASCII forms.
    static const std::pair<const char*, const char*> kPlain[] = {
        {"⁰", "0"}, {"¹", "1"}, {"²", "2"}, {"³", "3"}, {"⁴", "4"}, {"⁵", "5"}, {"⁶", "6"}, {"⁷", "7"},
        {"⁸", "8"}, {"⁹", "9"}, {"₀", "0"}, {"₁", "1"}, {"₂", "2"}, {"₃", "3"}, {"₄", "4"}, {"₅", "5"},
        {"₆", "6"}, {"₇", "7"}, {"₈", "8"}, {"₉", "9"}, {"∕", "/"}, {"⁄", "/"}, {"<super>", ""},
        {"</super>", ""}, {"<sub>", ""}, {"</sub>", ""}, {"\u00a0", " "}, {"\u2009", " "}, {"−", "-"}};
    // Superscript digits only stand in a numerator: "m²" keeps its mark.
    for (const auto& [glyph, plain] : kPlain) {
        // After a replacement the search resumes at the same offset, since no plain text contains
        // its own glyph.
        for (std::size_t at = text.find(glyph); at != std::string::npos; at = text.find(glyph, at)) {
            const bool unitPower = std::string(glyph) == "²" || std::string(glyph) == "³";
            // A squared or cubed mark right after an ASCII letter, as in "ft²", is stepped over
            // and kept, so the label still matches labelSizes.
            if (unitPower && at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1]))) {
                at += std::string(glyph).size();
                continue;
            }
            text.replace(at, std::string(glyph).size(), plain);
        }
    }
    return text;
}

double number(std::string digits)
{
    std::erase(digits, ',');
    return std::stod(digits);
}

// Half a unit of the last decimal written.
double halfLastPlace(const std::string& digits)
{
    const auto point = digits.find('.');
    // Decimals are counted as written, trailing zeros included: "2.50" gives 0.005 and "25" gives
    // 0.5.
    const int decimals = point == std::string::npos ? 0 : int(digits.size() - point - 1);
    return 0.5 * std::pow(10.0, -decimals);
}

// Base units of the labels rows show beside plain numbers.
const std::map<std::string, double>& labelSizes()
{
    // Each factor turns one unit of the label into its family's base unit; the empty label is a
    // bare number, and "%" turns 25 into 0.25.
    static const std::map<std::string, double> sizes = {
        {"", 1},
        {"%", 0.01},
        {"m", 1},
        {"cm", 0.01},
        {"mm", 0.001},
        {"km", 1000},
        {"ft", kFoot},
        {"in", kInch},
        {"yd", 3 * kFoot},
        {"mi", 5280 * kFoot},
        {"m²", 1},
        {"ft²", kSquareFoot},
        {"yd²", 9 * kSquareFoot},
        {"in²", kInch * kInch},
        {"ac", 43560 * kSquareFoot},
        {"ha", 10000},
        {"m³", 1},
        {"ft³", kCubicYard / 27},
        {"yd³", kCubicYard},
        {"L", 0.001},
        {"US gal", kUsGallon},
        {"imp gal", 0.00454609},
        {"kg", 1},
        {"lb", kPound},
        {"oz", kPound / 16},
        {"t", 1000},
        {"tons", 2000 * kPound},
        {"°", 1},
        {"ft (map)", kFoot},
        {"m (map)", 1},
        {"ft² (map)", kSquareFoot},
        {"m² (map)", 1},
    };
    return sizes;
}

const std::map<std::string, double>& currencies()
{
    // Amounts are divided by these rates to give US dollars: "€9.20" reads as 10 dollars, with a
    // tolerance of 0.005 / 0.92.
    static const std::map<std::string, double> perDollar = {
        {"$", 1}, {"€", kEurPerUsd}, {"£", kGbpPerUsd}, {"C$", kCadPerUsd}, {"¥", kJpyPerUsd}};
    return perDollar;
}

} // namespace

std::optional<ShownFigure> readShownFigure(const std::string& text)
{
    const std::string plain = plainFractions(text);
    std::smatch m;
    // Feet and inches: 24’ 0”, -1’ 3 1/2”.
    static const std::regex feetInches(R"(^\s*(-?)([\d,]+)’\s*(\d+)(?:\s+(\d+)/(\d+))?”)");
    // The pattern is not anchored at the end, so anything after the inch mark is ignored.
    if (std::regex_search(plain, m, feetInches)) {
        const double fraction = m[4].matched ? number(m[4]) / number(m[5]) : 0;
        // "-1’ 3 1/2”" gives 1 + (3 + 0.5) / 12 = 1.2917 feet, negated, or about -0.3937 m; the
        // tolerance is a 32nd of an inch, whatever fraction was written.
        const double feet = number(m[2]) + (number(m[3]) + fraction) / 12;
        return ShownFigure{(m[1].length() ? -feet : feet) * kFoot, kInch / 32, "’"};
    }
    static const std::regex inches(R"(^\s*(-?)([\d,]+)(?:\s+(\d+)/(\d+))?”)");
    if (std::regex_search(plain, m, inches)) {
        const double whole = number(m[2]) + (m[3].matched ? number(m[3]) / number(m[4]) : 0);
        return ShownFigure{(m[1].length() ? -whole : whole) * kInch, kInch / 32, "”"};
    }
    static const std::regex money(R"(^\s*(-?)(C\$|\$|€|£|¥)([\d,]*\.?\d*)(\s+[A-Z]{3})?\s*$)");
    // Text such as "$" alone matches with an empty amount, and the length check sends it on to the
    // later patterns. The three-letter code after the amount plays no part in the rate.
    if (std::regex_search(plain, m, money) && m[3].length()) {
        const double rate = currencies().at(m[2]);
        const double amount = number(m[3]);
        return ShownFigure{(m[1].length() ? -amount : amount) / rate, halfLastPlace(m[3]) / rate, m[2]};
    }
    static const std::regex hoursMinutes(R"(^\s*(-?)(?:([\d,]+)d\s*)?(?:(\d+):(\d\d))?\s*(h:m|d h:m)?\s*$)");
    if (std::regex_search(plain, m, hoursMinutes) && (m[2].matched || m[3].matched)) {
        // Each day counts 24 hours: "2d 3:30" gives 48 + 3 + 30/60 = 51.5 hours. The tolerance of
        // 1/120 hour is half a minute.
        const double hours = (m[2].matched ? 24 * number(m[2]) : 0) + (m[3].matched ? number(m[3]) + number(m[4]) / 60 : 0);
        return ShownFigure{m[1].length() ? -hours : hours, 1.0 / 120, "h:m"};
    }
    // A date and time, in hours since 1 January 1970 UTC: Dec 17, 2026 6:15 AM.
    static const std::regex dateTime(R"(^\s*([A-Z][a-z]{2}) (\d{1,2}), (\d{4}) (\d{1,2}):(\d\d) ([AP]M)\s*$)");
    if (std::regex_search(plain, m, dateTime)) {
        static const std::string kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
        std::tm tm{};
        tm.tm_year = int(number(m[3])) - 1900;
        // Each month name takes three letters of kMonths, so its offset divided by 3 is the
        // zero-based month: "Mar" sits at 6 and gives 2.
        tm.tm_mon = int(kMonths.find(m[1]) / 3);
        tm.tm_mday = int(number(m[2]));
        // Twelve o'clock folds to zero before PM adds 12: "12:05 AM" gives hour 0, "12:05 PM" hour
        // 12, and "6:15 PM" hour 18.
        tm.tm_hour = int(number(m[4])) % 12 + (m[6] == "PM" ? 12 : 0);
        tm.tm_min = int(number(m[5]));
        return ShownFigure{double(timegm(&tm)) / 3600, 1.0 / 120, "date"};
    }
    // Temperatures in degrees Celsius.
    static const std::regex temperature(R"(^\s*(-?[\d,]*\.?\d+)\s*°([CF])\s*$)");
    if (std::regex_search(plain, m, temperature)) {
        std::string digits = m[1];
        std::erase(digits, '-');
        // A Fahrenheit degree is 1/1.8 of a Celsius one, so the tolerance shrinks by that factor:
        // "98.6 °F" gives (98.6 - 32) / 1.8 = 37 °C, with tolerance 0.05 / 1.8.
        const double scale = m[2] == "F" ? 1 / 1.8 : 1;
        const double shown = number(m[1]);
        return ShownFigure{m[2] == "F" ? (shown - 32) / 1.8 : shown, halfLastPlace(digits) * scale, "°" + m[2].str()};
    }
    // This runs after the temperature test because "°C" and "°F" are not in labelSizes. The lazy
    // label capture leaves out trailing spaces. "2.5 km" gives 2500 m, with tolerance 0.05 × 1000
    // = 50 m.
    static const std::regex withLabel(R"(^\s*(-?[\d,]*\.?\d+)\s*(.*?)\s*$)");
    if (std::regex_search(plain, m, withLabel)) {
        const auto size = labelSizes().find(m[2]);
        if (size == labelSizes().end())
            return std::nullopt;
        std::string digits = m[1];
        std::erase(digits, '-');
        return ShownFigure{number(m[1]) * size->second, halfLastPlace(digits) * size->second, m[2]};
    }
    return std::nullopt;
}

// The factor 1 + 1e-9 lets through a difference of exactly half a place that double arithmetic
// lands a hair above the tolerance.
bool shows(const ShownFigure& shown, double exact)
{
    // Half the last place shown, and no more: equations read values in full,
    // so 25 mm figured from lengths in feet shows 25 mm, not 24.9997 mm.
    return std::abs(shown.value - exact) <= shown.tolerance * (1 + 1e-9);
}

} // namespace fb::test
