/*
 * Draws the map in a widget: a tile background, or a graticule when there is no source or it
 * cannot be reached, then the measured line and area, the start flag, the user's position, the
 * scale bar, the credit and the tiles notice. All drawing and hit-testing goes through view_, a
 * MapViewport kept at the widget's size; pinches, drags, double clicks and the wheel change it and
 * emit regionChanged. A region set before the widget is shown waits in pendingRegion_ until show
 * or resize, and heldRegion_ keeps a region refitted on every resize until the user moves the map.
 * Presses become taps, long presses or drags through pressed_, dragging_, pressConsumed_ and
 * tapReported_.
 */
#include "ui/tools/MapView.h"

#include "ui/base/UiFonts.h"
#include "ui/tools/GeoMeasure.h"
#include "ui/tools/MapGraticule.h"
#include "ui/tools/MapMeasurement.h"
#include "ui/tools/MapTileSource.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>
#include <numbers>

namespace fb {

namespace {

// Manhattan distance in points a press may wander before it turns into a drag and stops counting
// as a tap.
constexpr double kDragThreshold = 6;
constexpr int kLongPressMs = 500;
constexpr int kRegionAnimationMs = 300;
constexpr double kGraticuleSpacing = 90;
constexpr double kScaleBarMaxLength = 100;
// Two wheel notches make one zoom level.
constexpr double kWheelStepsPerZoom = 2;

const QColor kLineColor = QColor::fromRgbF(0, 0.478f, 1);
const QColor kAreaColor = QColor::fromRgbF(0, 0, 1, 0.3f);
const QColor kGraticuleBackground = QColor::fromRgbF(0.89f, 0.93f, 0.95f);
const QColor kGraticuleLine = QColor::fromRgbF(0.55f, 0.65f, 0.72f);
const QColor kGraticuleText = QColor::fromRgbF(0.25f, 0.32f, 0.38f);
const QColor kTileBackground = QColor::fromRgbF(0.85f, 0.85f, 0.85f);

QFont labelFont()
{
    return systemFont(11);
}

} // namespace

MapView::MapView(QWidget* parent)
    : QWidget(parent)
    , animation_(new QVariantAnimation(this))
    , longPressTimer_(new QTimer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
    setMouseTracking(false);

    longPressTimer_->setSingleShot(true);
    longPressTimer_->setInterval(kLongPressMs);
    // A long press uses up the press, so the release that follows is not also reported as a tap.
    connect(longPressTimer_, &QTimer::timeout, this, [this] {
        pressConsumed_ = true;
        tapReported_ = false;
        emit longPressed(pressPoint_);
    });

    animation_->setDuration(kRegionAnimationMs);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
}

MapView::~MapView() = default;

// The view owns the source and points its tileArrived at a repaint; a null source makes the map
// draw the graticule.
void MapView::setTileSource(std::unique_ptr<MapTileSource> source)
{
    tileSource_ = std::move(source);
    if (tileSource_)
        tileSource_->tileArrived = [this] { update(); };
    update();
}

// A region still waiting for the view's size is answered as it was given, since view_ does not
// show it yet.
MapRegion MapView::region() const
{
    if (pendingRegion_)
        return *pendingRegion_;
    return view_.region();
}

void MapView::setRegion(const MapRegion& region, bool animated)
{
    // Before the view is shown its size is not yet its own: the region
    // waits, so that it fills the view it will really have.
    if (isUsableRegion(region))
        heldRegion_ = region;
    // While the view is hidden or has no size, the region is only stored; applyPendingRegion fits
    // it on show or resize.
    if (!isVisible() || width() <= 0 || height() <= 0) {
        if (isUsableRegion(region))
            pendingRegion_ = region;
        return;
    }
    // fitting works from view_'s width and height, so they are brought up to date before it runs.
    view_.width = width();
    view_.height = height();
    // pendingRegion_ is cleared only when a fit exists; a region that cannot be fitted leaves the
    // view, and any earlier pending region, as they were.
    if (auto target = view_.fitting(region)) {
        pendingRegion_.reset();
        moveTo(*target, animated);
    }
}

void MapView::applyPendingRegion()
{
    if (!pendingRegion_ || !isVisible() || width() <= 0 || height() <= 0)
        return;
    const MapRegion region = *pendingRegion_;
    // Cleared before setRegion, so that a region that cannot be fitted is dropped rather than
    // tried again on every resize.
    pendingRegion_.reset();
    setRegion(region, false);
}

void MapView::moveTo(const MapViewport& target, bool animated)
{
    // Stopping and disconnecting drops the last animation's handler, which holds its own start and
    // target and would otherwise keep steering view_.
    animation_->stop();
    animation_->disconnect(this);
    if (!animated) {
        view_ = target;
        update();
        emit regionChanged();
        return;
    }
    const MapViewport start = view_;
    // Across the date line the short way round.
    double dx = target.center.x - start.center.x;
    // Worked: from x 0.95 to 0.05, dx is −0.9, rounds to −1 and becomes 0.1, so the view moves
    // east across the date line; clamp keeps each step's centre within the world.
    dx -= std::round(dx);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this, start, target, dx](const QVariant& value) {
        const double t = value.toDouble();
        view_.center = {start.center.x + dx * t, start.center.y + (target.center.y - start.center.y) * t};
        view_.zoom = start.zoom + (target.zoom - start.zoom) * t;
        view_.clamp();
        update();
    });
    // regionChanged is emitted once, when the animation ends, not for each frame.
    connect(animation_, &QVariantAnimation::finished, this, &MapView::regionChanged);
    animation_->start();
}

