// Lines and blocks on their own: fitting, alignment, links, heights.
#include "core/richtext/FixedMetrics.h"
#include "core/richtext/TextBlock.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

const TextFont kFont = TextFont::system(10); // 5 points a character, lines 12 high

TextLine makeLine(double maxWidth, int alignment = AlignLeft)
{
    // Static, so the pointer the returned line keeps stays valid after this function returns;
    // every test line starts at (10, 20).
    static FixedMetrics metrics;
    return TextLine(&metrics, {10, 20}, {0, 0}, maxWidth, kFont, Color{}, alignment);
}

TEST(TextLine, WordFitsUpToTheExactRemainingWidth)
{
    TextLine exact = makeLine(100);
    EXPECT_TRUE(exact.drawWord("aaaaaaaaa", true)); // 45
    EXPECT_TRUE(exact.drawWord("bbbbbbbbbb", false)); // " bbbbbbbbbb" = 55, total 100
    EXPECT_EQ(exact.size().width, 100);

    TextLine over = makeLine(99);
    EXPECT_TRUE(over.drawWord("aaaaaaaaa", true));
    EXPECT_FALSE(over.drawWord("bbbbbbbbbb", false));
    EXPECT_EQ(over.tokens().size(), 1u);
    EXPECT_EQ(over.size().width, 45);
    // The first word left a space pending; the refused word neither places that space nor clears
    // it.
    EXPECT_TRUE(over.pendingSpace()) << "a refused word changes nothing";

    TextLine empty = makeLine(10);
    // A line with nothing on it takes any word, here 19 characters = 95 points on a 10-point line,
    // since otherwise the word could never be placed.
    EXPECT_TRUE(empty.drawWord("wider-than-the-line", false));
    EXPECT_EQ(empty.tokens()[0].origin, (Point{10, 20}));
    EXPECT_EQ(empty.tokens()[0].size, (Size{95, 12}));
}

TEST(TextLine, JustifiedLineSpreadsTheGapOnlyWhenFilledBeyondThreeQuarters)
{
    // Five words: 4 + 4×(1+7) = 36 characters = 180 of 225 points (80 %).
    TextLine full = makeLine(225, AlignJustified);
    for (const char* w : {"aaaa", "bbbbbbb", "ccccccc", "ddddddd", "eeeeeee"})
        full.drawWord(w, true);
    full.finishAlignment();
    const auto& t = full.tokens();
    ASSERT_EQ(t.size(), 5u);
    // The 45 spare points are shared among the 4 gaps, 11.25 each; the second token starts after
    // the 20-point first word, and the last one ends exactly at the right edge.
    EXPECT_DOUBLE_EQ(t[1].origin.x, 10 + 20 + 11.25);
    EXPECT_DOUBLE_EQ(t[4].origin.x + t[4].size.width, 10 + 225);

    // 180 of 257.14 points is 70 %, below three quarters, so the words stay where they were: the
    // last one starts at 20 + 3 × 40 = 140.
    TextLine seventy = makeLine(180.0 / 0.7, AlignJustified);
    for (const char* w : {"aaaa", "bbbbbbb", "ccccccc", "ddddddd", "eeeeeee"})
        seventy.drawWord(w, true);
    seventy.finishAlignment();
    EXPECT_DOUBLE_EQ(seventy.tokens()[4].origin.x, 10 + 140);
}

TEST(TextLine, AlignmentMovesTokensOnce)
{
    TextLine centred = makeLine(300, AlignCenter);
    centred.drawWord("aaaaaaaaaaaaaaaaaaaa", false); // 100 wide
    centred.finishAlignment();
    // The second call must not move the token again: 10 + (300 − 100) / 2 = 110, and for right
    // alignment 10 + 300 − 100 = 210.
    centred.finishAlignment();
    EXPECT_EQ(centred.tokens()[0].origin.x, 110);
    EXPECT_EQ(centred.size().width, 100) << "the cursor stays";

    TextLine right = makeLine(300, AlignRight);
    right.drawWord("aaaaaaaaaaaaaaaaaaaa", false);
    right.finishAlignment();
    EXPECT_EQ(right.tokens()[0].origin.x, 210);
}

TEST(TextLine, EmptyLineTakesTheHeightOfASpace)
{
    TextLine line = makeLine(300);
    // Even after shiftTo, a line with no tokens finishes 0 wide and 12 high, the height of one
    // line of kFont.
    line.shiftTo(40);
    line.finishAlignment();
    EXPECT_EQ(line.size(), (Size{0, 12}));
    EXPECT_TRUE(line.isNewLine());
}

