// From accelerometer samples to the text an angle field takes: the signs of
// the device's axes, the interface orientation, the smoothing, the field's
// units and the look of a reading at level.
#include "ui/tools/AngleReading.h"

#include "tests/ui_angle/AngleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace fb::test {
namespace {

// Used both as the bound of the angle range checked below and to build radian inputs for the unit
// cases.
constexpr double pi = std::numbers::pi;

// Holds the device still long enough for the smoothing to settle.
double settledAngle(const Acceleration& sample, InterfaceOrientation orientation)
{
    // A fresh filter each call, so no smoothing carries over from one case to the next.
    TiltFilter filter;
    // With each sample moving the reading a twentieth of the way (tested below), whatever the
    // start, 400 identical samples leave about 0.95^400 ≈ 1.2e-9 of it, far below the two decimals
    // of the text.
    for (int i = 0; i < 400; ++i)
        filter.add(sample);
    // The orientation is applied only when the angle is read, not when samples are added.
    return filter.angle(orientation);
}

struct SampleCase {
    const char* what;
    Acceleration sample;
    InterfaceOrientation orientation;
    const char* degrees;
};

class AngleFromSample : public AngleFixture, public testing::WithParamInterface<SampleCase> {};

TEST_P(AngleFromSample, ReadsInDegrees)
{
    // The angle must lie in (−π, π]; the 1e-12 slack lets a value rounded to just below −π pass.
    // In Portrait the angle is atan2(y, x), and the text shows it negated in degrees: {0, −1, 0}
    // gives −π/2, shown as "90.00".
    const SampleCase& c = GetParam();
    const double angle = settledAngle(c.sample, c.orientation);
    EXPECT_GT(angle, -pi - 1e-12);
    EXPECT_LE(angle, pi);
    EXPECT_EQ(angleText(angle, &family, unit("deg")), c.degrees);
}

using O = InterfaceOrientation;
// Left side down gives atan2(0.001, −1) = π − 0.001, shown as −179.94. In LandscapeRight that
// reading wraps to about −0.001 rad, shown as "0.06". 2e-5 rad is 0.001°, so the "a hair" cases
// round to zero, and the text carries no minus sign.
INSTANTIATE_TEST_SUITE_P(
    Samples, AngleFromSample,
    testing::Values(SampleCase{"upright", {0, -1, 0}, O::Portrait, "90.00"},
                    SampleCase{"upright, z ignored", {0, -0.8, -0.6}, O::Portrait, "90.00"},
                    SampleCase{"right side down", {1, 0, 0}, O::Portrait, "0.00"},
                    SampleCase{"left side down", {-1, 0.001, 0}, O::Portrait, "-179.94"},
                    SampleCase{"leaning back 45 degrees to the right", {0.5, -0.5, -0.7}, O::Portrait, "45.00"},
                    SampleCase{"leaning to the left", {-0.5, -0.5, -0.7}, O::Portrait, "135.00"},
                    SampleCase{"standing on its head", {0, 1, 0}, O::Portrait, "-90.00"},
                    SampleCase{"upright, interface upside down", {0, -1, 0}, O::PortraitUpsideDown, "-90.00"},
                    SampleCase{"upright, landscape right", {0, -1, 0}, O::LandscapeRight, "-90.00"},
                    SampleCase{"upright, landscape left", {0, -1, 0}, O::LandscapeLeft, "90.00"},
                    SampleCase{"turned past pi wraps", {-1, 0.001, 0}, O::LandscapeRight, "0.06"},
                    SampleCase{"a hair below level has no sign", {1, 0.00002, 0}, O::Portrait, "0.00"},
                    SampleCase{"a hair above level", {1, -0.00002, 0}, O::Portrait, "0.00"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and '_', so "upright, z ignored" becomes
        // "upright__z_ignored"; the cast keeps isalnum defined for bytes above 127.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(TiltFilter, EachSampleMovesTheReadingATwentiethOfTheWay)
{
    TiltFilter filter;
    for (int i = 0; i < 400; ++i)
        filter.add({1, 0, 0});
    // From (1, 0) the turn adds a twentieth of (0, −1): x = 0.95 · 1, y = 0.05 · −1.
    filter.add({0, -1, 0});
    // x = 0.95, y = -0.05 after the turn.
    EXPECT_NEAR(filter.angle(InterfaceOrientation::Portrait), std::atan2(-0.05, 0.95), 1e-9);
    // From rest, one sample already points the right way.
    TiltFilter fresh;
    fresh.add({0, -1, 0});
    EXPECT_NEAR(fresh.angle(InterfaceOrientation::Portrait), -pi / 2, 1e-12);
}

struct UnitCase {
    const char* units;
    double radians;
    const char* text;
};

class AngleInUnits : public AngleFixture, public testing::WithParamInterface<UnitCase> {};

// The angle family's base unit is the radian, so nothing can pass for
// degrees without converting.
TEST_P(AngleInUnits, ConvertsFromDegrees)
{
    const UnitCase& c = GetParam();
    // Text is the negated angle in the chosen unit: −π/2 is 100 gon, and π/4 (45°) is −50 gon.
    // 0.001 rad and 1e-5 rad (0.0006 gon) both round to "0.00".
    EXPECT_EQ(angleText(c.radians, &family, unit(c.units)), c.text);
}

// Units repeat ("gon" three times), so the index keeps the test names unique.
INSTANTIATE_TEST_SUITE_P(Units, AngleInUnits,
                         testing::Values(UnitCase{"deg", -pi / 2, "90.00"}, UnitCase{"rad", -pi / 2, "1.57"},
                                         UnitCase{"gon", -pi / 2, "100.00"}, UnitCase{"gon", pi / 4, "-50.00"},
                                         UnitCase{"rad", 0.001, "0.00"}, UnitCase{"gon", 1e-5, "0.00"}),
                         [](const auto& info) { return std::string(info.param.units) + std::to_string(info.index); });

TEST_F(AngleFixture, WithoutADegreeUnitRadiansByLabelElseDegrees)
{
    // A unit type from the fixture's library with no degree unit. Its unit "1" gives radian text
    // (π/2 ≈ 1.57), and its unit "2" gives degrees. With neither a family nor a unit, the text
    // also falls back to degrees.
    const UnitType bare("8", library.get());
    EXPECT_EQ(angleText(-pi / 2, &bare, bare.unitsForUnitsId("1")), "1.57");
    EXPECT_EQ(angleText(-pi / 2, &bare, bare.unitsForUnitsId("2")), "90.00");
    EXPECT_EQ(angleText(-pi / 2, nullptr, nullptr), "90.00");
}

TEST(LiesFlat, BelowAFifthOfGravityInThePlaneOfTheScreen)
{
    struct Case {
        Acceleration sample;
        bool flat;
    };
    // The limit is on the x-y magnitude and is strict. (0.1, 0.1) is √0.02 ≈ 0.141 and lies flat,
    // and (0.15, 0.15) is ≈ 0.212 and does not. y = −0.19 is flat, while −0.2, exactly a fifth, is
    // not.
    for (const Case& c : {Case{{0, 0, -1}, true}, Case{{0.1, 0.1, -0.98}, true}, Case{{0, -0.19, -0.98}, true},
                          Case{{0.15, 0.15, -0.97}, false}, Case{{0, -0.2, -0.98}, false},
                          Case{{0, -1, 0}, false}})
        EXPECT_EQ(liesFlat(c.sample), c.flat) << c.sample.x << " " << c.sample.y;
}

} // namespace
} // namespace fb::test
