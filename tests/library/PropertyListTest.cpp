/*
 * Tests LibplistIO and the plist value types together. The tests cover parsing of XML, binary and
 * BOM-prefixed input; write-then-read round trips with stable XML output; clamping of out-of-range
 * dates; atomic writes; large files; broken and randomly damaged input; containers shared by
 * reference; key order; concurrent reads; and deferred dictionaries, including readOnDemand
 * against a whole read. toBinary uses libplist directly to produce the binary form of kXml, and
 * expectSample checks every value of that sample.
 */
#include "platform/plist/LibplistIO.h"
#include "tests/support/TempDir.h"

#include <plist/plist.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

namespace fb {
namespace {

// One value of each plist type: a string with an escaped ampersand, an integer, a real, a boolean,
// a date 100 seconds after the plist reference instant, base64 data holding the bytes 0, 1, 2, and
// an array nesting a dictionary.
const char* kXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>name</key><string>Fieldbook &amp; co</string>
  <key>count</key><integer>42</integer>
  <key>ratio</key><real>0.25</real>
  <key>on</key><true/>
  <key>when</key><date>2001-01-01T00:01:40Z</date>
  <key>blob</key><data>AAEC</data>
  <key>list</key><array><string>a</string><dict><key>k</key><string>v</string></dict></array>
</dict>
</plist>
)";

// The binary buffer is copied into the string before plist_to_bin_free releases it, and the parsed
// node is freed last.
std::string toBinary(const std::string& xml)
{
    plist_t node = nullptr;
    plist_from_xml(xml.data(), uint32_t(xml.size()), &node);
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(node, &bin, &length);
    std::string out(bin, length);
    plist_to_bin_free(bin);
    plist_free(node);
    return out;
}

// An ASSERT failing here returns from this helper only; the calling test goes on to its next line.
void expectSample(const std::optional<PlistValue>& root)
{
    ASSERT_TRUE(root);
    DictRef d = root->dict();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->getString("name"), "Fieldbook & co");
    // The typed accessors return optionals, which are dereferenced once the sample is known to
    // hold that type.
    EXPECT_EQ(*d->get("count").integer(), 42);
    EXPECT_DOUBLE_EQ(*d->get("ratio").real(), 0.25);
    EXPECT_TRUE(*d->get("on").boolean());
    EXPECT_DOUBLE_EQ(d->get("when").date()->seconds, 100.0);
    EXPECT_EQ(*d->get("blob").data(), (PlistData{0, 1, 2}));
    ArrayRef list = d->getArray("list");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->stringAt(0), "a");
    EXPECT_EQ(list->dictAt(1)->getString("k"), "v");
}

TEST(PropertyList, ReadsXmlAndBinary)
{
    expectSample(LibplistIO::parse(kXml));
    expectSample(LibplistIO::parse(toBinary(kXml)));
    expectSample(LibplistIO::parse("\xEF\xBB\xBF" + std::string(kXml))); // behind a byte order mark
}

TEST(PropertyList, WriteThenReadGivesTheSameTree)
{
    test::TempDir dir;
    LibplistIO io;
    auto original = LibplistIO::parse(kXml);
    ASSERT_TRUE(io.write(dir.file("a.plist"), *original));
    auto again = io.read(dir.file("a.plist"));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *original);
    // The same tree always gives the same bytes.
    EXPECT_EQ(LibplistIO::toXml(*again), LibplistIO::toXml(*original));
}

