// The duration keypad: its segments by keypad type, the codes its keys
// send for the chosen component, its keyboard, and its frames.
#include "tests/ui_keys/KeypadFixture.h"
#include "ui/keypads/DateKeypadController.h"
#include "ui/keypads/DurationKeypadController.h"
#include "ui/keypads/SegmentedControl.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include <functional>

namespace fb {
namespace {

using DurationKeypad = test::KeypadFixture;
using Codes = std::vector<std::int64_t>;

// One run of a duration keypad: its type, the keys tapped in order, and every code the field
// receives.
struct TapCase {
    int type;
    std::vector<const char*> keys;
    Codes codes; // the first is sent when the keypad is built
};

TEST_F(DurationKeypad, KeysSendTheirCodePlusTheChosenComponent)
{
    // A digit adds its component's tens: in type 11, 4 after Minutes is 64, and 7 under the first
    // segment is 47.
    const TapCase cases[] = {
        {11, {"key:Minutes", "key:4"}, {704, 706, 64}},
        {11, {"key:7", "key:±", "key:␡"}, {704, 47, 148, -40}},
        {11, {"key:Hours", "key:0", "key:Days", "key:9"}, {704, 705, 50, 704, 49}},
        {12, {"key:2", "key:Minutes", "key:3", "key:␡"}, {705, 52, 706, 63, -60}},
        {13, {"key:1", "key:Months", "key:1", "key:Days", "key:␡"}, {701, 11, 702, 21, 704, -40}},
    };
    for (const TapCase& c : cases) {
        // The field is shared by all cases, so the previous codes are cleared.
        field.codes.clear();
        makeField(c.type, 0);
        build<DurationKeypadController>();
        for (const char* name : c.keys)
            tap(name);
        EXPECT_EQ(field.codes, c.codes) << "type " << c.type << " first key " << c.keys.front();
    }
}

TEST_F(DurationKeypad, SegmentsFollowTheKeypadType)
{
    // Each case gives the type, the keypadMode expected, and the exact segment buttons that must
    // exist.
    const std::tuple<int, int, std::vector<const char*>> cases[] = {
        {11, 1, {"key:Days", "key:Hours", "key:Minutes"}},
        {12, 2, {"key:Hours", "key:Minutes"}},
        {13, 3, {"key:Years", "key:Months", "key:Days"}},
    };
    for (const auto& [type, mode, segments] : cases) {
        makeField(type, 0);
        auto& pad = build<DurationKeypadController>();
        EXPECT_EQ(pad.keypadMode(), mode);
        EXPECT_EQ(pad.segmentControl()->selectedSegmentIndex(), 0);
        for (const char* segment : segments)
            EXPECT_NE(window.findChild<QWidget*>(segment), nullptr) << type << " " << segment;
        // Counting every segment name that matches proves there are no segment buttons beyond the
        // ones listed.
        EXPECT_EQ(window.findChildren<QAbstractButton*>(QRegularExpression("^key:(Years|Months|Days|Hours|Minutes)$"))
                      .size(),
                  qsizetype(segments.size()));
    }
}

// Typed keys are the field's, which reads 1:30 whole; the keypad shows
// the component being typed, and its digit keys go on there.
TEST_F(DurationKeypad, TypedKeysGoToTheFieldAndTheSegmentsFollow)
{
    makeField(12, 0);
    auto& pad = build<DurationKeypadController>();
    // The typed 5 is left for the field.
    typeKey(Qt::Key_5, "5");
    EXPECT_FALSE(lastKeyUsed);
    // Showing the segment for 706 selects index 1 and sends nothing; the 4 tapped after it is sent
    // as 64.
    pad.showSegmentFor(706);
    EXPECT_EQ(pad.segmentControl()->selectedSegmentIndex(), 1);
    tap("key:4");
    pad.startOver();
    EXPECT_EQ(pad.segmentControl()->selectedSegmentIndex(), 0);
    // The first 705 is sent at build and the last by startOver.
    EXPECT_EQ(field.codes, (Codes{705, 64, 705})) << "showing a segment sends nothing; starting over chooses hours";
}

TEST_F(DurationKeypad, KeysFillFourRowsUnderTheControl)
{
    for (const int width : {320, 375, 414, 768, 1024}) {
        makeField(11, 0);
        build<DurationKeypadController>(width, 250);
        // Keys are thirds of the width in 50-point rows below the control's row: 7 starts at row
        // 1, delete ends at row 4 (y 200).
        expectFrame(frameOf("key:7"), QRectF(0, 50, width / 3.0, 50), width);
        expectFrame(frameOf("key:␡"), QRectF(2 * width / 3.0, 200, width / 3.0, 50), width);
        const QRect control = frameOf("key:Days").united(frameOf("key:Minutes"));
        // The control is inset by 0.15 of a quarter width on each side and 7.5 points above and
        // below, so 0.15 + 3.7 + 0.15 quarters fill the width and 7.5 + 35 + 7.5 fill the 50-point
        // row.
        expectFrame(control, QRectF(0.15 * width / 4, 7.5, 3.7 * width / 4, 35), width);
    }
}

// Few fonts have a glyph for "␡"; the pinned one does not, and a key
// showing it would show an empty box.
TEST_F(DurationKeypad, DeleteKeysShowASignTheFontDraws)
{
    // Both the duration and the date keypads have a delete key, so both are checked.
    const std::pair<int, std::function<void()>> cases[] = {
        {11, [this] { build<DurationKeypadController>(); }},
        {15, [this] { build<DateKeypadController>(); }},
    };
    for (const auto& [type, buildKeypad] : cases) {
        makeField(type, 0);
        buildKeypad();
        QAbstractButton* erase = key("key:␡");
        ASSERT_NE(erase, nullptr) << type;
        EXPECT_EQ(erase->accessibleName(), "␡") << "its name stays the key's title";
        const QString shown = erase->text();
        ASSERT_FALSE(shown.isEmpty()) << type;
        // The first code point of the shown text must have a glyph in the key's own font.
        EXPECT_TRUE(QFontMetrics(erase->font()).inFontUcs4(shown.toUcs4().front())) << type << " " << shown.toStdString();
    }
}

} // namespace
} // namespace fb
