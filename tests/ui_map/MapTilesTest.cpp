// The map's backgrounds: a local MBTiles file, the tile URL the user may
// set, and the choice between them kept in the state file.
#include "tests/ui_map/MapFixture.h"

#include "tests/support/MbtilesFile.h"
#include "ui/tools/MapTileDownloads.h"
#include "ui/tools/MapTileSettings.h"
#include "ui/tools/MapTilesFile.h"
#include "ui/tools/MapView.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

#include <fstream>

namespace fb {
namespace {

QByteArray png(QColor colour)
{
    // A solid 256×256 image, so any one pixel sampled after decoding gives the tile's colour.
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Each test gets an MBTiles file with maximum zoom 3, an attribution and three tiles, whose
// entries read as zoom, column and row with rows counted from the south.
struct MapTiles : test::MapFixture {
    std::string tilesPath;

    void SetUp() override
    {
        MapFixture::SetUp();
        tilesPath = documents.path() + "/area.mbtiles";
        // Rows count from the south: row 0 at zoom 1 is the southern half.
        ASSERT_TRUE(test::writeMbtiles(tilesPath, "Survey of Here", 3,
                                       {{0, 0, 0, png(Qt::red)}, {1, 0, 1, png(Qt::green)}, {1, 0, 0, png(Qt::blue)}}));
    }
};

TEST_F(MapTiles, FileTilesAreNumberedFromTheNorth)
{
    // Reading maps a north-based y to the stored row as 2^zoom − 1 − y. At zoom 1, y = 0 reads row
    // 1 (green) and y = 1 reads row 0 (blue).
    auto tiles = MapTilesFile::open(tilesPath);
    ASSERT_TRUE(tiles);
    // This is the stored maximum, even though only zooms 0 and 1 hold tiles.
    EXPECT_EQ(tiles->maxZoom(), 3);
    EXPECT_EQ(tiles->attribution(), "Survey of Here");
    EXPECT_EQ(tiles->tile(0, 0, 0).pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(tiles->tile(1, 0, 0).pixelColor(5, 5), QColor(Qt::green)) << "the north-west quarter";
    EXPECT_EQ(tiles->tile(1, 0, 1).pixelColor(5, 5), QColor(Qt::blue));
    // No tile was stored for column 1, and none for zoom 2 on the next line; both come back as
    // null images.
    EXPECT_TRUE(tiles->tile(1, 1, 1).isNull());
    EXPECT_TRUE(tiles->tile(2, 0, 0).isNull());
}

TEST_F(MapTiles, OnlyRealFilesAndWebUrlsCanBeChosen)
{
    const std::string notTiles = documents.path() + "/notes.txt";
    // This file exists but is not MBTiles, so a path is refused for its content as well as when it
    // is missing.
    std::ofstream(notTiles) << "not a database";
    EXPECT_FALSE(setMapTilesFile(*library, notTiles));
    EXPECT_FALSE(setMapTilesFile(*library, documents.path() + "/missing.mbtiles"));
    // Neither refused path was stored, so the setting stays empty.
    EXPECT_EQ(mapTilesFile(*library), "");

    struct Url {
        const char* text;
        bool usable;
    };
    // Only the http and https entries with a host and all of {z}, {x} and {y} pass. Other schemes,
    // a missing {y} and an empty host are refused.
    const Url urls[] = {
        {"https://tiles.example.org/{z}/{x}/{y}.png", true},
        {"http://10.0.0.5:8080/t/{z}/{x}/{y}", true},
        {"ftp://tiles.example.org/{z}/{x}/{y}.png", false},
        {"file:///home/me/{z}/{x}/{y}.png", false},
        {"javascript:alert({z}{x}{y})", false},
        {"https://tiles.example.org/{z}/{x}.png", false},
        {"https:///{z}/{x}/{y}.png", false},
    };
    std::string lastGood;
    for (const auto& url : urls) {
        EXPECT_EQ(MapTileDownloads::isUsableTemplate(url.text), url.usable) << url.text;
        // The setter accepts exactly what the check accepts, entry by entry.
        EXPECT_EQ(setMapTileUrl(*library, url.text), url.usable) << url.text;
        if (url.usable)
            lastGood = url.text;
        EXPECT_EQ(mapTileUrl(*library), lastGood) << "a refused URL leaves the last good one";
    }
}

TEST_F(MapTiles, TheChoiceIsKeptAndTheFileComesFirst)
{
    // With neither a file nor a URL set, no source is made.
    EXPECT_FALSE(makeMapTileSource(*library)) << "nothing is downloaded until a URL is set";
    ASSERT_TRUE(setMapTileUrl(*library, "https://tiles.example.org/{z}/{x}/{y}.png"));
    setMapTileAttribution(*library, "© Example");
    auto downloads = makeMapTileSource(*library);
    ASSERT_TRUE(downloads);
    EXPECT_EQ(downloads->attribution(), "© Example");
    ASSERT_TRUE(setMapTilesFile(*library, tilesPath));
    // The states are saved before reopening, so the choices must come back from the state file.
    library->saveStates();

    reopenLibrary();
    EXPECT_EQ(mapTilesFile(*library), tilesPath);
    EXPECT_EQ(mapTileUrl(*library), "https://tiles.example.org/{z}/{x}/{y}.png");
    auto source = makeMapTileSource(*library);
    ASSERT_TRUE(source);
    // With both a file and a URL set, the file wins: the credit is the file's own, not the URL's.
    EXPECT_EQ(source->attribution(), "Survey of Here");

    // An empty string clears a setting and is accepted, unlike a missing path.
    ASSERT_TRUE(setMapTilesFile(*library, ""));
    ASSERT_TRUE(setMapTileUrl(*library, ""));
    EXPECT_FALSE(makeMapTileSource(*library));
}

TEST_F(MapTiles, TheMapDrawsTheTilesAndCreditsTheSource)
{
    MapView map;
    map.resize(256, 256);
    map.setTileSource(MapTilesFile::open(tilesPath));
    // The whole world at zoom 0: the red tile fills the view.
    map.setRegion({{0, 0}, {170, 360}}, false);
    map.show();
    const QImage shot = map.grab().toImage();
    // The sampled point is in the view's upper half, inside the single zoom 0 tile.
    EXPECT_EQ(shot.pixelColor(128, 60), QColor(Qt::red));
    bool credited = false;
    for (const auto& item : map.accessibleItems())
        credited = credited || (item.objectName == "mapAttribution" && item.name == "Survey of Here");
    EXPECT_TRUE(credited);
}

// Nothing listens on port 1: every request is refused. The map then shows
// its graticule and says that the tiles could not be loaded.
TEST_F(MapTiles, AnUnreachableServerFallsBackToTheGridAndSaysSo)
{
    MapView map;
    map.resize(375, 500);
    auto source = MapTileDownloads::open("http://127.0.0.1:1/{z}/{x}/{y}.png", QString::fromStdString(documents.path()), "");
    ASSERT_TRUE(source);
    // A plain pointer is kept before the map takes ownership, so the test can poll the source
    // while the map lives.
    const MapTileSource* tiles = source.get();
    map.setTileSource(std::move(source));
    map.setRegion({{45, -122}, {1, 1}}, false);
    map.show();
    map.grab();
    // qWaitFor processes events while polling, up to its default timeout of 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tiles->unreachable(); }));
    // This second paint comes after the source reports unreachable, so the notice and the grid
    // labels can appear.
    map.grab();
    bool said = false;
    int gridLabels = 0;
    for (const auto& item : map.accessibleItems()) {
        said = said || (item.objectName == "mapTilesNotice" && item.name == "The map tiles could not be loaded.");
        gridLabels += item.objectName == "mapGridLabel";
    }
    EXPECT_TRUE(said);
    EXPECT_GT(gridLabels, 0) << "the graticule stands in for the tiles";
}

} // namespace
} // namespace fb