// Found by fuzzing: a date beyond libplist's 32-bit seconds (a content date
// in the year 4002) was converted to int out of range, which is undefined.
TEST(PropertyList, DatesBeyondThirtyTwoBitSecondsAreWrittenAsTheNearestEnd)
{
    auto root = PlistDict::make();
    // 63145526400 exceeds 2147483647, so it is written as that maximum; -1e12 falls below
    // -2147483648 and becomes that minimum; NaN becomes 0; and the maximum itself passes
    // unchanged.
    root->set("late", PlistDate{63145526400}); // 4002-01-01
    root->set("early", PlistDate{-1e12});
    root->set("nan", PlistDate{std::nan("")});
    root->set("last", PlistDate{2147483647});
    // The round trip goes through toXml and parse in memory, with no file involved.
    const auto read = LibplistIO::parse(LibplistIO::toXml(root));
    ASSERT_TRUE(read && read->dict());
    DictRef d = read->dict();
    EXPECT_DOUBLE_EQ(d->get("late").date()->seconds, 2147483647.0);
    EXPECT_DOUBLE_EQ(d->get("early").date()->seconds, -2147483648.0);
    EXPECT_DOUBLE_EQ(d->get("nan").date()->seconds, 0.0);
    EXPECT_DOUBLE_EQ(d->get("last").date()->seconds, 2147483647.0);
}

TEST(PropertyList, AtomicWriteLeavesNoTemporaryFiles)
{
    test::TempDir dir;
    LibplistIO io;
    ASSERT_TRUE(io.write(dir.file("s.plist"), PlistValue(PlistDict::make())));
    // The second write replaces the first file, so exactly one regular file must remain.
    ASSERT_TRUE(io.write(dir.file("s.plist"), *LibplistIO::parse(kXml)));
    std::size_t files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
    // A folder that does not exist: the write fails and says so.
    EXPECT_FALSE(io.write(dir.file("missing/s.plist"), PlistValue(PlistDict::make())));
}

TEST(PropertyList, ReadsFilesWholeAndNothingFromWhatIsNoFile)
{
    test::TempDir dir;
    LibplistIO io;
    // Larger than one read of the file, so that the pieces are joined.
    std::string big = "<plist><array>";
    for (int i = 0; i < 20000; ++i)
        big += "<string>item" + std::to_string(i) + "</string>";
    big += "</array></plist>";
    {
        // The temporary stream is closed at the end of this block, so the file is complete before
        // it is read.
        std::ofstream(dir.file("big.plist"), std::ios::binary) << big;
    }
    const auto read = io.read(dir.file("big.plist"));
    ASSERT_TRUE(read && read->array());
    EXPECT_EQ(read->array()->size(), 20000u);
    EXPECT_EQ(read->array()->stringAt(19999), "item19999");

    EXPECT_FALSE(io.read(dir.file("absent.plist")));
    // Reading a folder path gives no tree, just like an absent file.
    EXPECT_FALSE(io.read(dir.path())) << "a folder";
}

TEST(PropertyList, BrokenFilesReadAsNoTree)
{
    const std::string xml = kXml;
    const std::string bin = toBinary(kXml);
    // The cases are empty input, plain text, half of the XML, half of the binary, the binary
    // header alone (taken both from the sample and written out), a key with no value, and 100000
    // opening brackets.
    const std::string cases[] = {
        "",
        "not a plist at all",
        xml.substr(0, xml.size() / 2),
        bin.substr(0, bin.size() / 2),
        bin.substr(0, 8),
        "bplist00",
        "<plist><dict><key>a</key></dict></plist>",
        std::string(100000, '<'),
    };
    // A parser may recover part of a tree from these inputs, but never the sample's "list"; the
    // input is parsed again for each check.
    for (const auto& bytes : cases)
        EXPECT_FALSE(LibplistIO::parse(bytes) && LibplistIO::parse(bytes)->dict() &&
                     LibplistIO::parse(bytes)->dict()->contains("list"))
            << bytes.substr(0, 40);

    test::TempDir dir;
    EXPECT_FALSE(LibplistIO().read(dir.file("absent.plist")));
}

TEST(PropertyList, RandomDamageNeverCrashes)
{
    const std::string sources[] = {kXml, toBinary(kXml)};
    // The fixed seed 7 makes every run damage the same bytes. Each of 2000 rounds per source
    // overwrites four random positions, and the test passes as long as parse returns without
    // crashing.
    std::mt19937 random(7);
    for (const auto& source : sources)
        for (int round = 0; round < 2000; ++round) {
            std::string bytes = source;
            for (int flips = 0; flips < 4; ++flips)
                bytes[random() % bytes.size()] = char(random());
            (void)LibplistIO::parse(bytes);
        }
}

