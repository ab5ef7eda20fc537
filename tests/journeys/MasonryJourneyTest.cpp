// Journeys through the Stone and Brick chapter: a person opens each
// calculator, types the sizes of the job on its keypads, switches units and
// sends the results to the tape. The figures expected are worked out here
// from the trade's own rules, not read off the program.
#include "core/base/PropertyTree.h"
#include "platform/plist/LibplistIO.h"
#include "tests/support/RunFieldbook.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fb::test {
namespace {

constexpr double kMetresPerFoot = 0.3048;
constexpr double kCubicMetresPerCubicYard = 0.764554858;

// The leading number of a shown value ("1,234 ", "3.56 yd³").
double leadingNumber(const std::string& shown)
{
    QString text = QString::fromStdString(shown);
    text.remove(',');
    bool ok = false;
    const QString number = text.section(' ', 0, 0);
    const double value = number.toDouble(&ok);
    return ok ? value : std::nan("");
}

struct MasonryJourney : testing::Test {
    TempDir documents;
    TempDir io;

    // Opens the topic, takes the steps and dumps the screen after them.
    QJsonObject journey(const std::string& topic, const std::vector<std::string>& steps)
    {
        std::vector<std::string> args{"--size", "375x667", "--open", "cc:" + topic};
        for (const std::string& step : steps)
            args.insert(args.end(), {"--step", step});
        args.insert(args.end(), {"--step", "dump:" + io.file("d.json")});
        const CliResult result = runFieldbook(documents.path(), args);
        EXPECT_EQ(result.status, 0) << result.err;
        return readDump(io.file("d.json"));
    }

    static std::string shown(const QJsonObject& dump, const std::string& field)
    {
        return elementNamed(dump, QString::fromStdString("field:" + field))["value"].toString().toStdString();
    }

