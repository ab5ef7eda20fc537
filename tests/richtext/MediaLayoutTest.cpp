// Images, captioned images with a side column, movies and the resource-folder
// rule for their names. Image sizes come from a table so that the geometry
// does not depend on a decoder; the files exist in a scratch resource folder.
#include "tests/richtext/LayoutTestSupport.h"
#include "tests/richtext/RecordingCanvas.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace fb::test {
namespace {

namespace fs = std::filesystem;

// Answers by file name alone, ignoring the folder, so "sub/deep.png" finds "deep.png"; names not
// in the table give no size.
class TableImageLoader : public ImageLoader {
public:
    std::optional<Size> naturalSize(const std::string& path) const override
    {
        auto found = sizes.find(fs::path(path).filename().string());
        return found == sizes.end() ? std::nullopt : std::optional<Size>(found->second);
    }
    std::map<std::string, Size> sizes;
};

class MediaLayout : public ::testing::Test {
protected:
    // secret.png is written beside the resources folder, not inside it, yet it is in the size
    // table, so when it is not shown the cause is the folder rule and not an unknown size.
    MediaLayout()
    {
        fs::create_directories(root / "resources" / "sub");
        loader.sizes = {{"pic.png", {200, 100}}, {"wide.png", {400, 100}}, {"movie.png", {80, 100}},
                        {"secret.png", {10, 10}}, {"deep.png", {20, 10}}};
        for (const char* name : {"pic.png", "wide.png", "movie.png", "clip.mp4", "sub/deep.png"})
            std::ofstream(root / "resources" / name) << "x";
        std::ofstream(root / "secret.png") << "x";
    }
    // The attribution callback reads credit when it is called, not when services() runs, so a test
    // may change credit afterwards; only pic.png ever gets a credit.
    RichTextServices services()
    {
        RichTextServices s;
        s.images = &loader;
        s.resourceDir = (root / "resources").string();
        s.attribution = [this](const std::string& file) -> std::optional<ImageAttribution> {
            if (file == "pic.png" && credit)
                return credit;
            return std::nullopt;
        };
        return s;
    }