TEST(PropertyList, ContainersAreShared)
{
    auto root = PlistDict::make();
    auto list = PlistArray::make();
    root->set("history", list);
    // list is appended after being set into root, and root still sees it, so set stores a
    // reference and not a snapshot.
    list->append("0:1:2:3");
    EXPECT_EQ(root->getArray("history")->size(), 1u);
    auto copy = PlistValue(root).deepCopy();
    list->append("0:1:2:4");
    // deepCopy detached the copy before the second append, so the copy still holds one entry.
    EXPECT_EQ(copy.dict()->getArray("history")->size(), 1u);
}

// Keys are usually set in order, as files list them; any other order, and
// setting a key again, must give the same dictionary.
TEST(PropertyList, KeysSetInAnyOrderMakeTheSameDictionary)
{
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i)
        keys.push_back("k" + std::to_string(i));
    auto ordered = PlistDict::make();
    for (const auto& key : keys)
        ordered->set(key, key);
    // Seed 3 fixes the shuffle. Each key is then set twice, first to "first" and then to itself,
    // so an overwrite must replace the value without adding a second entry.
    std::shuffle(keys.begin(), keys.end(), std::mt19937(3));
    auto shuffled = PlistDict::make();
    for (const auto& key : keys)
        shuffled->set(key, "first");
    for (const auto& key : keys)
        shuffled->set(key, key);
    EXPECT_EQ(*shuffled, *ordered);
    EXPECT_EQ(shuffled->size(), 200u);
    EXPECT_EQ(shuffled->getString("k7"), "k7");
}

