#include "ui/tools/MapTileDownloads.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace fb {

namespace {

// Servers ask for few requests at a time; a map screen needs at most a few
// dozen tiles per view.
constexpr int kMaxRequestsInFlight = 6;

QUrl tileUrl(QString urlTemplate, int z, int x, int y)
{
    urlTemplate.replace("{z}", QString::number(z)).replace("{x}", QString::number(x)).replace("{y}", QString::number(y));
    return QUrl(urlTemplate);
}

} // namespace

bool MapTileDownloads::isUsableTemplate(const QString& urlTemplate)
{
    if (!urlTemplate.contains("{z}") || !urlTemplate.contains("{x}") || !urlTemplate.contains("{y}"))
        return false;
    const QUrl url = tileUrl(urlTemplate, 0, 0, 0);
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

std::unique_ptr<MapTileDownloads> MapTileDownloads::open(const QString& urlTemplate, const QString& cacheDir,
                                                         const QString& attribution)
{
    if (!isUsableTemplate(urlTemplate))
        return nullptr;
    return std::unique_ptr<MapTileDownloads>(new MapTileDownloads(urlTemplate, cacheDir, attribution));
}

MapTileDownloads::MapTileDownloads(const QString& urlTemplate, const QString& cacheDir, const QString& attribution)
    : urlTemplate_(urlTemplate)
    , attribution_(attribution.isEmpty() ? tileUrl(urlTemplate, 0, 0, 0).host() : attribution)
    , network_(new QNetworkAccessManager(this))
{
    auto* disk = new QNetworkDiskCache(network_);
    disk->setCacheDirectory(cacheDir);
    network_->setCache(disk);
}

MapTileDownloads::~MapTileDownloads() = default;

QImage MapTileDownloads::tile(int z, int x, int y)
{
    const quint64 key = (quint64(z) << 58) | (quint64(x) << 29) | quint64(y);
    if (QImage* cached = cache_.object(key))
        return *cached;
    if (requested_.contains(key) || requested_.size() >= kMaxRequestsInFlight)
        return {};
    QNetworkRequest request(tileUrl(urlTemplate_, z, x, y));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setHeader(QNetworkRequest::UserAgentHeader, "Fieldbook");
    requested_.insert(key);
    QNetworkReply* reply = network_->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] {
        reply->deleteLater();
        requested_.remove(key);
        QImage image;
        if (reply->error() == QNetworkReply::NoError)
            image.loadFromData(reply->readAll());
        delivered_ = delivered_ || !image.isNull();
        // Network and proxy errors are numbered below 200; the others are
        // answers of a server that was reached.
        failed_ = failed_ || (reply->error() != QNetworkReply::NoError && reply->error() < 200);
        // A failed tile stays blank for this run rather than being asked
        // for on every paint.
        cache_.insert(key, new QImage(image));
        if (tileArrived)
            tileArrived();
    });
    return {};
}

} // namespace fb
