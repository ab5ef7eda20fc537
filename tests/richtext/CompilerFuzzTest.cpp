// The compiler must survive anything: random bytes and random tag soups are
// laid out, drawn and paginated (under the sanitizers in the test build).
#include "tests/richtext/LayoutTestSupport.h"
#include "tests/richtext/RecordingCanvas.h"
#include "core/richtext/PorterStemmer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace fb::test {
namespace {

// Every image path measures 37 by 23 points, so image and caption tags get a real, nonzero size
// whatever file they name, and no picture is ever decoded.
class AnyImage : public ImageLoader {
public:
    std::optional<Size> naturalSize(const std::string&) const override { return Size{37, 23}; }
};

// Pieces for the tag soup: well-formed tags, tags with empty, negative, huge or unknown arguments,
// unclosed tags, stray brackets and at-signs, plain and wrapping words, whitespace, and raw
// multi-byte sequences.
const char* const kTags[] = {
    "<p>", "<p2>", "<p-3>", "<p@all>", "<br>", "<br.5>", "<br@all>", "<b>", "</b>", "<i>", "</i>", "<bi>", "</bi>",
    "<in2>", "<in-1>", "<ti1>", "<ti2@x>", "<ti@>", "<t3>", "<li>", "<li9>", "<li1@", "<ol>", "<ol2@pr@3>",
    "<ol1@zz@", "<ol1@dn@-5>", "<n0>", "<n1@99999999999>", "<n7>", "<a@", "<a@x>", "</a>", "<fs30>", "<fs-5>",
    "<fs1e308>", "<fs@#ff0000>", "</fs>", "<sub>", "</sub>", "<super>", "</super>", "<center>", "</center>",
    "<right>", "<full>", "<left>", "<hr>", "<hr0>", "<hr1e9@#00ff00>", "<table>", "<table@>", "<table@@@@>",
    "<table@#ff0000@#00ff00@3@8>", "</table>", "<tr>", "</tr>", "<td>", "<td@>", "<td@100@Center@Bottom@#0000ff>",
    "<td@1e300>", "<td@-50>", "</td>", "<img@pic.png>", "<img@pic.png@>", "<img@pic.png@50@200@0.5>", "<img@>",
    "<img@../pic.png>", "<img@pic.png@1e30ph>", "<imgCaption@pic.png@50@@left@10@2>", "<imgCaption@pic.png@20@@right>",
    "<imgCaption@pic.png@100>", "<imgCaption@>", "</imgCaption>", "<movie@clip.mp4@16:9@50>", "<movie@m@0:0@10>",
    "<movie@>", "<x>", "<", ">", ">>", "<<", "@", "word", "longerwordthatwraps", "é", "\xff\xfe", "\xe2\x9c", " ",
    "\n", "\t", "\xc2\xa0"};

std::string tagSoup(std::mt19937& rng)
{
    std::string text;
    // From 0 to 60 pieces, so the empty input is among the cases; about one piece in three is
    // followed by a space.
    const int pieces = std::uniform_int_distribution<int>(0, 60)(rng);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kTags) - 1);
    for (int i = 0; i < pieces; ++i) {
        text += kTags[pick(rng)];
        if (rng() % 3 == 0)
            text += ' ';
    }
    return text;
}

std::string randomBytes(std::mt19937& rng)
{
    // Between 0 and 200 bytes, NUL included; a quarter of them are one of six markup characters,
    // so random bytes still reach the tag parser often.
    std::string text(std::uniform_int_distribution<std::size_t>(0, 200)(rng), '\0');
    for (char& c : text)
        c = char(rng() % 4 == 0 ? "<>@ #/"[rng() % 6] : rng() % 256);
    return text;
}

TEST(CompilerFuzz, AnyInputLaysOutDrawsAndPaginates)
{
    TempDir resources;
    // Both files exist so that image and movie tags naming them find something in resourceDir;
    // their content is never read as a picture, since AnyImage answers every size.
    resources.write("pic.png", "x");
    resources.write("clip.mp4", "x");
    AnyImage images;
    RecordingPdfWriter pdf;
    RichTextServices services;
    services.images = &images;
    services.pdfWriter = &pdf;
    services.resourceDir = resources.path();
    // Every image gets an attribution, so the attribution path runs wherever an image is laid out.
    services.attribution = [](const std::string&) { return ImageAttribution{"someone", "http://x", true}; };

    // A fixed seed makes every failure reproduce; the failing text and width are printed with it.
    std::mt19937 rng(20261213);
    for (int round = 0; round < 3000; ++round) {
        // Odd rounds use tag soup and even rounds random bytes, 1500 of each.
        const std::string text = round % 2 ? tagSoup(rng) : randomBytes(rng);
        const double width = std::uniform_real_distribution<double>(1, 800)(rng);
        FixedLayout l(width, services);
        // Base size runs from 1 to 30, and the mode is 0 or 1.
        const float height = l.show(text, 1 + rng() % 30, int(rng() % 2));
        ASSERT_TRUE(std::isfinite(height)) << ::testing::PrintToString(text) << " width " << width;
        // However badly tables are nested or left open, none may still be open once the text is
        // compiled.
        ASSERT_EQ(l.view.currentTable(), nullptr);
        std::vector<DrawCall> calls;
        RecordingCanvas canvas(calls);
        // The first 20 bytes serve as the search term, so the cut can fall inside a tag or a
        // multi-byte character.
        l.view.processSearchTerm(text.substr(0, 20));
        l.drawAll(canvas);
        // Clearing the recorded calls keeps memory flat across the 3000 rounds.
        pdf.calls.clear();
        l.view.drawPDF("fuzz.pdf", {50, 50});
        l.view.recompile();
    }
}

TEST(CompilerFuzz, StemmerTakesAnyBytes)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        // Random bytes plus up to 299 'y's push many words past 255 bytes, and the stem must never
        // be longer than that.
        const std::string word = randomBytes(rng) + std::string(std::size_t(rng() % 300), 'y');
        const std::string stemmed = stem(word);
        EXPECT_LE(stemmed.size(), 255u);
    }
}

} // namespace
} // namespace fb::test