MapCoordinate MapView::coordinateForPoint(QPointF point) const
{
    return view_.coordinateAt(point.x(), point.y());
}

QPointF MapView::pointForCoordinate(const MapCoordinate& coordinate) const
{
    double x = 0, y = 0;
    view_.viewPointFor(coordinate, x, y);
    return {x, y};
}

void MapView::setLine(const std::vector<MapPoint>& points, bool showArea)
{
    line_ = points;
    showArea_ = showArea;
    update();
}

void MapView::setStartFlag(const QPixmap& picture, QSizeF size, QPointF offset)
{
    flag_ = picture;
    flagSize_ = size;
    flagOffset_ = offset;
    update();
}

void MapView::setUserLocation(std::optional<MapCoordinate> location)
{
    userLocation_ = location;
    update();
}

void MapView::userMoved()
{
    // Any move by the user ends the held region, so a later resize keeps the user's view instead
    // of refitting the region.
    heldRegion_.reset();
    movedByUser_ = true;
}

void MapView::resizeEvent(QResizeEvent*)
{
    view_.width = width();
    view_.height = height();
    view_.clamp();
    // A pending region comes first; otherwise a held region is refitted to the new size, unless an
    // animation is running, which moveTo would cut short.
    if (pendingRegion_)
        applyPendingRegion();
    else if (heldRegion_ && animation_->state() != QAbstractAnimation::Running)
        if (auto target = view_.fitting(*heldRegion_))
            moveTo(*target, false);
}

void MapView::showEvent(QShowEvent*)
{
    applyPendingRegion();
}

bool MapView::event(QEvent* event)
{
    if (event->type() != QEvent::Gesture)
        return QWidget::event(event);
    auto* gesture = static_cast<QGestureEvent*>(event);
    // gesture answers null when the event carries no pinch; the event counts as handled either
    // way.
    if (auto* pinch = static_cast<QPinchGesture*>(gesture->gesture(Qt::PinchGesture))) {
        // Two fingers are never a tap or a long press.
        longPressTimer_->stop();
        pressConsumed_ = true;
        if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged && pinch->scaleFactor() > 0) {
            const QPointF centre = mapFromGlobal(pinch->centerPoint());
            animation_->stop();
            // Zoom is the base-2 logarithm of scale: a pinch factor of 2 adds one level, and 0.5
            // takes one away.
            view_.zoomAbout(view_.zoom + std::log2(pinch->scaleFactor()), centre.x(), centre.y());
            userMoved();
            update();
            emit regionChanged();
        }
        gesture->accept(pinch);
    }
    return true;
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    // The right button stands for a long press, at once and without the timer.
    if (event->button() == Qt::RightButton) {
        emit longPressed(event->position());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    animation_->stop();
    pressed_ = true;
    dragging_ = false;
    pressConsumed_ = false;
    // pressPoint_ stays where the press began, for the drag threshold and the long press;
    // lastPoint_ follows the pointer for panning.
    pressPoint_ = lastPoint_ = event->position();
    longPressTimer_->start();
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    const QPointF point = event->position();
    if (!dragging_ && (point - pressPoint_).manhattanLength() > kDragThreshold) {
        dragging_ = true;
        tapReported_ = false;
        longPressTimer_->stop();
    }
    if (dragging_) {
        // Panning by the step since the last move, not by the whole way from the press, keeps the
        // map under the pointer.
        view_.panBy(point.x() - lastPoint_.x(), point.y() - lastPoint_.y());
        userMoved();
        lastPoint_ = point;
        update();
        emit regionChanged();
    }
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    longPressTimer_->stop();
    // A drag, a long press or a pinch has already used up this press.
    if (dragging_ || pressConsumed_)
        return;
    tapReported_ = true;
    emit tapped(coordinateForPoint(event->position()));
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The first click of the pair was a tap; the pair means zoom.
    if (tapReported_)
        emit tapWithdrawn();
    tapReported_ = false;
    longPressTimer_->stop();
    // The second press is marked as used, so that its release reports no tap.
    pressed_ = true;
    dragging_ = false;
    pressConsumed_ = true;
    MapViewport target = view_;
    // Zooms in one level about the double-clicked point, animated.
    target.zoomAbout(view_.zoom + 1, event->position().x(), event->position().y());
    userMoved();
    moveTo(target, true);
}

