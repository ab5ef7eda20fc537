// fieldbook-cli render and stem, run as a process.
#include "tests/support/RunCli.h"
#include "tests/richtext/ShellCommand.h"
#include "tests/support/ContentBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>


namespace fb::test {
namespace {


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
    TempDir dir;
    std::string markup;
    for (int i = 0; i < 80; ++i)
        markup += "Line " + std::to_string(i) + "<br>";
    dir.write("doc.txt", markup);
    const std::string pdf = dir.file("doc.pdf");
    const auto r = runCli({"--resources", dir.path(), "render", dir.file("doc.txt"), "--width", "512", "--mode", "1",
                           "--pdf", pdf, "--png", dir.file("doc.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    // 80 lines of 18 points, 38 to a page of 692 points of text.
    EXPECT_NE(r.out.find("pages 3"), std::string::npos) << r.out;
    EXPECT_NE(shellOutput("qpdf --check " + pdf).find("No syntax or stream encoding errors"), std::string::npos);
    const std::string text = shellOutput("pdftotext " + pdf + " -");
    EXPECT_NE(text.find("Line 79"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3);
    EXPECT_FALSE(dir.read("doc.png").empty());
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
    for (const char* part : {"\"kind\":\"image\",\"text\":\"\",\"origin\":[0,0],\"size\":[200,100]", "\"text\":\"(by \"",
                             "\"text\":\"J. Doe\"", "\"text\":\" - modified)\"", "\"link\":\"https://example.org/photos\"",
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