TEST(TextLine, LinkAreaCoversTheWordsPlacedWhileOpen)
{
    TextLine line = makeLine(300);
    line.drawWord("see", true);
    line.startLink("topic:7", Color{0, 0, 1, 1});
    line.drawWord("this", true);
    line.drawWord("page", true);
    line.endLink();
    line.drawWord("now", false);
    const auto& t = line.tokens();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(t[3].command, TokenKind::Link);
    EXPECT_EQ(t[3].string, "topic:7");
    // "see" plus its pending space takes 15 points, so the link starts at 10 + 15 = 25 and covers
    // " this" and " page", 25 points each; the link token is added at endLink, after the words.
    EXPECT_EQ(t[3].rect(), (Rect{{25, 20}, {50, 12}}));
    EXPECT_EQ(t[4].color, (Color{}));
}

TEST(TextLine, PendingSpaceWidensTheCursorBeforeAnImageEvenWhenRefused)
{
    TextLine line = makeLine(60);
    const RichImage image{"pic.png", {30, 30}};
    line.drawWord("aaaaaa", true);
    // "aaaaaa" is 30 points and the pending space 5 more; a 30-point image would need 65 on a
    // 60-point line and is refused, yet the space has been taken.
    EXPECT_FALSE(line.drawImage(&image, {30, 30}, 1, 0));
    EXPECT_EQ(line.size().width, 35);
    EXPECT_TRUE(line.drawImage(&image, {0, 30}, 1, 0));
    EXPECT_TRUE(line.drawImage(&image, {30, 30}, 0, 0));
    EXPECT_EQ(line.tokens().size(), 1u) << "zero sizes and alpha place nothing";
}

TEST(TextBlock, BoundedBlockRefusesLinesOnceItsLastLineReachesBelow)
{
    FixedMetrics metrics;
    // The block is 100 high: after a 105-high first line no line may follow, and after a 95-high
    // one another still fits.
    for (const auto& [lineHeight, accepts] : {std::pair{105.0, false}, std::pair{95.0, true}}) {
        TextBlock block(&metrics, nullptr, {0, 0}, {200, 100});
        ASSERT_TRUE(block.newLine(nullptr, 0, lineHeight));
        EXPECT_EQ(block.newLine(nullptr, 0, 0), accepts) << lineHeight;
    }
}

TEST(TextBlock, ChangeHeightMovesChildrenByVerticalAlignment)
{
    FixedMetrics metrics;
    // Height -1 leaves the block unbounded until finish sets it to the 40 points of its content;
    // growing it to 60 moves the lines by half the extra 20 for code 6, all of it for 7, and none
    // for 5.
    for (const auto& [code, dy] : {std::pair{6, 10.0}, std::pair{7, 20.0}, std::pair{5, 0.0}}) {
        TextBlock block(&metrics, nullptr, {0, 0}, {200, -1});
        block.newLine(nullptr, 0, 40);
        block.finish();
        EXPECT_EQ(block.size().height, 40);
        block.changeHeight(60, code);
        EXPECT_EQ(block.currentLine()->origin().y, dy) << code;
    }
}

TEST(TextBlock, NewLineInheritsStyleFromTheLineAboveAndStacks)
{
    FixedMetrics metrics;
    TextBlock block(&metrics, nullptr, {5, 7}, {200, -1});
    block.newLine(nullptr, 0, 0);
    EXPECT_EQ(block.currentLine()->font(), TextFont::system(kBodyFontSize));
    block.currentLine()->changeAlignment(AlignRight);
    block.currentLine()->drawWord("x", false);
    // The second line is one body-size line height below the first, inherits its right alignment,
    // and starts with its cursor at the 30 passed here.
    block.newLine(nullptr, 30, 0);
    const TextLine* second = block.currentLine();
    EXPECT_DOUBLE_EQ(second->origin().y, 7 + 1.2 * kBodyFontSize);
    EXPECT_EQ(second->alignment(), AlignRight);
    EXPECT_EQ(second->size().width, 30);
    // Opening a new block finishes the open second line as an empty line, which adds one more line
    // height to the last text position.
    block.newBlock({5, 100}, {50, -1});
    EXPECT_EQ(block.currentLine(), nullptr);
    EXPECT_DOUBLE_EQ(block.lastTextY(), 7 + 1.2 * kBodyFontSize + 1.2 * kBodyFontSize)
        << "the line left behind was finished as an empty line";
}

} // namespace
} // namespace fb