    // A field of the newest record on the current tape.
    DictRef taped(const std::string& field) const
    {
        auto root = LibplistIO().read(documents.file("librarystate.plist"));
        DictRef state = root ? root->dict() : nullptr;
        DictRef tapes = state ? state->getDict("tapes") : nullptr;
        auto id = state ? state->getString("currentTapeId") : std::nullopt;
        DictRef tape = tapes && id ? tapes->getDict(*id) : nullptr;
        ArrayRef records = tape ? tape->getArray("savedTopics") : nullptr;
        DictRef record = records && records->size() > 0 ? records->dictAt(0) : nullptr;
        DictRef fields = record ? record->getDict("fields") : nullptr;
        return fields ? fields->getDict(field) : nullptr;
    }
    double tapedNumber(const std::string& field) const
    {
        DictRef entry = taped(field);
        return entry ? leadingNumber(entry->stringOr("value", "")) : std::nan("");
    }
};

// A garden wall of 24 ft by 5 ft 6 in with a gate opening, in modular
// brick, sent to the tape; then the wall's height typed again in metres.
TEST_F(MasonryJourney, BricksAndMortarForAWallWithAnOpening)
{
    const QJsonObject dump = journey("30", {"tap:@field:wallLength", "type:24'", "key:Tab", "type:5'6\"", "key:Tab",
                                            "type:18", "key:Return", "key:Ctrl+T"});
    // Modular brick 7 5/8 × 2 1/4 × 3 5/8 in laid with 3/8 in joints: each
    // brick and its joints take 8 × 2 5/8 in of the face.
    const double face = 24 * 5.5 - 18;                       // ft²
    const double perSquareFoot = 144 / (8 * 2.625);          // 6.86 bricks
    const double bricks = std::ceil(face * perSquareFoot * 1.05);
    // The joints of one brick: its share of the face less its own face,
    // as deep as the brick; a quarter more for what is dropped.
    const double jointsPerBrick = (8 * 2.625 - 7.625 * 2.25) * 3.625 / 1728; // ft³
    const double mortar = face * perSquareFoot * jointsPerBrick * 1.25;
    const double bags = std::ceil(mortar / 0.67);

    EXPECT_EQ(shown(dump, "area"), QString("%1 ft²").arg(face, 0, 'f', 1).toStdString());
    EXPECT_EQ(leadingNumber(shown(dump, "bricks")), bricks);
    EXPECT_NEAR(leadingNumber(shown(dump, "mortar")), mortar, 0.006);
    EXPECT_TRUE(shown(dump, "mortar").ends_with(" ft³")) << shown(dump, "mortar");
    EXPECT_EQ(leadingNumber(shown(dump, "bags")), bags);

    EXPECT_EQ(tapedNumber("bricks"), bricks);
    EXPECT_EQ(tapedNumber("bags"), bags);
    EXPECT_NEAR(tapedNumber("mortar"), mortar, 0.006);
    EXPECT_NE(taped("brickSize"), nullptr) << "the brick goes to the tape with the count";
}

TEST_F(MasonryJourney, TheBrickWallInMetres)
{
    // The height switched to metres on its units picker and typed as 1.8 m.
    const QJsonObject dump = journey("30", {"tap:@field:wallHeight", "tap:=m", "key:Delete", "type:1.8", "key:Return"});
    EXPECT_TRUE(shown(dump, "wallHeight").ends_with(" m")) << shown(dump, "wallHeight");
    const double face = 20 * 1.8 / kMetresPerFoot - 21;
    EXPECT_EQ(leadingNumber(shown(dump, "bricks")), std::ceil(face * 144 / (8 * 2.625) * 1.05));
}

// A block wall 30 ft long and 5 ft high: 8 in courses and 16 in blocks.
TEST_F(MasonryJourney, BlockCoursesForAWall)
{
    const QJsonObject dump =
        journey("31", {"tap:@field:wallLength", "type:30'", "key:Tab", "type:5'", "key:Return", "key:Ctrl+T"});
    const double courses = std::ceil(5 * 12 / 8.0);  // 7.5 courses: the eighth stands above
    const double perCourse = std::ceil(30 * 12 / 16.0);
    const double blocks = std::ceil(courses * perCourse * 1.05);
    EXPECT_EQ(leadingNumber(shown(dump, "courses")), courses);
    EXPECT_EQ(leadingNumber(shown(dump, "perCourse")), perCourse);
    EXPECT_EQ(leadingNumber(shown(dump, "blocks")), blocks);
    // Eight courses of 8 in are 64 in: 5 ft 4 in.
    EXPECT_EQ(shown(dump, "builtHeight"), "5’ 4” ft");
    EXPECT_EQ(tapedNumber("blocks"), blocks);
    EXPECT_EQ(tapedNumber("courses"), courses);
}

TEST_F(MasonryJourney, BlockCoursesInMetricBlocks)
{
    // Metric blocks: 0.2 m courses of 0.4 m blocks, along a 12 m wall 2 m
    // high; each field switched on its units picker first, from the last
    // field up (a unit already switched above would be tapped instead).
    const QJsonObject dump = journey(
        "31", {"tap:@field:blockLength", "tap:=m", "key:Delete", "type:0.4", "key:Shift+Tab", "tap:=m",
               "key:Delete", "type:0.2", "key:Shift+Tab", "tap:=m", "key:Delete", "type:2", "key:Shift+Tab", "tap:=m",
               "key:Delete", "type:12", "key:Return"});
    EXPECT_EQ(shown(dump, "wallLength"), "12 m");
    EXPECT_EQ(shown(dump, "wallHeight"), "2 m");
    EXPECT_EQ(shown(dump, "courseHeight"), "0.2 m");
    const double courses = std::ceil(2 / 0.2 - 1e-9);
    const double perCourse = std::ceil(12 / 0.4 - 1e-9);
    EXPECT_EQ(courses, 10);
    EXPECT_EQ(leadingNumber(shown(dump, "courses")), courses);
    EXPECT_EQ(leadingNumber(shown(dump, "perCourse")), perCourse);
    EXPECT_EQ(leadingNumber(shown(dump, "blocks")), std::ceil(courses * perCourse * 1.05));
    // Ten courses of 0.2 m reach the 2 m asked for, and no higher.
    EXPECT_EQ(elementNamed(dump, "field:summary")["value"].toString().contains("above the height"), false);
}

// A 16 × 12 ft patio of 6 × 9 in pavers on 6 in of gravel; the gravel
// then shown in cubic metres.
TEST_F(MasonryJourney, PaversGravelAndSandForAPatio)
{
    const QJsonObject dump = journey(
        "32", {"tap:@field:patioLength", "type:16'", "key:Tab", "type:12'", "key:Return", "tap:@field:paver",
               "tap:=6 × 9 in (150 × 225 mm)", "tap:@field:gravelDepth", "type:6", "key:Return", "key:Ctrl+T",
               "tap:@field:gravel", "tap:=m³", "key:Escape"});
    const double area = 16 * 12;
    const double pavers = std::ceil(area * 144 / (6 * 9) * 1.05);
    const double gravelCubicYards = area * 0.5 / 27;
    const double sandCubicYards = area * (1 / 12.0) / 27;
    EXPECT_EQ(leadingNumber(shown(dump, "pavers")), pavers);
    EXPECT_NEAR(leadingNumber(shown(dump, "gravel")), gravelCubicYards * kCubicMetresPerCubicYard, 0.006);
    EXPECT_TRUE(shown(dump, "gravel").ends_with(" m³")) << shown(dump, "gravel");
    EXPECT_NEAR(leadingNumber(shown(dump, "sand")), sandCubicYards, 0.006);
    EXPECT_EQ(shown(dump, "edging"), "56’ 0” ft");

    EXPECT_EQ(tapedNumber("pavers"), pavers);
    EXPECT_NEAR(tapedNumber("gravel"), gravelCubicYards, 0.006) << "sent before the switch, in cubic yards";
}

} // namespace
} // namespace fb::test