void MapView::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 per wheel notch, so one notch adds half a level; a touchpad's smaller deltas
    // add fractions of that.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    animation_->stop();
    view_.zoomAbout(view_.zoom + steps / kWheelStepsPerZoom, event->position().x(), event->position().y());
    userMoved();
    update();
    emit regionChanged();
    event->accept();
}

void MapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Both backgrounds fill the whole widget first, which WA_OpaquePaintEvent relies on.
    if (showsTiles())
        paintTiles(painter);
    else
        paintGraticule(painter);
    // Overlays come last, so they lie above the background and the line.
    paintLine(painter);
    paintScaleBar(painter);
    paintAttribution(painter);
    paintTilesNotice(painter);
}

bool MapView::showsTiles() const
{
    return tileSource_ && !tileSource_->unreachable();
}

QRectF MapView::tilesNoticeRect() const
{
    const QFontMetricsF metrics(labelFont());
    // At most the widget's width less 16, so a long notice is elided by paintNote rather than
    // running off the edges.
    const double textWidth = std::min(metrics.horizontalAdvance(tilesNotice()) + 16, width() - 16.0);
    // Centred across the widget, just below the scale bar.
    return {(width() - textWidth) / 2, scaleBarRect().bottom() + 8, textWidth, metrics.height() + 8};
}

QString MapView::tilesNotice() const
{
    return tileSource_ && tileSource_->unreachable() ? tr("The map tiles could not be loaded.") : QString();
}

void MapView::paintTilesNotice(QPainter& painter)
{
    if (!tilesNotice().isEmpty())
        paintNote(painter, tilesNoticeRect(), tilesNotice(), labelFont(), 0.85f);
}

void MapView::paintTiles(QPainter& painter)
{
    painter.fillRect(rect(), kTileBackground);
    // The tile zoom is the nearest whole level, capped at the source's most; tiles are scaled to
    // fill. Worked: at zoom 2.6, z is 3, count is 8, and each tile spans 256·2^2.6/8 ≈ 194 points.
    const int z = std::clamp(int(std::lround(view_.zoom)), 0, tileSource_->maxZoom());
    const int count = 1 << z;
    const double tileSize = view_.worldSize() / count;
    const WorldPoint topLeft = view_.worldPointAt(0, 0);
    const WorldPoint bottomRight = view_.worldPointAt(width(), height());
    const int firstColumn = int(std::floor(topLeft.x * count));
    const int lastColumn = int(std::floor(bottomRight.x * count));
    // Columns may run past the world's edges to draw its copies, but rows are clamped, since
    // nothing lies north or south of the world.
    const int firstRow = std::max(0, int(std::floor(topLeft.y * count)));
    const int lastRow = std::min(count - 1, int(std::floor(bottomRight.y * count)));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int column = firstColumn; column <= lastColumn; ++column) {
        // Wraps a column into 0 to count − 1 for the source: with count 8, column −1 asks for tile
        // 7 and column 9 for tile 1.
        const int x = ((column % count) + count) % count;
        for (int row = firstRow; row <= lastRow; ++row) {
            const QImage image = tileSource_->tile(z, x, row);
            // A tile still on its way leaves the grey background; tileArrived brings a repaint
            // when it comes.
            if (image.isNull())
                continue;
            // Placed by the unwrapped column, so each copy of the world lands at its own place.
            const double left = (double(column) / count - topLeft.x) * view_.worldSize();
            const double top = (double(row) / count - topLeft.y) * view_.worldSize();
            // A hair of overlap hides the seams between scaled tiles.
            painter.drawImage(QRectF(left, top, tileSize + 0.5, tileSize + 0.5), image);
        }
    }
}

