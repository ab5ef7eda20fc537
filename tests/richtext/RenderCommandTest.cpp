// fieldbook-cli render and stem, run as a process.
#include "tests/support/RunCli.h"
#include "tests/richtext/ShellCommand.h"
#include "tests/support/ContentBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

namespace fb::test {
namespace {

// Debian's fonts-dejavu-core (scripts/deps.sh installs it).
const std::string kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

// While it lives, the processes a test starts see only the DejaVu fonts, with
// DejaVu Sans as the system font, unhinted: drawings come out the same on
// every machine, whatever its own font configuration.
class PinnedFonts {
public:
    PinnedFonts()
    {
        dir_.write("fonts.conf",
                   "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                   "<fontconfig>\n  <dir>" + kDejaVuFolder + "</dir>\n  <cachedir>" + dir_.file("cache") +
                       "</cachedir>\n"
                       "  <alias binding=\"same\"><family>Sans Serif</family><prefer><family>DejaVu Sans</family>"
                       "</prefer></alias>\n"
                       "  <alias binding=\"same\"><family>sans-serif</family><prefer><family>DejaVu Sans</family>"
                       "</prefer></alias>\n"
                       // Unhinted, so that advances are the fonts' own, not rounded to pixels.
                       "  <match target=\"pattern\"><edit name=\"hinting\" mode=\"assign\"><bool>false</bool>"
                       "</edit><edit name=\"hintstyle\" mode=\"assign\"><const>hintnone</const></edit></match>\n"
                       "</fontconfig>\n");
        if (const char* old = std::getenv("FONTCONFIG_FILE"))
            previous_ = old;
        ::setenv("FONTCONFIG_FILE", dir_.file("fonts.conf").c_str(), 1);
    }
    ~PinnedFonts()
    {
        if (previous_)
            ::setenv("FONTCONFIG_FILE", previous_->c_str(), 1);
        else
            ::unsetenv("FONTCONFIG_FILE");
    }
    PinnedFonts(const PinnedFonts&) = delete;
    PinnedFonts& operator=(const PinnedFonts&) = delete;

    static bool installed() { return std::filesystem::exists(kDejaVuFolder + "/DejaVuSans.ttf"); }

private:
    TempDir dir_;
    std::optional<std::string> previous_;
};

// A word of a PDF file as pdftotext -bbox finds it, in points from the page's top left.
struct PdfWord {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

std::vector<PdfWord> pdfWords(const std::string& pdf)
{
    std::vector<PdfWord> words;
    std::istringstream lines(shellOutput("pdftotext -bbox " + pdf + " -"));
    for (std::string line; std::getline(lines, line);) {
        PdfWord w;
        char text[256] = {};
        if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%255[^<]</word>",
                        &w.xMin, &w.yMin, &w.xMax, &w.yMax, text) == 5) {
            w.text = text;
            words.push_back(w);
        }
    }
    return words;
}

// The runs of columns holding ink in the rows [top, bottom) of a picture,
// told apart by at least minGap columns without any.
int inkRuns(const QImage& image, int top, int bottom, int minGap)
{
    int runs = 0, blank = minGap;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = top; y < bottom && y < image.height() && !ink; ++y)
            ink = qGray(image.pixel(x, y)) < 160;
        if (ink && blank >= minGap)
            ++runs;
        blank = ink ? 0 : blank + 1;
    }
    return runs;
}


