// The markup compiler on text: words and spaces, breaks and paragraphs,
// indents, fonts and sizes, lists, headings, rules and links. Base size 15
// with fixed metrics: a character is 7.5 wide, the line height LH is 18, the
// tab unit 52.5.
#include "tests/richtext/LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace fb::test {
namespace {

using Words = std::vector<std::string>;

// Every run of spaces, newlines and tabs, leading and trailing ones included, collapses to one
// space that travels at the front of the next word; a tag between two words adds none, so "big"
// and "world" touch.
TEST(MarkupCompiler, WhiteSpaceBecomesOneSpaceAndTagsJoinWords)
{
    FixedLayout l;
    l.show("  Hello  \n\t<b>big</b>world  ");
    EXPECT_EQ(l.words(), (Words{"Hello", " big", "world"}));
    // "Hello" is 5 × 7.5 = 37.5 wide, and the space belongs to " big", so that token starts right
    // where Hello ends.
    EXPECT_EQ(l.word("big").origin.x, 37.5);
    EXPECT_TRUE(l.word("big").font.bold);
    // " big" is 4 characters, 30 wide: 37.5 + 30 = 67.5.
    EXPECT_EQ(l.word("world").origin.x, 67.5);
    EXPECT_FALSE(l.word("world").font.bold);
}

TEST(MarkupCompiler, UnknownTagsAndLoneBracketsShowAsText)
{
    FixedLayout l;
    // Text that is not a known tag is kept as written: "<xyz>" and "<d" become tokens of their
    // own, with no space added beside them.
    l.show("a<xyz>b c<d <</b>>>e");
    EXPECT_EQ(l.words(), (Words{"a", "<xyz>", "b", " c", "<d", " <</b>", "e"}));
}

TEST(MarkupCompiler, HeightIsTheTopBlockPlusTen)
{
    FixedLayout l;
    // The returned height is the top block's height plus 10: one 18-point line gives 28, and at
    // base size 30 the line is 36 high, giving 46.
    EXPECT_EQ(l.show("word"), 28);
    EXPECT_EQ(l.show(""), 0);
    EXPECT_NE(l.view.topBlock(), nullptr) << "an empty text keeps the previous layout";
    EXPECT_EQ(l.show("a", 30), 46);
}

TEST(MarkupCompiler, WordsWrapAtTheExactViewWidth)
{
    // "aaaaa" is 37.5 and " bbbb" another 37.5, exactly 75: a line that ends on the edge still
    // fits.
    FixedLayout fits(75);
    fits.show("aaaaa bbbb");
    EXPECT_EQ(fits.word("bbbb").origin, (Point{37.5, 0}));

    // One point less and "bbbb" goes to the next line, where it loses its leading space, while "
    // cc" stays on that line with its space.
    FixedLayout wraps(74);
    wraps.show("aaaaa bbbb cc");
    EXPECT_EQ(wraps.words(), (Words{"aaaaa", "bbbb", " cc"}));
    EXPECT_EQ(wraps.word("bbbb").origin, (Point{0, 18}));

    FixedLayout narrow(20);
    // A word wider than the view is not split: "overflowing" keeps its 11 × 7.5 = 82.5 and the
    // next word starts a new line.
    narrow.show("overflowing x");
    EXPECT_EQ(narrow.word("overflowing").size.width, 82.5);
    EXPECT_EQ(narrow.word("x").origin.y, 18);
}

TEST(MarkupCompiler, BreaksAndParagraphsSpaceLines)
{
    struct Case {
        const char* markup;
        double y;
    };
    // The number after the tag is a multiple of the 18-point line: <br> alone is 1 line, <p> alone
    // 1.5 (27), <p.5> 0.5 (9), <br.9> 0.9 (16.2); tag names match regardless of case.
    for (const Case& c : {Case{"a<br>b", 18}, Case{"a<p>b", 27}, Case{"a<p2>b", 36}, Case{"a<p.5>b", 9},
                          Case{"a<br.9>b", 18 - 1.8}, Case{"a<br2>b", 36}, Case{"a<BR>b", 18}}) {
        FixedLayout l;
        l.show(c.markup);
        EXPECT_NEAR(l.word("b").origin.y, c.y, 1e-5) << c.markup;
    }
}

TEST(MarkupCompiler, IndentsTabsAndHangingIndents)
{
    FixedLayout l;
    // The tab unit is 52.5, so <in2> is 105 and <t3> is 157.5.
    l.show("<in2>a<br>b<p>c<in1>d<br>e <t3>f<ti1@x>g hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh");
    EXPECT_EQ(l.word("a").origin.x, 0) << "an indent applies from the next line";
    EXPECT_EQ(l.word("b").origin.x, 105);
    EXPECT_EQ(l.word("c").origin.x, 0) << "<p> resets the indent";
    EXPECT_EQ(l.word("e").origin.x, 52.5);
    EXPECT_EQ(l.word("f").origin.x, 157.5) << "a tab clears the pending space";
    EXPECT_EQ(l.word("x").origin.x, 0);
    EXPECT_EQ(l.word("g").origin.x, 45);
    EXPECT_EQ(l.word("hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh").origin.x, 52.5) << "wrapped lines hang at the indent";
}

TEST(MarkupCompiler, AlignmentTagsStartLinesAndAlign)
{
    FixedLayout l(300);
    // Width 300: " aaaaaaaaaaaaa cc" is 16 characters, 120 wide, centred at (300 − 120) / 2 = 90
    // on a line of its own, and </center> sends "y" to the third line.
    l.show("x<center>aaaaaaaaaaaaa cc</center>y<right>r<full>aaaa bbbbbbb ccccccc ddddddd eeeeeeeee zz");
    EXPECT_EQ(l.word("aaaaaaaaaaaaa").origin, (Point{(300 - 120) / 2.0, 18}));
    EXPECT_EQ(l.word("y").origin, (Point{0, 36}));
    // "r" is 7.5 wide, right-aligned to 300 − 7.5 = 292.5.
    EXPECT_EQ(l.word("r").origin.x, 292.5);
    const TextToken& last = l.word("eeeeeeeee");
    EXPECT_DOUBLE_EQ(last.origin.x + last.size.width, 300) << "a full line reaches the right edge";
    EXPECT_EQ(l.word("zz").origin.x, 0) << "the last line of a paragraph stays left";
}

TEST(MarkupCompiler, FontSizeColourAndBaselineOffsets)
{
    FixedLayout l;
    // Only "#FF0000" is a six-digit colour; "#12345" has five digits, and the last </fs> has no
    // opening tag left.
    l.show("a <fs30@#FF0000>B</fs> c<br><fs18@#12345>d</fs> e</fs>f");
    const TextToken& big = l.word("B");
    EXPECT_EQ(big.font.pointSize, 30);
    EXPECT_EQ(big.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(big.origin.y, 0);
    EXPECT_EQ(l.word("a").origin.y, 15) << "earlier text moves down by (36 - 18) * 5/6";
    EXPECT_EQ(l.word("c").origin.y, 15);
    EXPECT_EQ(l.word("c").color, (Color{0, 0, 0, 1}));
    EXPECT_NEAR(l.word("d").font.pointSize, 18, 1e-5);
    EXPECT_EQ(l.word("d").origin.y, 36);
    EXPECT_NEAR(l.word("e").origin.y, 39, 1e-5) << "smaller text after a size change lines up lower";
    EXPECT_EQ(l.word("d").color, (Color{0, 0, 0, 1})) << "a colour of the wrong length changes nothing";
    EXPECT_EQ(l.word("f").font, TextFont::system(15)) << "an unmatched </fs> restores the standard font";
    EXPECT_EQ(l.lines()[0]->origin().y, 15);
    EXPECT_EQ(l.lines()[0]->size().height, 21);
}

TEST(MarkupCompiler, BoldItalicAndNestedFonts)
{
    FixedLayout l;
    // <b> inside <i> replaces the italic rather than adding to it, and the trailing </b></i> close
    // nothing, so "g" is plain.
    l.show("<i>a<b>b</b>c</i><bi>d</bi><fs20>e<b>f</b></fs></b></i>g");
    EXPECT_EQ(l.word("a").font, TextFont::system(15, false, true));
    EXPECT_EQ(l.word("b").font, TextFont::system(15, true, false));
    EXPECT_EQ(l.word("c").font, TextFont::system(15, false, true));
    EXPECT_EQ(l.word("d").font, TextFont::system(15, true, true));
    EXPECT_TRUE(l.word("f").font.bold && !l.word("f").font.italic);
    EXPECT_NEAR(l.word("f").font.pointSize, 20, 1e-5) << "bold keeps the size";
    EXPECT_EQ(l.word("g").font, TextFont::system(15));
}

TEST(MarkupCompiler, SubscriptAndSuperscriptMoveTheOrigin)
{
    FixedLayout l;
    l.show("H<sub>2</sub>O x<super>2</super>y");
    // word("2") finds the subscript; the superscript is reached by position among the word tokens
    // H, 2, O, " x", 2, y.
    EXPECT_NEAR(l.word("2").origin.y, 7.2, 1e-5);
    // Script text is 0.7 of the size, computed in float: 10.5.
    EXPECT_EQ(l.word("2").font.pointSize, double(float(15 * 0.7)));
    EXPECT_EQ(l.word("O").origin.y, 0);
    const auto& tokens = l.tokens(TokenKind::Word);
    EXPECT_NEAR(tokens[4]->origin.y, -1.8, 1e-5);
    EXPECT_NEAR(tokens[5]->origin.y, 0, 1e-5);
}

TEST(MarkupCompiler, OrderedListsCountPerLevelAndStyle)
{
    FixedLayout l;
    // @dn numbers in decimals and @1 restarts the count; @4 and @26 set the number, shown as "iv."
    // and "(Z)", and the item after (Z) gets the ● bullet. A marker sits one tab in (52.5) and its
    // text at two (105), each level one tab further.
    l.show("<ol1@dn>a<ol1@dn>b<ol1@dn>c<ol1@dn@1>d<ol>e<ol>f<ol2@pr>g<ol2@pr>h<ol1@zz>i<ol1@ds@4>j<ol1@pc@26>k<ol1@pc>m");
    EXPECT_EQ(l.words(), (Words{"1.", "a", "2.", "b", "3.", "c", "1.", "d", "a.", "e", "b.", "f", "(I)", "g", "(II)",
                                "h", "c.", "i", "iv.", "j", "(Z)", "k", "●", "m"}));
    EXPECT_EQ(l.word("1.").origin, (Point{52.5, 0}));
    EXPECT_EQ(l.word("a").origin, (Point{105, 0}));
    EXPECT_EQ(l.word("b").origin, (Point{105, 27})) << "items are half a line apart";
    EXPECT_EQ(l.word("(I)").origin.x, 105);
    EXPECT_EQ(l.word("g").origin.x, 157.5);
}

TEST(MarkupCompiler, BulletsUseTheLevelMarkerInASmallerFont)
{
    FixedLayout l;
    // <li> gives ◆, <li2> ◊, both <li0> and <li7> give ●, and text after @ replaces the marker.
    l.show("<li>a<li2>b<li0>c<li7>d<li1@*>e");
    EXPECT_EQ(l.words(), (Words{"◆", "a", "◊", "b", "●", "c", "●", "d", "*", "e"}));
    const TextToken& marker = l.word("◆");
    // The marker is 0.7 of the 15-point size: 10.5.
    EXPECT_EQ(marker.font.pointSize, 10.5);
    EXPECT_NEAR(marker.origin.y, 4.05, 1e-5) << "the smaller marker sits lower";
    EXPECT_EQ(marker.origin.x, 52.5);
    EXPECT_EQ(l.word("a").origin, (Point{105, 0}));
    EXPECT_EQ(l.word("b").origin.x, 157.5);
}

TEST(MarkupCompiler, NumberedHeadingsResetDeeperLevels)
{
    FixedLayout l;
    // Each <nN> counts at its level and restarts the deeper levels: D is the second level-0
    // heading, so E starts again at 1; @7 sets the number, and level 9 shows -1.
    l.show("<n0>A<n1>B<n1>C<n0>D<n1>E<n2@7>F<n9>G");
    EXPECT_EQ(l.words(), (Words{"1.", "A", "1.", "B", "2.", "C", "2.", "D", "1.", "E", "7.", "F", "-1.", "G"}));
    // Heading text is at 52.5 for level 0 and 105 for level 1, and the first heading sits half a
    // line (9) down.
    EXPECT_EQ(l.word("A").origin, (Point{52.5, 9}));
    EXPECT_EQ(l.word("B").origin, (Point{105, 36}));
}

TEST(MarkupCompiler, RulesSpanTheBlock)
{
    FixedLayout l;
    l.show("a<hr>b<hr0>c<hr3@#FF0000>");
    const auto rules = l.tokens(TokenKind::Rectangle);
    ASSERT_EQ(rules.size(), 3u);
    // After line "a" (0 to 18) the rule starts 4.5 lower at 22.5, is 1.5 high, spans the whole 320
    // wide block and is filled black with no stroke colour.
    EXPECT_EQ(rules[0]->rect(), (Rect{{0, 22.5}, {320, 1.5}}));
    EXPECT_EQ(rules[0]->fillColor, (Color{0, 0, 0, 1}));
    EXPECT_FALSE(rules[0]->color.has_value());
    // "b" starts another 4.5 below the rule: 22.5 + 1.5 + 4.5 = 28.5.
    EXPECT_EQ(l.word("b").origin.y, 28.5);
    // <hr0> gets the same 1.5 as <hr>, while <hr3> is 3 high.
    EXPECT_EQ(rules[1]->size.height, 1.5);
    EXPECT_EQ(rules[2]->size.height, 3);
    EXPECT_EQ(rules[2]->fillColor, (Color{1, 0, 0, 1}));
}

TEST(MarkupCompiler, LinksMakeOneAreaPerLine)
{
    // In 150 points " this page and" (14 characters, 105) fits after "see" (22.5); " more" would
    // reach 165, so it wraps and the link gets a second area, "more" 30 wide.
    FixedLayout l(150);
    l.show("see <a@topic:12>this page and more</a> now");
    const auto links = l.tokens(TokenKind::Link);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->string, "topic:12");
    EXPECT_EQ(links[0]->rect(), (Rect{{22.5, 0}, {105, 18}}));
    EXPECT_EQ(links[1]->rect(), (Rect{{0, 18}, {30, 18}}));
    EXPECT_EQ(l.word("more").color, l.view.linkColor());
    EXPECT_EQ(l.word("more").link, "topic:12");
    EXPECT_EQ(l.word("now").color, (Color{0, 0, 0, 1}));
}

TEST(MarkupCompiler, ColourStrings)
{
    // Each pair of hex digits is divided by 255: 0x33 = 51 gives 0.2, 0x66 = 102 gives 0.4; alpha
    // is 1.
    EXPECT_EQ(RichTextPreview::convertColorString("#336600"), (Color{0.2f, 0.4f, 0, 1}));
    EXPECT_EQ(RichTextPreview::convertColorString("#ffffff"), (Color{1, 1, 1, 1}));
    // Three-digit shorthand and the empty string give no colour.
    EXPECT_FALSE(RichTextPreview::convertColorString("#fff"));
    EXPECT_FALSE(RichTextPreview::convertColorString(""));
}

} // namespace
} // namespace fb::test