TEST(PropertyList, ReadsDictionariesWithKeysOutOfOrder)
{
    const auto root = LibplistIO::parse(
        "<plist><dict><key>b</key><string>2</string><key>c</key><string>3</string>"
        "<key>a</key><string>1</string></dict></plist>");
    ASSERT_TRUE(root && root->dict());
    // keys() comes back sorted, whatever order the file lists them in.
    EXPECT_EQ(root->dict()->keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(root->dict()->getString("a"), "1");
}

// The library reads its content and state files at the same time.
TEST(PropertyList, FilesReadOnTwoThreadsAtOnceEachGiveTheirTree)
{
    test::TempDir dir;
    LibplistIO io;
    const auto bigDict = [](const std::string& prefix) {
        auto dict = PlistDict::make();
        for (int i = 0; i < 3000; ++i) {
            auto record = PlistDict::make();
            record->set("id", prefix + std::to_string(i));
            dict->set(prefix + std::to_string(i), record);
        }
        return dict;
    };
    const auto content = bigDict("c");
    const auto state = bigDict("s");
    ASSERT_TRUE(io.write(dir.file("content.plist"), content));
    ASSERT_TRUE(io.write(dir.file("state.plist"), state));

    for (int round = 0; round < 5; ++round) {
        std::optional<PlistValue> readState;
        // readState is written only on the other thread and read only after join, so the two
        // threads never touch it at once.
        std::thread other([&] { readState = io.read(dir.file("state.plist")); });
        const auto readContent = io.read(dir.file("content.plist"));
        other.join();
        ASSERT_TRUE(readContent && readState);
        EXPECT_EQ(*readContent, PlistValue(content));
        EXPECT_EQ(*readState, PlistValue(state));
    }
}

TEST(PropertyList, DeferredDictionariesAreFilledOnceOnFirstUse)
{
    // An atomic counter, because the maker may run on either of two threads.
    std::atomic<int> made = 0;
    const auto maker = [&] {
        ++made;
        auto dict = PlistDict::make();
        dict->set("title", "Board Feet");
        return dict;
    };
    // makeDeferred keeps the maker without calling it, as the zero count shows.
    const auto deferred = PlistDict::makeDeferred(maker);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(deferred->getString("title"), "Board Feet");
    EXPECT_EQ(deferred->size(), 1u);
    EXPECT_EQ(made, 1);

    // Whatever is done to it first fills it first.
    const auto written = PlistDict::makeDeferred(maker);
    written->set("shortTitle", "BF");
    // set on an unfilled dictionary fills it first, so "title" from the maker sits beside the new
    // key, in sorted order.
    EXPECT_EQ(written->keys(), (std::vector<std::string>{"shortTitle", "title"}));

    // Two threads meeting an unfilled dictionary fill it once.
    for (int round = 0; round < 20; ++round) {
        made = 0;
        const auto shared = PlistDict::makeDeferred(maker);
        std::thread other([&] { EXPECT_TRUE(shared->contains("title")); });
        EXPECT_EQ(shared->stringOr("title", ""), "Board Feet");
        other.join();
        EXPECT_EQ(made, 1);
    }

    // The maker returns a null DictRef, standing for a failed read.
    const auto failed = PlistDict::makeDeferred([] { return DictRef(); });
    EXPECT_TRUE(failed->empty()) << "a maker that fails leaves it empty";
}

// Records of large dictionaries wait for their first use; what they hold
// is what a whole read gives.
TEST(PropertyList, ReadOnDemandGivesTheTreeOfAWholeRead)
{
    test::TempDir dir;
    LibplistIO io;
    // 1500 records, each holding a title and an array with one empty dictionary, so nested
    // containers are compared too.
    auto topics = PlistDict::make();
    for (int i = 0; i < 1500; ++i) {
        auto record = PlistDict::make();
        record->set("title", "Topic " + std::to_string(i));
        auto fields = PlistArray::make();
        fields->append(PlistDict::make());
        record->set("fields", fields);
        topics->set(std::to_string(i), record);
    }
    auto root = PlistDict::make();
    root->set("topics", topics);
    root->set("library", PlistDict::make());
    ASSERT_TRUE(io.write(dir.file("library.plist"), root));

    const auto whole = io.read(dir.file("library.plist"));
    const auto onDemand = io.readOnDemand(dir.file("library.plist"));
    ASSERT_TRUE(whole && onDemand);
    // One record is looked up before the trees are compared, so equality must hold with that
    // record already filled.
    EXPECT_EQ(onDemand->dict()->getDict("topics")->getDict("7")->getString("title"), "Topic 7");
    EXPECT_EQ(*onDemand, *whole);
}

// A malformed record costs the whole file to a whole read; read on demand,
// it costs that record only.
TEST(PropertyList, AMalformedRecordReadOnDemandIsEmpty)
{
    test::TempDir dir;
    // Besides 1100 plain topic records, the "deep" record nests 600 arrays, which makes the whole
    // read fail, as the next check expects.
    std::string xml = "<plist><dict><key>topics</key><dict>";
    for (int i = 0; i < 1100; ++i)
        xml += "<key>" + std::to_string(i) + "</key><dict><key>title</key><string>T</string></dict>";
    xml += "<key>deep</key><dict><key>x</key>";
    for (int i = 0; i < 600; ++i)
        xml += "<array>";
    for (int i = 0; i < 600; ++i)
        xml += "</array>";
    // These close "deep", topics and the root dictionary, in that order.
    xml += "</dict></dict></dict></plist>";
    dir.write("library.plist", xml);
    LibplistIO io;
    EXPECT_FALSE(io.read(dir.file("library.plist")));
    const auto onDemand = io.readOnDemand(dir.file("library.plist"));
    ASSERT_TRUE(onDemand);
    const DictRef topics = onDemand->dict()->getDict("topics");
    EXPECT_TRUE(topics->getDict("deep")->empty());
    // The last plain record still reads in full beside the empty "deep" one.
    EXPECT_EQ(topics->getDict("1099")->getString("title"), "T");
}

} // namespace
} // namespace fb
