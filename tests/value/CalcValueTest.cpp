/*
 * Tests CalcValue across its constructors: from text, from a number with a type and format, as an
 * error, and from a stored plist record. They also check the text a number prints as and trimming
 * of trailing zeros. Saving to a record writes the type, the text and the map data, and reading
 * that record back gives an equal value. The printing cases pin down the rounding: the text
 * follows the exact decimal figure, halves go to the even neighbour, and a result that rounds to
 * zero loses its minus sign.
 */
#include "core/value/CalcValue.h"
#include "core/value/NumberText.h"
#include "tests/support/ExactRational.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace fb {
namespace {

struct ReadCase {
    const char* text;
    double number;
};

TEST(CalcValueString, ReadsTheLeadingNumberAndKeepsTheText)
{
    // Commas are dropped ("1,234.5" reads as 1234.5) and leading spaces are skipped. Reading stops
    // at the first character that cannot continue a number: "42abc" gives 42, "0x1A" gives 0 and
    // "12.5.6" gives 12.5.
    const ReadCase cases[] = {
        {"1,234.5", 1234.5}, {"  42abc", 42},   {"abc", 0},    {"", 0},    {"-0.5", -0.5},
        {"+7", 7},           {"1e3", 1000},     {"0x1A", 0},   {"1,2,3", 123}, {"12.5.6", 12.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CalcValue value = CalcValue::initWithString(c.text);
        EXPECT_EQ(value.stringValue(), c.text);
        EXPECT_DOUBLE_EQ(value.numericValue(), c.number);
        EXPECT_EQ(value.dataType(), "text");
        EXPECT_FALSE(value.isError());
        EXPECT_FALSE(value.pointArray());
        EXPECT_EQ(value.mapRegion(), MapRegion{});
    }
}

TEST(CalcValueString, NonFiniteTextReadsAsNonFiniteNumbers)
{
    // The words inf, -inf and nan read as the matching non-finite doubles rather than 0.
    EXPECT_EQ(CalcValue::initWithString("inf").numericValue(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(CalcValue::initWithString("-inf").numericValue(), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(CalcValue::initWithString("nan").numericValue()));
}

TEST(CalcValueString, TakesTheMapAttributesOfTheSourceValue)
{
    CalcValue source = CalcValue::initWithNumeric(12, "mapLength", "0.1");
    source.setPointArray(std::vector<MapPoint>{{1, 2}, {3, 4}});
    source.setMapRegion({{10, 20}, {0.5, 0.25}});

    // The number and type come from the arguments; only the points and region are taken from the
    // source value.
    const CalcValue value = CalcValue::initWithString("1,200", "mapArea", &source);
    EXPECT_EQ(value.dataType(), "mapArea");
    EXPECT_DOUBLE_EQ(value.numericValue(), 1200);
    EXPECT_EQ(value.pointArray(), source.pointArray());
    EXPECT_EQ(value.mapRegion(), source.mapRegion());
}

struct NumericCase {
    double number;
    const char* type;
    std::optional<std::string> format;
    const char* text;
};

TEST(CalcValueNumeric, PrintsWithThePatternTheTypeAndFormatChoose)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A format "0.N" asks for N decimals. Numeric accepts only some values of N and falls back to
    // fifteen decimals otherwise, as with "0.16" or no format. Money accepts any width.precision
    // but falls back the same way for text of any other shape.
    const NumericCase cases[] = {
        {2, "numeric", "0.2", "2.00"},
        {2, "numeric", "0.0", "2"},
        {2, "numeric", "0.15", "2.000000000000000"},
        {2, "numeric", "0.16", "2.000000000000000"}, // not one of the sixteen
        {2, "numeric", "2", "2.000000000000000"},
        {2, "numeric", std::nullopt, "2.000000000000000"},
        {2, "feet", "0.3", "2.000"},
        {2, "money", "0.16", "2.0000000000000000"}, // money takes any width and precision
        {1234.5678, "money", "0.2", "1234.57"},
        {2, "money", "", "2.000000000000000"},
        {2, "money", std::nullopt, "2.000000000000000"},
        // A money format that is not a width and precision would make the
        // pattern read the number as something else.
        {2, "money", "s", "2.000000000000000"},
        {2, "money", "0.2f%s", "2.000000000000000"},
        {2, "money", "0.99999", "2.000000000000000"},
        // Noise below the decimals shown leaves zero, not "-0.00".
        {-3.6e-12, "money", "0.2", "0.00"},
        {-0.0, "numeric", "0.1", "0.0"},
        {-0.004, "numeric", "0.2", "0.00"},
        // A half goes to the even neighbour, as printf takes the halves it
        // holds exactly: -0.005 shows as zero, and so without its sign.
        {-0.005, "numeric", "0.2", "0.00"},
        {inf, "numeric", "0.2", "inf"},
        {-inf, "money", "0.2", "-inf"},
        {nan, "numeric", "0.2", "nan"},
        {-nan, "numeric", "0.2", "nan"},
        // What rounds to zero has no sign; what does not keeps it.
        {-1e-10, "money", "0.2", "0.00"},
        {-0.0, "numeric", "0.0", "0"},
        {-0.004, "numeric", "0.2", "0.00"},
        {-0.005001, "numeric", "0.2", "-0.01"},
        {-1e-20, "numeric", std::nullopt, "0.000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.format.value_or("(none)"));
        const CalcValue value = CalcValue::initWithNumeric(c.number, c.type, c.format);
        EXPECT_EQ(value.stringValue(), c.text);
        EXPECT_EQ(value.dataType(), c.type);
        EXPECT_FALSE(value.isError());
    }
}

// The text is cut to the format's decimals as the exact figure would be,
// however the binary arithmetic before it landed; halves go to the even
// neighbour, as printf takes a half it holds exactly.
TEST(CalcValueNumeric, CutsToTheFormatAsTheExactFigure)
{
    using test::Decimal;
    // Every pair of dividends over every divisor from the typed decimals is printed to 0 through 4
    // decimals. Each result is compared with the exact rational rounded the same way.
    for (const Decimal& a : test::kTypedDecimals) {
        for (const Decimal& b : test::kTypedDecimals) {
            for (const Decimal& c : test::kTypedDecimals) {
                // readNumber turns the typed text into a double, so the computed number carries
                // binary error that a.exact * b.exact / c.exact does not.
                const double number = readNumber(a.text) * readNumber(b.text) / readNumber(c.text);
                for (int decimals = 0; decimals <= 4; ++decimals) {
                    const std::string format = "0." + std::to_string(decimals);
                    EXPECT_EQ(CalcValue::initWithNumeric(number, "numeric", format).stringValue(),
                              test::decimalText(a.exact * b.exact / c.exact, decimals))
                        << a.text << "*" << b.text << "/" << c.text << " to " << format;
                }
            }
        }
    }
}

TEST(CalcValueNumeric, NoiseIsSettledAndRealFractionsStay)
{
    // 2.675 is stored just under the half yet prints 2.68, and 2.665 just over it yet prints 2.66.
    // The text follows the decimal figure: the first rounds up, the second is a true half and goes
    // to the even neighbour. 0.125 is an exact half and gives 0.12. 1e300 is expected to print
    // exactly as plain printf does.
    const struct {
        double number;
        const char* type;
        const char* format;
        std::string text;
    } cases[] = {
        {86.4 / 0.3, "numeric", "0.0", "288"},
        {2.675, "money", "0.2", "2.68"}, // stored as 2.67499999…
        {-2.675, "money", "0.2", "-2.68"},
        {2.665, "money", "0.2", "2.66"}, // stored as 2.66500000000000003…
        {0.125, "numeric", "0.2", "0.12"},
        {1234567.895, "money", "0.2", "1234567.90"},
        {1234567.8949, "money", "0.2", "1234567.89"},
        {0.1 + 0.2, "numeric", "0.15", "0.300000000000000"},
        {1e300, "numeric", "0.2", formatNumber("%0.2f", 1e300)}, // whole long before its decimals
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalcValue::initWithNumeric(c.number, c.type, c.format).stringValue(), c.text) << c.number;
}

TEST(CalcValueNumeric, KeepsTheNumberExactlyAsGiven)
{
    // Only the text is rounded; numericValue() still returns the unrounded 1/3.
    const CalcValue value = CalcValue::initWithNumeric(1.0 / 3, "numeric", "0.2");
    EXPECT_EQ(value.numericValue(), 1.0 / 3);
    EXPECT_EQ(value.stringValue(), "0.33");
}

TEST(CalcValueError, IsAnEmptyZeroValueWithTheMessage)
{
    const CalcValue value = CalcValue::initWithError("Invalid Op");
    EXPECT_TRUE(value.isError());
    EXPECT_EQ(value.errorString(), "Invalid Op");
    EXPECT_EQ(value.stringValue(), "");
    EXPECT_EQ(value.numericValue(), 0);
    EXPECT_EQ(value.dataType(), "error");
}

TEST(CalcValueTrim, RemovesZerosAfterThePointOnly)
{
    // Only zeros after a point are removed, and a point left bare goes with them. "120" keeps its
    // zero and an empty string stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"2.500", "2.5"}, {"3.000", "3"}, {"120", "120"},  {"0.000", "0"},
        {"-1.50", "-1.5"}, {"100.0", "100"}, {"100.", "100"}, {"", ""},
    };
    for (const auto& [text, trimmed] : cases) {
        CalcValue value = CalcValue::initWithString(text);
        value.trimTrailingZeros();
        EXPECT_EQ(value.stringValue(), trimmed) << text;
    }
    // A default value has no text at all, and trimming does not create any.
    CalcValue blank;
    blank.trimTrailingZeros();
    EXPECT_FALSE(blank.stringValue());
}

struct StoreCase {
    const char* name;
    CalcValue value;
    std::optional<std::string> storedType;
    std::optional<std::string> storedText;
};

// Keeps the type and the number 12.5 but drops the text, to show what saving writes when there is
// no text.
CalcValue withoutText(const char* type)
{
    CalcValue value = CalcValue::initWithNumeric(12.5, type, "0.1");
    value.setStringValue(std::nullopt);
    return value;
}

TEST(CalcValueStore, WritesTypeAndTextByType)
{
    CalcValue untyped = CalcValue::initWithString("7");
    untyped.setDataType(std::nullopt);
    // Date, duration ("h:m") and time types store the number with six decimals, ignoring the text,
    // and "1,234.25" is read with its grouping comma. Feet and numeric text is kept as given. A
    // value with no type is stored as numeric. Text and error values store an empty string, and
    // numeric without text removes the key.
    const StoreCase cases[] = {
        {"date as number", CalcValue::initWithNumeric(12.5, "date", "0.0"), "date", "12.500000"},
        {"duration as number", CalcValue::initWithString("1,234.25", "h:m"), "h:m", "1234.250000"},
        {"time without text", withoutText("time"), "time", "12.500000"},
        {"feet keeps text", CalcValue::initWithString("5.25", "feet"), "feet", "5.25"},
        {"grouped text kept", CalcValue::initWithString("1,234.5", "numeric"), "numeric", "1,234.5"},
        {"untyped as numeric", untyped, "numeric", "7"},
        {"text without text", withoutText("text"), "text", ""},
        {"numeric without text", withoutText("numeric"), "numeric", std::nullopt},
        {"error", CalcValue::initWithError("Invalid Op"), "error", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlistDict record;
        // The stale value shows, case by case, whether saving overwrote the key or removed it.
        record.set("value", "stale");
        c.value.saveToDictionary(record);
        EXPECT_EQ(record.getString("dataType"), c.storedType);
        EXPECT_EQ(record.getString("value"), c.storedText);
    }
}

TEST(CalcValueStore, WritesPointsAndAPositiveRegion)
{
    CalcValue value = CalcValue::initWithNumeric(3, "mapLength", "0.1");
    // Points are split into parallel pointsLat and pointsLon arrays. The region is stored as a
    // four-real array holding its two pairs in order.
    value.setPointArray(std::vector<MapPoint>{{51.5, -0.12}, {48.85, 2.35}});
    value.setMapRegion({{50.1, 1.1}, {3.5, 2.5}});
    PlistDict record;
    value.saveToDictionary(record);

    auto lats = record.getArray("pointsLat");
    auto lons = record.getArray("pointsLon");
    ASSERT_TRUE(lats && lons);
    ASSERT_EQ(lats->size(), 2u);
    ASSERT_EQ(lons->size(), 2u);
    EXPECT_EQ(*lats->at(1).real(), 48.85);
    EXPECT_EQ(*lons->at(0).real(), -0.12);
    auto region = record.getArray("region");
    ASSERT_TRUE(region);
    ASSERT_EQ(region->size(), 4u);
    EXPECT_EQ(*region->at(0).real(), 50.1);
    EXPECT_EQ(*region->at(1).real(), 1.1);
    EXPECT_EQ(*region->at(2).real(), 3.5);
    EXPECT_EQ(*region->at(3).real(), 2.5);

    // Stored again without points and with a zero span, the old keys go.
    value.setPointArray(std::nullopt);
    value.setMapRegion({{50.1, 1.1}, {0, 2.5}});
    value.saveToDictionary(record);
    EXPECT_FALSE(record.contains("pointsLat"));
    EXPECT_FALSE(record.contains("pointsLon"));
    EXPECT_FALSE(record.contains("region"));
}

TEST(CalcValueRead, RoundTripsThroughARecord)
{
    CalcValue value = CalcValue::initWithString("1,234.5", "mapArea");
    value.setPointArray(std::vector<MapPoint>{{1.5, 2.5}, {-3.25, 4}});
    value.setMapRegion({{1, 2}, {0.5, 0.75}});
    PlistDict record;
    value.saveToDictionary(record);

    // With no type passed, the record's own dataType is used.
    const CalcValue read = CalcValue::initWithDictionary(record, std::nullopt);
    // The whole value compares equal after the round trip, and the number is re-read from
    // "1,234.5" with its comma.
    EXPECT_EQ(read, value);
    EXPECT_DOUBLE_EQ(read.numericValue(), 1234.5);
}

TEST(CalcValueRead, TheGivenTypeWinsAndAMissingTypeIsNumeric)
{
    PlistDict record;
    // The record has no dataType yet, so it reads as numeric; a type passed in overrides the
    // stored one.
    record.set("value", "12.000000");
    EXPECT_EQ(CalcValue::initWithDictionary(record, std::nullopt).dataType(), "numeric");
    record.set("dataType", "date");
    EXPECT_EQ(CalcValue::initWithDictionary(record, std::nullopt).dataType(), "date");
    EXPECT_EQ(CalcValue::initWithDictionary(record, std::string("h:m")).dataType(), "h:m");
    EXPECT_DOUBLE_EQ(CalcValue::initWithDictionary(record, std::nullopt).numericValue(), 12);
}

TEST(CalcValueRead, ToleratesOddRecords)
{
    auto list = [](std::initializer_list<PlistValue> items) {
        auto array = PlistArray::make();
        for (const auto& item : items)
            array->append(item);
        return array;
    };
    PlistDict record;
    // Numbers may come back as reals, integers or text; a short longitude
    // list keeps only the points that have both coordinates.
    record.set("pointsLat", list({1.5, 2, "3.25"}));
    record.set("pointsLon", list({-1.5, "x"}));
    record.set("region", list({1, 2, 3}));

    const CalcValue read = CalcValue::initWithDictionary(record, std::nullopt);
    EXPECT_FALSE(read.stringValue());
    EXPECT_EQ(read.numericValue(), 0);
    ASSERT_TRUE(read.pointArray());
    EXPECT_EQ(*read.pointArray(), (std::vector<MapPoint>{{1.5, -1.5}, {2, 0}}));
    EXPECT_EQ(read.mapRegion(), MapRegion{}); // fewer than four entries

    record.set("region", list({1, 2, 3, 4, 5}));
    // With no longitude list the point array is present but empty, and five region entries use the
    // first four.
    record.remove("pointsLon");
    const CalcValue again = CalcValue::initWithDictionary(record, std::nullopt);
    EXPECT_EQ(again.mapRegion(), (MapRegion{{1, 2}, {3, 4}}));

    // A value kept as a plist number reads as its decimal text.
    for (const auto& [stored, text] : {std::pair<PlistValue, const char*>{12.5, "12.5"}, {std::int64_t(-7), "-7"}}) {
        record.set("value", stored);
        const CalcValue number = CalcValue::initWithDictionary(record, std::nullopt);
        EXPECT_EQ(number.stringValue(), text);
        EXPECT_EQ(number.numericValue(), readNumber(text));
    }
    ASSERT_TRUE(again.pointArray());
    EXPECT_TRUE(again.pointArray()->empty());
}

} // namespace
} // namespace fb