TEST(RenderCommand, DumpsTheFixedMetricsLayout)
{
    TempDir dir;
    const auto r = runCli({"--resources", dir.path(), "render", "-", "--width", "300", "--json"},
                          "Hello <b>big</b><table><tr><td@150>x</td></tr></table>");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* part :
         {"\"textHeight\":", "\"lineHeight\":18", "\"kind\":\"word\",\"text\":\" big\",\"origin\":[37.5,0],\"size\":[30,18]",
          "\"bold\":true", "\"kind\":\"rect\"", "\"rect\":[75.25,19.5,150,24]", "\"fillColor\":[1,1,1,1]",
          "\"children\":[{\"origin\":[74.75,19]"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

TEST(RenderCommand, WritesAValidPdfWithNumberedPages)
{
    ASSERT_TRUE(PinnedFonts::installed()) << kDejaVuFolder;
    PinnedFonts fonts;
    TempDir dir;
    std::string markup;
    for (int i = 0; i < 80; ++i)
        markup += "Line " + std::to_string(i) + "<br>";
    dir.write("doc.txt", markup);
    const std::string pdf = dir.file("doc.pdf");
    const auto r = runCli({"--resources", dir.path(), "render", dir.file("doc.txt"), "--width", "512", "--mode", "1",
                           "--pdf", pdf, "--png", dir.file("doc.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    // 80 lines of 17.45 points (DejaVu Sans at 15), 39 to a page of 692 points of text.
    EXPECT_NE(r.out.find("pages 3"), std::string::npos) << r.out;
    EXPECT_NE(shellOutput("qpdf --check " + pdf).find("No syntax or stream encoding errors"), std::string::npos);
    const std::string text = shellOutput("pdftotext " + pdf + " -");
    EXPECT_NE(text.find("Line 79"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3);
    EXPECT_FALSE(dir.read("doc.png").empty());
}

// Drawn words stand where the fonts they are drawn with put them, one space
// apart, and lines break within the view; the JSON layout of the same run
// keeps the fixed proportions.
TEST(RenderCommand, DrawingsAreLaidOutWithTheFontsTheyDraw)
{
    ASSERT_TRUE(PinnedFonts::installed()) << kDejaVuFolder;
    PinnedFonts fonts;
    TempDir dir;
    const std::string text = "WWW Mammoth Bold Words wander widely, measuring maximum momentum while walking. The "
                             "quick brown fox jumps over the lazy dog.";
    dir.write("p.txt", "WWW Mammoth <b>Bold Words</b> wander widely, measuring maximum momentum while walking. "
                       "The quick brown fox jumps over the lazy dog.");
    const std::string pdf = dir.file("p.pdf");
    const auto r = runCli({"--resources", dir.path(), "render", dir.file("p.txt"), "--width", "300", "--json",
                           "--pdf", pdf, "--png", dir.file("p.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* part : {"\"lineHeight\":18,", "\"text\":\" Mammoth\",\"origin\":[22.5,0],\"size\":[60,18]"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;

    const std::string fontList = shellOutput("pdffonts " + pdf);
    EXPECT_NE(fontList.find("DejaVuSans "), std::string::npos) << fontList;
    EXPECT_NE(fontList.find("DejaVuSans-Bold "), std::string::npos) << fontList;

    std::vector<PdfWord> words = pdfWords(pdf);
    // The page number stands below the 692 points of text.
    std::erase_if(words, [](const PdfWord& w) { return w.yMin > 50 + 692 - 1; });
    std::string drawn;
    for (const auto& w : words)
        drawn += (drawn.empty() ? "" : " ") + w.text;
    ASSERT_EQ(drawn, text);
    int lines = 1;
    EXPECT_NEAR(words.front().xMin, 50, 0.01);
    for (std::size_t i = 1; i < words.size(); ++i) {
        const PdfWord& before = words[i - 1];
        const PdfWord& w = words[i];
        EXPECT_LE(w.xMax, 50 + 300 + 0.01) << w.text;
        if (std::abs(w.yMin - before.yMin) < 1) {
            // A space of DejaVu Sans at 15 points is 4.77 wide, of its bold 5.22.
            EXPECT_GE(w.xMin - before.xMax, 4.7) << before.text << " " << w.text;
            EXPECT_LE(w.xMin - before.xMax, 5.3) << before.text << " " << w.text;
        } else {
            ++lines;
            EXPECT_GT(w.yMin, before.yMin) << w.text;
            EXPECT_NEAR(w.xMin, 50, 0.01) << w.text;
        }
    }
    EXPECT_EQ(lines, 4);

    // The picture of the view: four words of wide letters on one line stand
    // apart (a space is about 5 pixels; letters of a word nearly touch).
    const auto line = runCli({"--resources", dir.path(), "render", "-", "--width", "300", "--png",
                              dir.file("w.png")},
                             "WWW WWW WWW WWW");
    ASSERT_EQ(line.status, 0) << line.err;
    const QImage picture(QString::fromStdString(dir.file("w.png")));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 300);
    EXPECT_EQ(inkRuns(picture, 0, 18, 3), 4);
    // The paragraph's picture is as high as its lines in DejaVu Sans (4 × 17.45 + 10).
    const QImage paragraph(QString::fromStdString(dir.file("p.png")));
    EXPECT_EQ(paragraph.height(), 80);
}

TEST(RenderCommand, CaptionedImagesCarryTheContentsCredit)
{
    TempDir dir;
    ContentBuilder content;
    auto credit = PlistDict::make();
    credit->set("sourceId", "s1");
    credit->set("attribution", "J. Doe");
    credit->set("sourceChanged", "YES");
    auto imageSources = PlistDict::make();
    imageSources->set("bridge.png", credit);
    auto source = PlistDict::make();
    source->set("sourceURL", "https://example.org/photos");
    auto sources = PlistDict::make();
    sources->set("s1", source);
    content.root()->set("imageSources", imageSources);
    content.root()->set("sources", sources);
    content.writeTo(dir.path());
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(QString::fromStdString(dir.file("bridge.png"))));

    const auto r = runCli({"--resources", dir.path(), "--documents", dir.file("docs"), "render", "-", "--json"},
                          "<imgCaption@bridge.png@200pw@@left@10> The bridge</imgCaption>Beside it");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* part : {"\"kind\":\"image\",\"text\":\"\",\"origin\":[0,0],\"size\":[200,100]", "\"text\":\"(by J. Doe - modified)\"",
                             "\"text\":\" The\"", "\"link\":\"https://example.org/photos\"",
                             "\"text\":\"Beside\",\"origin\":[210,0]", "\"file\":\"bridge.png\""})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

TEST(RenderCommand, RejectsBadCallsAndUnreadableFiles)
{
    TempDir dir;
    EXPECT_EQ(runCli({"render"}).status, 2);
    EXPECT_EQ(runCli({"render", "-", "--width", "wide"}).status, 2);
    EXPECT_EQ(runCli({"render", "-", "--metrics", "big"}).status, 2);
    EXPECT_EQ(runCli({"render", dir.file("absent.txt")}).status, 1);
    EXPECT_EQ(runCli({"render", dir.path()}).status, 1);
    EXPECT_EQ(runCli({"render", "-", "--pdf", dir.file("no/such/folder.pdf")}, "text").status, 1);
}

TEST(StemCommand, OneStemPerLine)
{
    const auto r = runCli({"stem", "Running,", "caresses", "Measuring", "a"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "run\ncaress\nmeasur\na\n");
    EXPECT_EQ(runCli({"stem"}).status, 2);
}

} // namespace
} // namespace fb::test
