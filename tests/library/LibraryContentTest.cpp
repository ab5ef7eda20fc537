#include "core/library/Library.h"
#include "platform/plist/LibplistIO.h"
#include "tests/support/ContentBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

// dir is declared first, so it exists before env points at its path and is destroyed last.
// env.plist points at io, which lives exactly as long as the fixture.
struct Fixture {
    test::TempDir dir;
    LibplistIO io;
    Environment env;
    Fixture()
    {
        env.resourceDir = dir.path();
        env.documentsDir = dir.path();
        env.plist = &io;
    }
};

TEST(ConvertToColor, ReadsSevenCharacterStrings)
{
    struct Case { const char* text; std::optional<Color> color; };
    const Case cases[] = {
        {"#00FF00", Color{0, 1, 0, 1}},
        {"#336600", Color{0x33 / 255.0, 0x66 / 255.0, 0, 1}},
        {"x0000ff", Color{0, 0, 1, 1}}, // the first character is never read
        {"00FF00", std::nullopt},       // six letters without "#": no colour
        {"#00FF000", std::nullopt},
        {"", std::nullopt},
    };
    // The streamed text names the failing case, since each Case has no other label.
    for (const auto& c : cases)
        EXPECT_EQ(convertToColor(c.text), c.color) << c.text;
}

TEST(LibraryContent, SettingsTakeTheirDefaults)
{
    Fixture f;
    // headerColor lacks its "#" and so is malformed, titleColor is well formed, and every other
    // setting is left absent so that it takes its default.
    test::ContentBuilder().setting("headerColor", "00FF00").setting("titleColor", "#FF0000").writeTo(f.dir.path());
    Library library(f.env);
    EXPECT_EQ(library.tapeColor, "#336600");
    EXPECT_FALSE(library.headerColor); // present but malformed: no colour, not the default
    EXPECT_EQ(library.titleColor, (Color{1, 0, 0, 1}));
    // bodyColor is absent from the content, so these components are its default.
    EXPECT_EQ(library.bodyColor, (Color{0.882, 0.941, 0.824, 1}));
    EXPECT_EQ(library.disclaimer, "");
    EXPECT_FALSE(library.appUrl.empty());
    EXPECT_FALSE(library.copyright.empty());
    EXPECT_EQ(library.title, "Test Library");
    // The three containers are created inside the tree, so that writes land there.
    library.sources->set("s", PlistDict::make());
    EXPECT_TRUE(library.library->getDict("sources")->contains("s"));
    // tourPages and imageSources are only checked to exist in the tree.
    EXPECT_TRUE(library.library->getArray("tourPages"));
    EXPECT_TRUE(library.library->getDict("imageSources"));
}

TEST(LibraryContent, CorruptContentGivesTheEmptyLibrary)
{
    // The inputs are an empty file, XML cut off inside the root dictionary, a binary-plist header
    // followed by two stray bytes, and a well-formed plist whose root is an array rather than a
    // dictionary.
    const std::string broken[] = {"", "<?xml version=\"1.0\"?><plist><dict><key>library</key>", "bplist00\x01\x02",
                                  "<plist><array><string>x</string></array></plist>"};
    for (const auto& bytes : broken) {
        // A new Fixture per case gives each input its own folder.
        Fixture f;
        f.dir.write("library.plist", bytes);
        Library library(f.env);
        EXPECT_EQ(library.topicTitleForTopic("1"), "???");
        EXPECT_EQ(library.bookTitleForBook("1"), "???");
        EXPECT_EQ(library.chapterTitleForChapter("1"), "???");
        EXPECT_FALSE(library.firstBook());
        EXPECT_EQ(Book("1", &library).bookId, "???");
        // Unlike a malformed setting in readable content, which leaves headerColor empty,
        // unreadable content gives the default header colour.
        EXPECT_EQ(library.headerColor, (Color{0.53, 0.74, 0.30, 1}));
        EXPECT_FALSE(library.openLibraryDb());
    }
}

TEST(LibraryContent, MetadataLookups)
{
    Fixture f;
    // Topic 1 has an empty type and the title "Plain"; topics 2 and 3 are typed "db" and "calc" to
    // select their icons.
    test::ContentBuilder()
        .book("1", "Handbook", {"c1"})
        .chapter("c1", {"1", "2", "3"})
        .topic("1", "c1", "", "Plain")
        .topic("2", "c1", "db")
        .topic("3", "c1", "calc")
        .writeTo(f.dir.path());
    Library library(f.env);
    // An empty type reads as "content".
    EXPECT_EQ(library.typeForTopic("1"), "content");
    EXPECT_EQ(library.stdIconForTopic("1"), "document.png");
    EXPECT_EQ(library.stdIconForTopic("2"), "database.png");
    EXPECT_EQ(library.stdIconForTopic("3"), "calculator.png");
    EXPECT_EQ(library.stdIconForTopic("nope"), "document.png");
    EXPECT_EQ(library.topicTitleForTopic("1"), "Plain");
    EXPECT_EQ(library.chapterIdForTopic("2"), "c1");
    EXPECT_EQ(library.bookTitles(), (std::vector<std::string>{"Handbook"}));
    EXPECT_FALSE(library.sourceForSourceId("x"));
    EXPECT_EQ(CopyrightSource("x", &library).sourceId, "???");
    // With no source recorded, the image keeps its file name and is not marked as changed.
    ImageSource none("pic.png", &library);
    EXPECT_EQ(none.imageFile, "pic.png");
    EXPECT_FALSE(none.sourceChanged);
}

// A library of many topics has each topic's record read when first looked
// up; an id typed as a number still reads as its digits.
TEST(LibraryContent, ManyTopicsAreReadAsTheyAreLookedUp)
{
    Fixture f;
    auto topics = PlistDict::make();
    auto topicIds = PlistArray::make();
    for (int i = 1; i <= 1100; ++i) {
        auto topic = PlistDict::make();
        topic->set("title", "Topic " + std::to_string(i));
        // Topic 7 alone stores its chapterId as an integer rather than a string.
        topic->set("chapterId", i == 7 ? PlistValue(std::int64_t(1)) : PlistValue("1"));
        topics->set(std::to_string(i), topic);
        topicIds->append(std::to_string(i));
    }
    auto chapter = PlistDict::make();
    chapter->set("topics", topicIds);
    auto chapters = PlistDict::make();
    chapters->set("1", chapter);
    auto root = PlistDict::make();
    root->set("topics", topics);
    root->set("chapters", chapters);
    // The tree is written straight through io rather than ContentBuilder, so the integer value
    // reaches the file as an integer.
    ASSERT_TRUE(f.io.write(f.dir.file("library.plist"), root));

    Library library(f.env);
    EXPECT_EQ(library.topicTitleForTopic("1100"), "Topic 1100");
    EXPECT_EQ(library.chapterIdForTopic("7"), "1");
    // The step from 7 to 8 shows that the integer chapterId of topic 7 still finds chapter "1".
    EXPECT_EQ(library.nextTopicForTopic("7", "1"), "8");
}

} // namespace
} // namespace fb
