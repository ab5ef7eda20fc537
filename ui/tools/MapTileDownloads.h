// Tiles fetched from a tile server the user named with a URL template
// ("https://tiles.example.org/{z}/{x}/{y}.png"), kept in a disk cache so
// that a place seen once is there again offline. Only http and https.
#pragma once

#include "ui/tools/MapTileSource.h"

#include <QCache>
#include <QObject>
#include <QSet>

#include <memory>

class QNetworkAccessManager;

namespace fb {

class MapTileDownloads : public QObject, public MapTileSource {
    Q_OBJECT

public:
    // None when the template is not an http or https URL with {z}, {x}
    // and {y} in it.
    static std::unique_ptr<MapTileDownloads> open(const QString& urlTemplate, const QString& cacheDir,
                                                  const QString& attribution);
    ~MapTileDownloads() override;

    static bool isUsableTemplate(const QString& urlTemplate);

    QImage tile(int z, int x, int y) override;
    int maxZoom() const override { return 19; }
    QString attribution() const override { return attribution_; }
    bool unreachable() const override { return failed_ && !delivered_; }

private:
    MapTileDownloads(const QString& urlTemplate, const QString& cacheDir, const QString& attribution);

    QString urlTemplate_;
    QString attribution_;
    QNetworkAccessManager* network_;
    QCache<quint64, QImage> cache_{256};
    QSet<quint64> requested_;
    // Whether a tile came, and whether a request failed for want of the
    // server (no such host, refused, timed out), not for want of the tile.
    bool delivered_ = false;
    bool failed_ = false;
};

} // namespace fb