QPointF MapView::labelOrigin(const GraticuleLine& line) const
{
    // Meridians are named along the bottom and parallels along the left
    // edge, so that no two names meet where the lines cross.
    return line.meridian ? QPointF(line.position + 3, height() - 6.0) : QPointF(3, line.position - 3);
}

bool MapView::labelShown(const GraticuleLine& line) const
{
    // A parallel just above the bottom edge would be named over the names
    // of the meridians.
    return line.meridian || line.position < height() - 20;
}

void MapView::paintGraticule(QPainter& painter)
{
    painter.fillRect(rect(), kGraticuleBackground);
    painter.setFont(labelFont());
    for (const auto& line : graticuleLines(view_, kGraticuleSpacing)) {
        painter.setPen(QPen(kGraticuleLine, 1));
        if (line.meridian)
            painter.drawLine(QPointF(line.position, 0), QPointF(line.position, height()));
        else
            painter.drawLine(QPointF(0, line.position), QPointF(width(), line.position));
        if (!labelShown(line))
            continue;
        painter.setPen(kGraticuleText);
        painter.drawText(labelOrigin(line), QString::fromStdString(line.label));
    }
}

void MapView::paintLine(QPainter& painter)
{
    QPolygonF polygon;
    for (const auto& point : line_)
        polygon << pointForCoordinate({point.lat, point.lon});
    // With odd-even fill, any part of a self-crossing outline that is enclosed twice stays
    // unfilled.
    if (showArea_ && polygon.size() >= 3) {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        path.addPolygon(polygon);
        path.closeSubpath();
        painter.fillPath(path, kAreaColor);
    }
    if (polygon.size() >= 2) {
        painter.setPen(QPen(kLineColor, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(polygon);
    }
    if (!polygon.isEmpty()) {
        // The flag picture is centred on the first point moved by flagOffset_; without a picture,
        // a dot marks the point itself.
        const QPointF centre = polygon.front() + flagOffset_;
        const QRectF frame(centre.x() - flagSize_.width() / 2, centre.y() - flagSize_.height() / 2, flagSize_.width(),
                           flagSize_.height());
        if (flag_.isNull()) {
            painter.setPen(QPen(Qt::white, 2));
            painter.setBrush(kLineColor);
            painter.drawEllipse(polygon.front(), 6, 6);
        } else {
            painter.drawPixmap(frame, flag_, flag_.rect());
        }
    }
    // The user's position is drawn last, above the line and the flag.
    if (userLocation_) {
        const QPointF at = pointForCoordinate(*userLocation_);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(0, 0.478f, 1, 0.2f));
        painter.drawEllipse(at, 16, 16);
        painter.setPen(QPen(Qt::white, 3));
        painter.setBrush(kLineColor);
        painter.drawEllipse(at, 7, 7);
    }
}

MapView::ScaleBar MapView::scaleBar() const
{
    const MapCoordinate centre = coordinateFor(view_.center);
    // Metres per point at the centre's latitude: the equator's length spread over the world's
    // width, shortened by the cosine of the latitude; each zoom level halves it.
    const double metresPerPoint = std::cos(centre.latitude * std::numbers::pi / 180) * 2 * std::numbers::pi
        * kEarthRadiusMetres / view_.worldSize();
    // The negated test also refuses NaN, which no ordered comparison would catch.
    if (!(metresPerPoint > 0))
        return {};
    const double most = kScaleBarMaxLength * metresPerPoint;
    // Picks the largest 1, 2 or 5 times a power of ten that fits in kScaleBarMaxLength points.
    // Worked: at 38 m a point, 100 points allow 3800 m; power is 1000, 2000 fits and 5000 does
    // not, so the bar shows 2 km over about 53 points.
    const double power = std::pow(10, std::floor(std::log10(most)));
    double metres = power;
    for (double factor : {2.0, 5.0})
        if (factor * power <= most)
            metres = factor * power;
    // From 1000 m on, the text is in kilometres: 2000 m reads "2 km", 500 m reads "500 m".
    const QString text = metres >= 1000 ? QString("%1 km").arg(metres / 1000) : QString("%1 m").arg(metres);
    return {metres / metresPerPoint, text};
}

QRectF MapView::scaleBarRect() const
{
    const ScaleBar bar = scaleBar();
    const QFontMetricsF metrics(labelFont());
    // Wide enough for whichever is longer, the bar or its text.
    return {8, 8, std::max(bar.length, metrics.horizontalAdvance(bar.text)) + 8, metrics.height() + 10};
}

void MapView::paintScaleBar(QPainter& painter)
{
    const ScaleBar bar = scaleBar();
    if (bar.length <= 0)
        return;
    const QRectF frame = scaleBarRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.7f));
    painter.drawRoundedRect(frame, 3, 3);
    painter.setFont(labelFont());
    painter.setPen(Qt::black);
    painter.drawText(frame.adjusted(4, 1, -4, -7), Qt::AlignLeft | Qt::AlignTop, bar.text);
    const double y = frame.bottom() - 5;
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
    // The bar lies 4 points inside the frame's left edge, with ticks rising 4 points at both ends.
    painter.drawLine(QPointF(frame.left() + 4, y), QPointF(frame.left() + 4 + bar.length, y));
    painter.drawLine(QPointF(frame.left() + 4, y - 4), QPointF(frame.left() + 4, y));
    painter.drawLine(QPointF(frame.left() + 4 + bar.length, y - 4), QPointF(frame.left() + 4 + bar.length, y));
}

