// The map: a Web Mercator view with the working line drawn over it. Its
// background is the tiles of a source when one is set, else a graticule.
//
// Input: a click (tap) adds a point at once, however soon it follows the
// last one; a drag pans and never adds one; a double click (a second click
// on the same spot within the double-click interval) zooms in about the
// point and takes back the point of its first click; the wheel, Ctrl+wheel
// and a pinch zoom; a press held 0.5 s or a right click is a long press.
#pragma once

#include "ui/base/AccessibleItem.h"
#include "ui/tools/MapProjection.h"

#include <QPixmap>
#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QVariantAnimation;

namespace fb {

class MapTileSource;
struct GraticuleLine;

class MapView : public QWidget, public AccessibleItemSource {
    Q_OBJECT

public:
    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    void setTileSource(std::unique_ptr<MapTileSource> source);
    bool hasTileSource() const { return tileSource_ != nullptr; }

    MapRegion region() const;
    // A region the map cannot show is ignored.
    void setRegion(const MapRegion& region, bool animated);
    const MapViewport& viewport() const { return view_; }

    MapCoordinate coordinateForPoint(QPointF point) const;
    QPointF pointForCoordinate(const MapCoordinate& coordinate) const;

    // The working line; the area under it is filled when showArea is set.
    // Its first point carries the start flag.
    void setLine(const std::vector<MapPoint>& points, bool showArea);
    const std::vector<MapPoint>& line() const { return line_; }
    bool showsArea() const { return showArea_; }
    // The flag's picture, its size and the offset of its centre from the point.
    void setStartFlag(const QPixmap& picture, QSizeF size, QPointF offset);
    // None hides the user's position.
    void setUserLocation(std::optional<MapCoordinate> location);
    std::optional<MapCoordinate> userLocation() const { return userLocation_; }

    // Whether the user has panned or zoomed the map since it was made.
    bool movedByUser() const { return movedByUser_; }

    std::vector<AccessibleItem> accessibleItems() const override;

signals:
    void tapped(MapCoordinate coordinate);
    // The last tap was the first click of a double click: its point goes.
    void tapWithdrawn();
    void longPressed(QPointF point);
    // The visible region moved or zoomed.
    void regionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct ScaleBar {
        double length = 0; // points
        QString text;
    };

    void moveTo(const MapViewport& target, bool animated);
    void applyPendingRegion();
    void userMoved();
    void paintTiles(QPainter& painter);
    void paintGraticule(QPainter& painter);
    // Where a graticule line's name is written (its baseline's start).
    QPointF labelOrigin(const GraticuleLine& line) const;
    bool labelShown(const GraticuleLine& line) const;
    void paintLine(QPainter& painter);
    void paintScaleBar(QPainter& painter);
    void paintAttribution(QPainter& painter);
    ScaleBar scaleBar() const;
    QRectF scaleBarRect() const;
    QRectF attributionRect() const;
    QString attribution() const;
    // Tiles are drawn while the source is there and answers; otherwise the
    // graticule, with a word when the source could not be reached.
    bool showsTiles() const;
    QString tilesNotice() const;
    QRectF tilesNoticeRect() const;
    void paintTilesNotice(QPainter& painter);
    // A line of text on a pale box over the map.
    static void paintNote(QPainter& painter, const QRectF& frame, const QString& text, const QFont& font,
                          float opacity);

    MapViewport view_;
    std::unique_ptr<MapTileSource> tileSource_;
    QVariantAnimation* animation_;
    std::vector<MapPoint> line_;
    bool showArea_ = false;
    QPixmap flag_;
    QSizeF flagSize_{40, 40};
    QPointF flagOffset_{20, -20};
    std::optional<MapCoordinate> userLocation_;
    // A region set before the view has a size is shown once it has one.
    std::optional<MapRegion> pendingRegion_;
    // The region last set, shown whole again when the view changes size
    // (a row that grows, full screen) until the user moves the map.
    std::optional<MapRegion> heldRegion_;
    bool movedByUser_ = false;

    QTimer* longPressTimer_;
    QPointF pressPoint_, lastPoint_;
    // The last release was a tap, which a double click would take back.
    bool tapReported_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    bool pressConsumed_ = false; // by a long press or a double click
};

} // namespace fb
