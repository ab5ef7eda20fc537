// Drawing the layout: token drawing, PDF pagination with page numbers,
// search highlighting and the views of the interactive mode.
#include "tests/richtext/LayoutTestSupport.h"
#include "tests/richtext/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fb::test {
namespace {

// Keeps the calls of one kind, in drawing order.
std::vector<DrawCall> only(const std::vector<DrawCall>& calls, const std::string& op)
{
    std::vector<DrawCall> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out), [&](auto& c) { return c.op == op; });
    return out;
}

// count lines "line0", "line1", … each ended by <br>, one 18-point line apiece.
std::string lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line" + std::to_string(i) + "<br>";
    return text;
}

TEST(Output, BordersAreFilledInsideAndStrokedOnTheEdge)
{
    FixedLayout l(300);
    l.show("<table@#FFFFFF@#000000@2><tr><td@300>a</td></tr></table>");
    std::vector<DrawCall> calls;
    RecordingCanvas canvas(calls);
    l.drawAll(canvas);
    ASSERT_GE(calls.size(), 3u);
    const Rect outer = l.tokens(TokenKind::Rectangle)[0]->rect();
    EXPECT_EQ(calls[0].op, "fill");
    // The fill is inset by half the 2-point border, 1 on each side, so the stroke covers its edge.
    EXPECT_EQ(calls[0].rect, (Rect{{outer.origin.x + 1, outer.origin.y + 1}, {outer.size.width - 2, outer.size.height - 2}}));
    EXPECT_EQ(calls[1].op, "stroke");
    EXPECT_EQ(calls[1].rect, outer);
    EXPECT_EQ(calls[1].lineWidth, 2);
    EXPECT_EQ(calls[2].op, "text") << "the background is drawn under the text";
}

TEST(Output, PdfBreaksPagesAndNumbersThem)
{
    RecordingPdfWriter pdf;
    RichTextServices services;
    services.pdfWriter = &pdf;
    FixedLayout l(200, services);
    // With 50 margins the page is 200 + 100 by 90 + 100, and text may reach 190 − 50 = 140: five
    // 18-point lines from 50 end at 140, so 12 lines take three pages of 5, 5 and 2.
    l.view.setFrame({{0, 0}, {200, 90}}); // pages 300 × 190, text down to 140
    l.show(lines(12), 15, StaticMode);
    l.view.drawPDF("out.pdf", {50, 50});
    ASSERT_EQ(pdf.paths, (std::vector<std::string>{"out.pdf"}));

    const auto pages = only(pdf.calls, "page");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].rect.size, (Size{300, 190}));
    EXPECT_EQ(l.view.pageNumber(), 3);

    // The page number first, then the lines: five on a page, the fifth ending exactly at 140.
    std::vector<std::pair<std::string, Point>> texts;
    for (const auto& c : only(pdf.calls, "text"))
        texts.emplace_back(c.text, c.rect.origin);
    ASSERT_EQ(texts.size(), 15u);
    // "1" is 7.5 wide, centred at (300 − 7.5) / 2 = 146.25 on the lower edge of the text area; 12
    // lines and 3 numbers make the 15 texts.
    EXPECT_EQ(texts[0], (std::pair<std::string, Point>{"1", {146.25, 140}}));
    EXPECT_EQ(texts[1], (std::pair<std::string, Point>{"line0", {50, 50}}));
    EXPECT_EQ(texts[5], (std::pair<std::string, Point>{"line4", {50, 122}}));
    EXPECT_EQ(texts[6].first, "2");
    EXPECT_EQ(texts[7], (std::pair<std::string, Point>{"line5", {50, 50}}));
    EXPECT_EQ(texts[12].first, "3");
    // line11 is the second line of page 3: 50 + 18.
    EXPECT_EQ(texts[14], (std::pair<std::string, Point>{"line11", {50, 68}}));
}

TEST(Output, NoLayoutNoPdf)
{
    RecordingPdfWriter pdf;
    RichTextServices services;
    services.pdfWriter = &pdf;
    FixedLayout l(200, services);
    // Nothing was shown, so drawPDF opens no file.
    l.view.drawPDF("out.pdf", {50, 50});
    EXPECT_TRUE(pdf.paths.empty());
}