    // scratch must stay declared before root: members are initialised in declaration order and
    // root is taken from scratch's path.
    TempDir scratch;
    fs::path root = scratch.path();
    TableImageLoader loader;
    std::optional<ImageAttribution> credit;
};

TEST_F(MediaLayout, SizeSpecifications)
{
    FixedLayout l(320, services());
    struct Case {
        const char* spec;
        Size natural;
        Size expected;
    };
    // Against width 300: a plain number or "w" is a percentage of the width, "pw"/"ph" are points
    // of width or height, and "h" gives a height of that percentage of 300. The ratio is kept, and
    // a result wider than 300 is scaled down, as "400PW" (any case) becomes 300 × 150. A natural
    // width of 0 gives 0 × 0.
    for (const Case& c : {Case{"50", {200, 100}, {150, 75}}, Case{"50w", {200, 100}, {150, 75}},
                          Case{"200pw", {200, 100}, {200, 100}}, Case{"50ph", {200, 100}, {100, 50}},
                          Case{"30h", {200, 100}, {180, 90}}, Case{"", {600, 300}, {300, 150}},
                          Case{"400PW", {200, 100}, {300, 150}}, Case{"50", {0, 100}, {0, 0}}})
        EXPECT_EQ(l.view.calcNewImageSize(c.spec, c.natural, 300), c.expected) << c.spec;
}

TEST_F(MediaLayout, InlineImagesPickTheirSizeByViewWidth)
{
    struct Case {
        double width;
        const char* markup;
        Size size;
    };
    // On the 768 wide view a single size is scaled by 0.666 (100% gives 511.488); a second size,
    // when given, is used there instead, and its 300% is held to the view width, while at 320 the
    // first size gives 320 × 80.
    const float reduced = 768 * 0.666f;
    // No size keeps the natural 400 × 100 even in a 320 view; an empty size fits it to the view,
    // 320 × 80.
    for (const Case& c : {Case{320, "<img@wide.png>", {400, 100}}, Case{320, "<img@wide.png@>", {320, 80}},
                          Case{320, "<img@wide.png@100@300>", {320, 80}},
                          Case{768, "<img@wide.png@100@300>", {768, 192}},
                          Case{768, "<img@wide.png@100>", {reduced, double(192 * 0.666f)}}}) {
        FixedLayout l(c.width, services());
        l.show(c.markup);
        const auto images = l.tokens(TokenKind::Image);
        ASSERT_EQ(images.size(), 1u) << c.markup;
        EXPECT_NEAR(images[0]->size.width, c.size.width, 1e-3) << c.markup;
        EXPECT_NEAR(images[0]->size.height, c.size.height, 1e-3) << c.markup;
    }
}

TEST_F(MediaLayout, InlineImageFlowsLikeAWordAndWraps)
{
    FixedLayout l(320, services());
    // Thirty a's fill 225 points, so the 160 × 80 image (50% of 320) wraps to the second line.
    l.show("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa <img@pic.png@50> b <img@pic.png@10@@0>");
    const auto images = l.tokens(TokenKind::Image);
    ASSERT_EQ(images.size(), 1u) << "alpha 0 places nothing";
    EXPECT_EQ(images[0]->rect(), (Rect{{0, 18}, {160, 80}}));
    EXPECT_EQ(l.word("b").origin, (Point{160, 18})) << "the token starts with its space";
}

TEST_F(MediaLayout, NamesOutsideTheResourceFolderAreMissingFiles)
{
    // The link lies inside the resources folder but points outside; like "../", an absolute path
    // and "sub/../../", it shows no image.
    fs::create_symlink(root / "secret.png", root / "resources" / "link.png");
    FixedLayout l(320, services());
    const std::string outside = (root / "secret.png").string();
    l.show("<img@../secret.png><img@" + outside + "><img@link.png><img@sub/../../secret.png><img@nothing.png>"
           "<imgCaption@../secret.png@50>cap</imgCaption>x");
    EXPECT_TRUE(l.tokens(TokenKind::Image).empty());
    // A caption whose image is refused still shows its caption text.
    EXPECT_EQ(l.words(), (std::vector<std::string>{"cap", "x"}));

    l.show("<img@sub/deep.png>");
    EXPECT_EQ(l.tokens(TokenKind::Image).size(), 1u) << "subfolders of the resources are fine";
}

TEST_F(MediaLayout, LeftCaptionLeavesAColumnBesideTheImage)
{
    FixedLayout l(320, services());
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += " w" + std::to_string(i) + "xxxxxxx";
    // 100 points wide, empty second size, image on the left, and 10 of space before the text
    // column: 100 + 10 = 110.
    l.show("<imgCaption@pic.png@100pw@@left@10>Caption</imgCaption>" + text);
    const auto images = l.tokens(TokenKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->rect(), (Rect{{0, 0}, {100, 50}}));
    const TextToken& caption = l.word("Caption");
    // The caption is italic at 0.9 of 15; "Caption" is 7 × 6.75 = 47.25 wide, centred under the
    // 100 wide image, 59 down, 9 below the image's bottom at 50.
    EXPECT_EQ(caption.font, TextFont::system(13.5, false, true));
    EXPECT_EQ(caption.origin, (Point{(100 - 47.25) / 2, 59}));
    // The column: x 110, 210 wide, as tall as the caption block (59 + 16.2).
    EXPECT_EQ(l.word("w0xxxxxxx").origin, (Point{110, 0}));
    // At the line start "w0xxxxxxx" drops its space (9 × 7.5 = 67.5); each later word is 75 with
    // its space, so two fit in 210 and a third (217.5) does not, giving lines of two at 0, 18, …
    // 72.
    EXPECT_EQ(l.word("w1xxxxxxx").origin, (Point{110 + 67.5, 0}));
    EXPECT_EQ(l.word("w8xxxxxxx").origin, (Point{110, 72}));
    // The sixth line would start below the column: text goes on under it.
    EXPECT_EQ(l.word("w10xxxxxxx").origin, (Point{0, 90}));
    EXPECT_EQ(l.word("w11xxxxxxx").origin.y, 90);
}

TEST_F(MediaLayout, RightAndCentredCaptions)
{
    FixedLayout right(320, services());
    // The position word matches as "Right"; the image goes to 320 − 100 = 220 and the text column
    // on its left starts at 0.
    right.show("<imgCaption@pic.png@100pw@@Right@20></imgCaption>beside<p@all>below");
    EXPECT_EQ(right.tokens(TokenKind::Image)[0]->origin, (Point{220, 0}));
    EXPECT_EQ(right.word("beside").origin, (Point{0, 0}));
    EXPECT_NEAR(right.word("below").origin.y, 59 + 9, 1e-9) << "<p@all> leaves the column at once";

    FixedLayout centred(320, services());
    centred.show("top<imgCaption@pic.png@100pw>Cap</imgCaption>after");
    // Without a position the image is centred, (320 − 100) / 2 = 110, on a line below "top"; text
    // resumes under the caption, whose one line is 16.2 high.
    EXPECT_EQ(centred.tokens(TokenKind::Image)[0]->origin, (Point{110, 18}));
    EXPECT_NEAR(centred.word("after").origin.y, 18 + 59 + 16.2, 1e-9);
}

TEST_F(MediaLayout, CaptionCreditLinksToTheSource)
{
    credit = ImageAttribution{"J. Doe", "https://example.org/src", false};
    FixedLayout l(320, services());
    l.show("<imgCaption@pic.png@200pw@@left>Bridge</imgCaption>");
    // With a source the credit comes first as one word, and one link area points at the source.
    EXPECT_EQ(l.words(), (std::vector<std::string>{"(by J. Doe)", " Bridge"}));
    const auto links = l.tokens(TokenKind::Link);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->string, "https://example.org/src");

    credit = ImageAttribution{"J. Doe", "", true};
    l.show("<imgCaption@pic.png@200pw@@left></imgCaption>");
    // With modified set the credit ends in " - modified"; an empty source gives no link.
    EXPECT_EQ(l.words(), (std::vector<std::string>{"(by J. Doe - modified)"}));
    EXPECT_TRUE(l.tokens(TokenKind::Link).empty());
}

