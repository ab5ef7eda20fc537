// The named rectangles of field rows: which of the three inactive layouts a
// label gets, and how the active form uses wide and short areas.
#include "tests/ui_topic/TopicScreenFixture.h"
#include "ui/base/FittingLabel.h"
#include "ui/topic/FieldFonts.h"
#include "ui/topic/FieldRects.h"

#include <gtest/gtest.h>

namespace fb::test {
namespace {

struct FieldRectsTest : ::testing::Test {
    void SetUp() override
    {
        FieldFonts::setTextSizes(15, 15);
        FieldFonts::resetFontFactor(1.0);
    }

    // The room a label has beside the value at width W.
    static double labelRoom(double width)
    {
        const FieldRects r = controlRectsWithWidth(width, "");
        return r.numeric.x() - FieldFonts::spacing() - FieldFonts::leftBorder();
    }

    // The shortest run of "m"s wider than the given width.
    static std::string labelWiderThan(double width)
    {
        std::string label = "m";
        while (FieldFonts::labelSizeWithString(label).width() <= width)
            label += "m";
        return label;
    }
};

TEST_F(FieldRectsTest, LabelsChooseBetweenTwoLinesWrappingAndStacked)
{
    const double lH = FieldFonts::labelSize().height();
    const double room = labelRoom(375);
    ASSERT_GE(room, FieldFonts::labelSize().width()) << "a phone row has room for twelve characters";

    const FieldRects shortLabel = controlRectsWithWidth(375, "Width");
    EXPECT_DOUBLE_EQ(shortLabel.fieldControl.height(), 2 * lH);
    EXPECT_DOUBLE_EQ(shortLabel.label.height(), lH);
    EXPECT_DOUBLE_EQ(shortLabel.label.width(), room);

    const FieldRects wrapping = controlRectsWithWidth(375, labelWiderThan(room));
    EXPECT_DOUBLE_EQ(wrapping.fieldControl.height(), 2.5 * lH);
    EXPECT_EQ(wrapping.label, QRectF(FieldFonts::leftBorder(), 0, room, 2.5 * lH));

    // Too narrow for twelve label characters beside the value: the label
    // goes above and the value spans the inner width.
    const double narrow = 150;
    ASSERT_LT(labelRoom(narrow), FieldFonts::labelSize().width());
    const FieldRects stacked = controlRectsWithWidth(narrow, "Width");
    const double inner = narrow - FieldFonts::leftBorder() - FieldFonts::rightBorder();
    EXPECT_DOUBLE_EQ(stacked.fieldControl.height(), 3 * lH);
    EXPECT_DOUBLE_EQ(stacked.value.width(), inner);
    EXPECT_LT(stacked.label.y(), stacked.numeric.y());
}

TEST_F(FieldRectsTest, LongLabelsWrapAndTheRowGrowsInsteadOfCuttingThem)
{
    const double lH = FieldFonts::labelSize().height();
    const std::string label = "Highest riser your code allows";
    // Stacked: the label wraps over the inner width, above the value.
    const double narrow = 150;
    const double inner = narrow - FieldFonts::leftBorder() - FieldFonts::rightBorder();
    ASSERT_GT(FieldFonts::labelSizeWithString(label).width(), inner);
    const int lines = FieldFonts::labelLinesInWidth(label, inner);
    ASSERT_GE(lines, 2);
    const FieldRects stacked = controlRectsWithWidth(narrow, label);
    EXPECT_LE(stacked.label.width(), inner);
    EXPECT_DOUBLE_EQ(stacked.label.height(), lines * lH);
    EXPECT_DOUBLE_EQ(stacked.fieldControl.height(), (2 + lines) * lH);
    EXPECT_LE(stacked.label.bottom(), stacked.numeric.center().y()) << "the label ends above the value";
    EXPECT_GE(stacked.label.y(), 0);

    // Beside the value: a label of three lines gets a row three and a half lines high.
    const double room = labelRoom(375);
    std::string words = "Words";
    while (FieldFonts::labelLinesInWidth(words, room) < 3)
        words += " words";
    const FieldRects beside = controlRectsWithWidth(375, words);
    EXPECT_DOUBLE_EQ(beside.fieldControl.height(), 3.5 * lH);
    EXPECT_DOUBLE_EQ(beside.label.height(), 3.5 * lH);
}

TEST_F(FieldRectsTest, AValueTooWideEvenShrunkWrapsAndTheRowGrows)
{
    const QFont font = FieldFonts::numericFont();
    const double vH = FieldFonts::numericSize().height();
    const auto words = [&](double width, double scale) {
        std::string text = "Words";
        while (FittingLabel::fitsInWidth(QString::fromStdString(text), font, width, scale))
            text += " words";
        return text;
    };
    // Beside the label on a phone, stacked under it on a narrow row; a
    // centred text and a number with its units.
    for (const double width : {375.0, 150.0}) {
        for (const bool centred : {true, false}) {
            SCOPED_TRACE(std::to_string(width) + (centred ? " centred" : " numeric"));
            const FieldRects single = controlRectsWithWidth(width, "Code check", {"1", centred, 0.5});
            const double room = (centred ? single.value : single.numeric).width();

            // Too wide at full size but not at half: shrunk on one line.
            const std::string shrinks = words(room, 1);
            ASSERT_TRUE(FittingLabel::fitsInWidth(QString::fromStdString(shrinks), font, room, 0.5));
            const FieldRects shrunk = controlRectsWithWidth(width, "Code check", {shrinks, centred, 0.5});
            EXPECT_DOUBLE_EQ(shrunk.fieldControl.height(), single.fieldControl.height());
            EXPECT_DOUBLE_EQ((centred ? shrunk.value : shrunk.numeric).height(), vH);

            // Too wide even at half its size, words or a long number: it
            // wraps at full size onto three lines or more, and the row
            // grows by the lines it adds.
            for (const std::string& value : {words(room, 0.5), std::string(60, '8')}) {
                const FieldRects wrapped = controlRectsWithWidth(width, "Code check", {value, centred, 0.5});
                const QRectF box = centred ? wrapped.value : wrapped.numeric;
                EXPECT_DOUBLE_EQ(box.width(), room);
                EXPECT_GE(box.height(), 3 * vH - 1);
                EXPECT_NEAR(wrapped.fieldControl.height() - single.fieldControl.height(), box.height() - vH, 1e-9);
                EXPECT_TRUE(wrapped.fieldControl.contains(box));
                EXPECT_GE(wrapped.label.y(), 0);
                EXPECT_LT(wrapped.label.y(), box.y() + vH) << "the label is level with the first line or above it";
                // The units sit beside the value's last line.
                EXPECT_GT(wrapped.units.y(), box.bottom() - vH);
                EXPECT_LE(wrapped.units.bottom(), box.bottom() + 1);
            }
        }
    }
}

TEST_F(FieldRectsTest, WideRowsSplitTheValueAndUnitsEvenly)
{
    const FieldRects phone = controlRectsWithWidth(375, "Width");
    EXPECT_DOUBLE_EQ(phone.numeric.width(), FieldFonts::numericSize().width());
    const FieldRects desk = controlRectsWithWidth(1024, "Width");
    EXPECT_DOUBLE_EQ(desk.units.width(), 2 * FieldFonts::unitsSize().width());
    EXPECT_GT(desk.numeric.width(), FieldFonts::numericSize().width());
    EXPECT_NEAR(desk.units.right(), 1024 - FieldFonts::rightBorder(), 1e-9);
}

TEST_F(FieldRectsTest, ActiveRowsCentreOnWideAreasAndFitShortOnes)
{
    const double uaW = FieldFonts::unitsActiveSize().width();
    const FieldRects wide = activeControlRectsWithWidth(1024, 700);
    const double left = wide.label.x();
    const double right = 1024 - wide.units.right();
    EXPECT_NEAR(left, right, 1e-9) << "margins grow symmetrically";
    const double spare = (1024 - uaW - 1.5 * FieldFonts::spacing() - FieldFonts::numericActiveSize().width()
                          - FieldFonts::clearSize().width()) / 2;
    ASSERT_GT(spare, uaW);
    EXPECT_NEAR(left, 0.75 * spare, 1e-9) << "and are cut to three quarters past the units width";

    // Without room to spare the borders stay.
    const FieldRects phone = activeControlRectsWithWidth(280, 700);
    EXPECT_DOUBLE_EQ(phone.label.x(), FieldFonts::leftBorder());
    EXPECT_FLOAT_EQ(phone.keypad.height(), float(7 * FieldFonts::numericActiveSize().height()));

    const FieldRects shortArea = activeControlRectsWithWidth(375, 200);
    EXPECT_FLOAT_EQ(shortArea.keypad.height(), float(200 - shortArea.fieldControl.height()));
    EXPECT_DOUBLE_EQ(shortArea.keypad.y(), shortArea.fieldControl.height());
}

TEST_F(FieldRectsTest, SeparatorsAreOnePointOnScreensOfScaleOne)
{
    ASSERT_LE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.1);
    EXPECT_DOUBLE_EQ(FieldFonts::separatorThickness(), 1.0);
    EXPECT_DOUBLE_EQ(controlRectsWithWidth(375, "").separator.height(), 1.0);
}

} // namespace
} // namespace fb::test