TEST(Output, TallTableCellMovesToTheNextPageWhole)
{
    RecordingPdfWriter pdf;
    RichTextServices services;
    services.pdfWriter = &pdf;
    FixedLayout l(200, services);
    l.view.setFrame({{0, 0}, {200, 90}});
    l.show("a<br>b<br>c<table><tr><td@300>x<br>y</td></tr></table>", 15, StaticMode);
    l.view.drawPDF("out.pdf", {50, 50});
    const auto fills = only(pdf.calls, "fill");
    // The cell is not split across pages, so its background is one fill.
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect.origin.y, 50.5) << "the cell background starts the second page";
    EXPECT_EQ(only(pdf.calls, "page").size(), 2u);
}

TEST(Output, SearchHighlightsWordsSharingAStem)
{
    FixedLayout l(600);
    l.show("Measuring is easy: Measure the tape, then tapes. Mess");
    // Terms are split at white space, lowercased and cut to a stem; "Mess" shares neither stem.
    l.view.processSearchTerm("Measuring  Tapes");
    EXPECT_EQ(*l.view.searchTerms(), (std::vector<std::string>{"measur", "tape"}));
    std::vector<DrawCall> calls;
    RecordingCanvas canvas(calls);
    l.drawAll(canvas);
    std::vector<std::string> highlighted;
    // A highlight is a yellow fill drawn just before the word, so the next call names the word.
    for (std::size_t i = 0; i + 1 < calls.size(); ++i)
        if (calls[i].op == "fill" && calls[i].color == Color{1, 1, 0, 1})
            highlighted.push_back(calls[i + 1].text);
    // The highlighted text includes the token's leading space and punctuation.
    EXPECT_EQ(highlighted, (std::vector<std::string>{"Measuring", " Measure", " tape,", " tapes."}));

    l.view.processSearchTerm("");
    EXPECT_FALSE(l.view.searchTerms().has_value());
    EXPECT_FALSE(l.view.highlightWord("tape"));
}

TEST(Output, DrawsOnlyTheRowsThatReachTheDirtyRect)
{
    FixedLayout l(200);
    l.show(lines(100)); // lines 18 points high
    std::vector<DrawCall> calls;
    RecordingCanvas canvas(calls);
    // Rows are 18 high: the rect from 901 to 935 touches only rows 50 (900 to 918) and 51 (918 to
    // 936).
    l.view.drawRect(canvas, {{0, 18 * 50 + 1}, {200, 18 * 2 - 2}});
    std::vector<std::string> texts;
    for (const auto& c : only(calls, "text"))
        texts.push_back(c.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"line50", "line51"}));

    calls.clear();
    // A zero-height rect at 1782, the boundary between line98 and line99.
    l.view.drawRect(canvas, {{0, 18 * 99}, {200, 0}});
    ASSERT_EQ(only(calls, "text").size(), 2u) << "edges touch: the rows on both sides are drawn";
}

TEST(Output, InteractiveModeMakesLinkButtonsAndFollowsThem)
{
    std::vector<std::string> followed;
    RichTextServices services;
    services.goToLink = [&](const std::string& link) { followed.push_back(link); };
    FixedLayout l(300, services);
    l.show("go <a@topic:3>there</a>");
    std::vector<DrawCall> calls;
    RecordingCanvas canvas(calls);
    ASSERT_EQ(l.view.linkButtons().size(), 1u) << "the layout places the button, before any drawing";
    l.drawAll(canvas);
    l.drawAll(canvas);
    ASSERT_EQ(l.view.linkButtons().size(), 1u) << "repainting places nothing twice";
    LinkButton& button = l.view.linkButtons()[0];
    // "go" is 15 wide and the link token " there" 6 × 7.5 = 45, its space included.
    EXPECT_EQ(button.frame, (Rect{{15, 0}, {45, 18}}));
    l.view.buttonTouchDown(button);
    EXPECT_TRUE(button.highlighted);
    l.view.buttonTouchCancel(button);
    EXPECT_FALSE(button.highlighted);
    EXPECT_TRUE(followed.empty()) << "sliding off a link does not follow it";
    // Only a touch released on the button follows the link.
    l.view.buttonTouchUp(button);
    EXPECT_EQ(followed, (std::vector<std::string>{"topic:3"}));

    l.show("go <a@topic:3>there</a>", 15, StaticMode);
    l.drawAll(canvas);
    EXPECT_TRUE(l.view.linkButtons().empty());
}

} // namespace
} // namespace fb::test