// The text of each line that holds words, top to bottom.
std::vector<std::string> lineTexts(const FixedLayout& layout)
{
    // Word strings are joined as stored, leading spaces included; lines without words, such as
    // image lines, are left out.
    std::vector<std::string> texts;
    for (const TextLine* line : layout.lines()) {
        std::string text;
        for (const TextToken& token : line->tokens())
            if (token.command == TokenKind::Word)
                text += token.string;
        if (!text.empty())
            texts.push_back(text);
    }
    return texts;
}

// The caption's italic is 0.9 × 15 = 13.5 points, 6.75 wide a character:
// a caption 100 wide holds 14 characters a line, one 200 wide 29. The
// credit goes whole on a line, followed by a space, or where no line can
// hold it, on lines of its own broken between words, never after "(by".
TEST_F(MediaLayout, ACaptionCreditIsNeverCutOff)
{
    struct Case {
        const char* width;
        ImageAttribution credit;
        const char* caption;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"200pw", {"J. Doe", "", false}, "Bridge", {"(by J. Doe) Bridge"}},
        {"100pw", {"J. Doe", "", false}, "Bridge", {"(by J. Doe)", "Bridge"}},
        {"100pw", {"Fieldbook authors", "", false}, "3, 4 and 5", {"(by Fieldbook", "authors)", "3, 4 and 5"}},
        {"100pw", {"after the PCA handbook", "", true}, "A slab",
         {"(by after the", "PCA handbook -", "modified)", "A slab"}},
        {"100pw", {"Doe", "", false}, "", {"(by Doe)"}},
    };
    // Each case gets a fresh layout because credit is read when the caption is laid out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credit.attribution + " in " + c.width);
        credit = c.credit;
        FixedLayout l(320, services());
        l.show(std::string("<imgCaption@pic.png@") + c.width + "@@left>" + c.caption + "</imgCaption>");
        EXPECT_EQ(lineTexts(l), c.lines);
        for (const TextToken* word : l.tokens(TokenKind::Word))
            EXPECT_LE(word->origin.x + word->size.width, c.width == std::string("100pw") ? 100 : 200)
                << word->string << " stays inside the caption";
    }
}

TEST_F(MediaLayout, MoviesArePlayersOnScreenAndPicturesInStaticMode)
{
    FixedLayout l(320, services());
    l.show("a<movie@clip.mp4@16:9@50>b<movie@gone.mp4@4:3@10>");
    const auto movies = l.tokens(TokenKind::Movie);
    ASSERT_EQ(movies.size(), 2u);
    // "a" is 7.5 wide; 50% of 320 gives 160, and 16:9 makes it 90 high.
    EXPECT_EQ(movies[0]->rect(), (Rect{{7.5, 0}, {160, 90}}));
    ASSERT_TRUE(movies[0]->moviePlayer->path.has_value());
    EXPECT_FALSE(movies[1]->moviePlayer->path.has_value()) << "a missing movie still gets a player";
    ASSERT_EQ(l.view.moviePlayers().size(), 2u);
    EXPECT_EQ(l.view.moviePlayers()[0]->frame, (Rect{{9.5, 2}, {156, 86}})) << "inset by 2 inside the black frame";
    std::vector<DrawCall> calls;
    RecordingCanvas canvas(calls);
    // Painting twice in a row checks that drawing only shows the players the layout made.
    l.drawAll(canvas);
    l.drawAll(canvas);
    EXPECT_EQ(l.view.moviePlayers().size(), 2u) << "a repaint must not add players: the screen would restart them";

    // In static mode the movie becomes movie.png (80 × 100) at 50%, 40 × 50, centred at (320 − 40)
    // / 2 = 140 on the next line.
    l.show("a<movie@clip.mp4@16:9@50>b", 15, StaticMode);
    EXPECT_TRUE(l.tokens(TokenKind::Movie).empty());
    const auto images = l.tokens(TokenKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->rect(), (Rect{{140, 18}, {40, 50}}));
    // Under the icon, the movie's title in the caption italic (13.5 points,
    // 6.75 a character), centred: "Clip" is 27 wide.
    EXPECT_EQ(l.word("Clip").origin, (Point{146.5, 68}));
    EXPECT_EQ(l.word("Clip").font.pointSize, 13.5);
    // The title line is 16.2 high, so "b" comes at 68 + 16.2.
    EXPECT_NEAR(l.word("b").origin.y, 68 + 16.2, 1e-9);
    EXPECT_EQ(l.word("b").font.pointSize, 15) << "the text after it takes its own font back";

    // The title is the file name without folder or extension, hyphens and underscores made word
    // breaks and the first letter capitalised.
    l.show("<movie@sub/square-corner_take-2.avi@4:3@50>", 15, StaticMode);
    EXPECT_EQ(l.words(), (std::vector<std::string>{"Square", " corner", " take", " 2"}));
}

} // namespace
} // namespace fb::test