QString MapView::attribution() const
{
    return tileSource_ ? tileSource_->attribution() : QString();
}

QRectF MapView::attributionRect() const
{
    const QFontMetricsF metrics(systemFont(10));
    // A credit takes at most 60% of the width and is elided beyond that by paintNote.
    const double textWidth = std::min(metrics.horizontalAdvance(attribution()) + 8, width() * 0.6);
    return {(width() - textWidth) / 2, height() - metrics.height() - 4, textWidth, metrics.height() + 2};
}

void MapView::paintAttribution(QPainter& painter)
{
    if (!attribution().isEmpty())
        paintNote(painter, attributionRect(), attribution(), systemFont(10), 0.7f);
}

void MapView::paintNote(QPainter& painter, const QRectF& frame, const QString& text, const QFont& font, float opacity)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(1, 1, 1, opacity));
    painter.drawRect(frame);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The text is elided to the frame's width less 8 points of margin and centred both ways.
    painter.drawText(frame, Qt::AlignCenter, QFontMetricsF(font).elidedText(text, Qt::ElideRight, frame.width() - 8));
}

std::vector<AccessibleItem> MapView::accessibleItems() const
{
    std::vector<AccessibleItem> items;
    // Grid labels are listed only while the graticule is drawn, in the frames where paint puts
    // them: labelOrigin is the text's baseline, so each frame is raised by the ascent.
    if (!showsTiles()) {
        const QFontMetricsF metrics(labelFont());
        for (const auto& line : graticuleLines(view_, kGraticuleSpacing)) {
            if (!labelShown(line))
                continue;
            const QString label = QString::fromStdString(line.label);
            const QSizeF size(metrics.horizontalAdvance(label), metrics.height());
            const QPointF at = labelOrigin(line) - QPointF(0, metrics.ascent());
            items.push_back({"mapGridLabel", "MapLabel", QAccessible::StaticText, label, {}, QRectF(at, size), {},
                             layoutSize(labelFont())});
        }
    }
    const ScaleBar bar = scaleBar();
    // The scale, credit and notice are listed only when they are drawn, with the same frames that
    // paint uses.
    if (bar.length > 0)
        items.push_back({"mapScale", "MapLabel", QAccessible::StaticText, bar.text, {}, scaleBarRect(), {},
                         layoutSize(labelFont())});
    if (!attribution().isEmpty())
        items.push_back({"mapAttribution", "MapLabel", QAccessible::StaticText, attribution(), {}, attributionRect(),
                         {}, layoutSize(systemFont(10))});
    if (!tilesNotice().isEmpty())
        items.push_back({"mapTilesNotice", "MapLabel", QAccessible::StaticText, tilesNotice(), {}, tilesNoticeRect(),
                         {}, layoutSize(labelFont())});
    return items;
}

} // namespace fb
