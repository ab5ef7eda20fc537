// The Qt side: measurement with a pinned font, real image sizes, pictures of
// a layout, and PDF files checked with poppler's pdftotext and qpdf.
#include "core/richtext/RichTextPreview.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/QtImageLoader.h"
#include "platform/qt/QtTextMeasurer.h"

#include "tests/richtext/ShellCommand.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fb {
namespace {

namespace fs = std::filesystem;

// Creates the QGuiApplication the Qt tests need before the first test and destroys it after the
// last.
class QtApplication : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Static because QGuiApplication keeps references to argc and argv for its whole life.
        static int argc = 1;
        static char name[] = "richtext_qt_tests";
        static char* argv[] = {name, nullptr};
        // No display is needed: fonts, pictures and PDF files work off screen.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QGuiApplication>(argc, argv);
        // DejaVu Sans is made the application font so that measurements do not depend on the
        // machine's default font.
        QGuiApplication::setFont(QFont("DejaVu Sans"));
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QGuiApplication> app_;
};

// Registered during static initialisation, before the tests run; googletest takes ownership of the
// environment.
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new QtApplication);


class QtOutput : public ::testing::Test {
protected:
    // The view gets the real Qt measurer, image loader and PDF writer, and finds resources in the
    // scratch folder.
    QtOutput()
    {
        services.measurer = &measurer;
        services.images = &images;
        services.pdfWriter = &pdf;
        services.resourceDir = dir.string();
    }
    // Writes a solid dark green picture of the given pixel size into the scratch folder; a failed
    // save ends only this helper.
    void savePicture(const std::string& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(QString::fromStdString((dir / name).string())));
    }

    test::TempDir scratch;
    // dir is taken from scratch, so scratch must be declared first.
    fs::path dir = scratch.path();
    QtTextMeasurer measurer;
    QtImageLoader images;
    QtPdfWriterFactory pdf;
    RichTextServices services;
};

TEST_F(QtOutput, TheSystemFontIsThePinnedFontMeasuredInPoints)
{
    ASSERT_EQ(toQFont(TextFont::system(15)).family(), "DejaVu Sans");
    // Sizes are points: the width at 15 must equal Qt's advance for the same font set to 15
    // points.
    const Size hello = measurer.measure("Hello", TextFont::system(15));
    const QFont reference("DejaVu Sans");
    QFont at15 = reference;
    at15.setPointSizeF(15);
    EXPECT_NEAR(hello.width, metricsFor(at15).horizontalAdvance("Hello"), 1e-9);
    EXPECT_GT(hello.width, 30);
    EXPECT_LT(hello.width, 50);
    EXPECT_NEAR(hello.height, 15 * 1.16, 1.5) << "the line height of DejaVu Sans is about 1.16 em";
    EXPECT_GT(measurer.measure("Hello", TextFont::system(15, true)).width, hello.width);
    // Words are drawn as Qt shapes them; the measurement must agree, kerning pairs included.
    for (const char* word : {"AVATAR", "Type", "To,", "WAVY-yard", "naïve", "fjord"}) {
        // The caption italic at 13.5 points is checked on words with kerning pairs and a non-ASCII
        // letter.
        const TextFont italic = TextFont::system(13.5, false, true);
        EXPECT_NEAR(measurer.measure(word, italic).width, metricsFor(toQFont(italic)).horizontalAdvance(QString::fromUtf8(word)), 1e-6)
            << word;
    }
    EXPECT_GT(measurer.ascender(TextFont::system(15)), measurer.capHeight(TextFont::system(15)));
    EXPECT_GT(measurer.descender(TextFont::system(15)), 0);
}

TEST_F(QtOutput, ImagesHaveTheirPixelSizeAndAreDrawn)
{
    savePicture("green.png", 64, 32);
    EXPECT_EQ(images.naturalSize((dir / "green.png").string()), (Size{64, 32}));
    std::ofstream(dir / "broken.png") << "not a picture";
    EXPECT_FALSE(images.naturalSize((dir / "broken.png").string()));

    RichTextPreview view(services, {{0, 0}, {200, 100}});
    // The broken file places nothing, so the height is the 32 high image plus 10.
    const float height = view.displayText("<img@green.png><img@broken.png>", 15, StaticMode);
    EXPECT_EQ(height, 32 + 10);
    const QImage picture = renderToImage(view, {200, height});
    EXPECT_EQ(picture.size(), QSize(200, 42));
    // (10, 10) lies inside the 64 × 32 picture, (100, 10) to its right on the white background.
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::darkGreen));
    EXPECT_EQ(picture.pixelColor(100, 10), QColor(Qt::white));
}

TEST_F(QtOutput, PdfHasNumberedPagesOfTheViewSizeWithMargins)
{
    std::string markup = "<b>Report</b><p>";
    for (int i = 1; i <= 100; ++i)
        markup += "Entry" + std::to_string(i) + " measured value<br>";
    markup += "<table><tr><td@150>cell one</td><td@150>cell two</td></tr></table>";
    // The view is 512 × 692; with 50 margins on each side the pages are 612 × 792 points.
    RichTextPreview view(services, {{0, 0}, {512, 692}});
    view.displayText(markup, 15, StaticMode);
    const std::string path = (dir / "report.pdf").string();
    view.drawPDF(path, {50, 50});

    EXPECT_NE(test::shellOutput("qpdf --check '" + path + "' 2>&1").find("No syntax or stream encoding errors"), std::string::npos);
    const std::string info = test::shellOutput("pdfinfo '" + path + "'");
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
    const std::string text = test::shellOutput("pdftotext -layout '" + path + "' -");
    std::vector<std::string> pages;
    std::stringstream split(text);
    // pdftotext separates pages with form feeds; the empty piece after the last one is skipped.
    for (std::string page; std::getline(split, page, '\f');)
        if (!page.empty())
            pages.push_back(page);
    const int count = view.pageNumber();
    ASSERT_GE(count, 3);
    ASSERT_EQ(int(pages.size()), count);
    for (int i = 0; i < count; ++i) {
        const std::string& page = pages[std::size_t(i)];
        // The last word on each page, after trailing spaces and newlines, must be its page number.
        const auto last = page.find_last_not_of(" \n");
        const auto start = page.find_last_of(" \n", last) + 1;
        EXPECT_EQ(page.substr(start, last + 1 - start), std::to_string(i + 1)) << "page " << i + 1;
    }
    EXPECT_NE(pages.front().find("Report"), std::string::npos);
    EXPECT_NE(pages.front().find("Entry1 measured value"), std::string::npos);
    EXPECT_NE(text.find("Entry100 measured value"), std::string::npos);
    EXPECT_NE(pages.back().find("cell two"), std::string::npos);
}

TEST_F(QtOutput, UnwritablePdfPathWritesNothing)
{
    RichTextPreview view(services, {{0, 0}, {200, 100}});
    view.displayText("text", 15, StaticMode);
    view.drawPDF((dir / "missing" / "out.pdf").string(), {50, 50});
    // A file that cannot be opened counts no pages.
    EXPECT_EQ(view.pageNumber(), 0);
}

} // namespace
} // namespace fb
