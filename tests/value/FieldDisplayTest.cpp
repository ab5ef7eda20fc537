/*
 * Checks the text a field shows for a CalcValue of each data type, given the field's units and a
 * date formatter. The table test runs convertedStringValue over every kind with a label, money
 * symbol or date pattern taken from FieldUnits. EchoDateFormatter returns the seconds and pattern
 * it receives, so date rows check what reaches the formatter rather than a calendar date. The last
 * test calls the single formatters with no text at all.
 */
#include "core/value/FieldDisplay.h"

#include "core/base/DateFormatter.h"
#include "core/value/NumberText.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

// Shows what it was asked to format, so the tests see the number and the
// pattern that reach the platform.
class EchoDateFormatter final : public DateFormatter {
public:
    // The "%0.1f" gives one decimal, so 86400 echoes as 86400.0 and -3600.5 as -3600.5.
    std::string format(double seconds, const std::string& pattern) const override
    {
        return formatC("<%0.1f|%s>", seconds, pattern.c_str());
    }
};

// One table row; name is streamed on failure so a broken row can be told from the others.
struct Case {
    const char* name;
    CalcValue value;
    display::FieldUnits units;
    const char* shown;
};

// The value is built from text and a type name, so each row starts from the text that the display
// reformats.
CalcValue typed(const char* type, const char* text)
{
    return CalcValue::initWithString(text, type);
}

TEST(ConvertedStringValue, EachKindHasItsDisplay)
{
    // The type is cleared after creation, and the row "no type is text" shows that such a value is
    // shown as its text unchanged.
    CalcValue untyped = CalcValue::initWithString("1234.5");
    untyped.setDataType(std::nullopt);
    // This value has the number 5 but no text, and the row "no text is empty" expects "", so the
    // display reads the text and not the number.
    CalcValue textless = CalcValue::initWithNumeric(5, "feet", "0.1");
    textless.setStringValue(std::nullopt);

    // Rows with an empty first member show that numeric values take their label from the second
    // member, while money takes its symbol from the first; the third member is the date pattern.
    const display::FieldUnits none;
    const display::FieldUnits feet{"ft", "ft"};
    const display::FieldUnits dollars{"$", "Dollars"};
    const display::FieldUnits dayPattern{"", "", "d MMM y"};

    // Worked rows: 0.5 feet is 6 inches; 50.5 hours is 2 days and 2.5 hours, so "2d 02:30". The
    // date row's grouped "86,400" reaches the formatter as 86400.0, and with no unit pattern the
    // default "MM.dd.yy  hh:mm aaa" is passed.
    const Case cases[] = {
        {"numeric with label", typed("numeric", "1234.5"), feet, "1,234.5 ft"},
        {"numeric without label", typed("numeric", "1234.5"), none, "1,234.5"},
        {"blank label pads no sentence", typed("numeric", "289.0"), {"", " "}, "289.0"},
        {"padded label trimmed", typed("numeric", "12"), {"", " ft "}, "12 ft"},
        {"error shows only the label", CalcValue::initWithError("Invalid Op"), {"", "#"}, "#"},
        {"empty numeric", typed("numeric", ""), none, ""},
        {"angle", typed("angle", "-12345.25"), {"", "deg"}, "-12,345.25 deg"},
        {"infinite", typed("mapLength", "inf"), feet, "Infinity (\u221E) ft"},
        {"money not padded", typed("money", "1234.5"), dollars, "$1,234.5"},
        {"negative money", typed("money", "-3"), dollars, "-$3"},
        {"feet with fraction", typed("feet", "5.2916667"), none,
         "5\u2019 3 <super>1</super>/<sub>2</sub>\u201D"},
        {"feet whole", typed("feet", "0.5"), none, "0\u2019 6\u201D"},
        {"inches with fraction", typed("inches", "7.4375"), none, "7 <super>7</super>/<sub>16</sub>\u201D"},
        {"inches grouped", typed("inches", "1,234.01"), none, "1,234\u201D"},
        {"days hours minutes", typed("d h:m", "50.5"), none, "2d 02:30"},
        {"hours minutes", typed("h:m", "5.5"), none, "5:30"},
        {"years months days", typed("y m d", "9125"), none, "1y 15d"},
        {"whole days", typed("d h:m", "48"), none, "2d"},
        {"weekdays", typed("weekdays", "62"), none, "MTWThF"},
        {"text unchanged", typed("text", "1234, more"), feet, "1234, more"},
        {"no type is text", untyped, feet, "1234.5"},
        {"no text is empty", textless, feet, ""},
        {"error shows no number", CalcValue::initWithError("Invalid Op"), none, ""},
        {"date default pattern", typed("date", "86,400"), none, "<86400.0|MM.dd.yy  hh:mm aaa>"},
        {"dateTime unit pattern", typed("dateTime", "-3600.5"), dayPattern, "<-3600.5|d MMM y>"},
        {"time unit pattern", typed("time", "54000"), dayPattern, "<54000.0|d MMM y>"},
    };
    const EchoDateFormatter dates;
    for (const auto& c : cases)
        EXPECT_EQ(display::convertedStringValue(c.value, c.units, dates), c.shown) << c.name;
}

// With no text, money keeps only its symbol, the duration shows "00:00" and the date formats zero
// seconds.
TEST(FieldDisplay, MissingTextFormatsAsEmpty)
{
    const EchoDateFormatter dates;
    EXPECT_EQ(display::formatValue(std::nullopt), "");
    EXPECT_EQ(display::formatMoney(std::nullopt, "$"), "$");
    EXPECT_EQ(display::formatDurationHM(std::nullopt), "00:00");
    EXPECT_EQ(display::formatDate(std::nullopt, "y", dates), "<0.0|y>");
    EXPECT_EQ(display::formatWeekdays(std::nullopt), "");
}

} // namespace
} // namespace fb
