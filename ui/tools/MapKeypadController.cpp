/*
 * Runs the keypad of a map field. On the first createButtonsInRect, build reads the field's
 * library, value and units, then makes the map view, the location and three keys. It opens on a
 * region and loads any stored line. Each tap, undo or clear changes points_, and createLines
 * redraws, measures and passes the value to the field. When the keypad view hides, or is still
 * visible when the controller goes, handOver puts the region and points into the value and, for a
 * non-empty line, into the library's saved state.
 */
#include "ui/tools/MapKeypadController.h"

#include "core/library/Library.h"
#include "ui/keypads/FieldEditor.h"
#include "ui/keypads/KeypadRegistry.h"
#include "ui/tools/MapControls.h"
#include "ui/tools/MapLocation.h"
#include "ui/tools/MapMeasurement.h"
#include "ui/tools/MapTileSettings.h"
#include "ui/tools/MapView.h"

#include <QEvent>
#include <QPalette>

namespace fb {

namespace {

// These are the keypad type numbers that registerMapKeypads claims.
constexpr int kMapAreaKeypad = 17;
constexpr int kMapLengthKeypad = 18;

} // namespace

MapKeypadController::MapKeypadController(FieldEditor* fieldController)
    : KeypadController(fieldController)
{
}

MapKeypadController::~MapKeypadController()
{
    // The view may go with its parent before the keypad does; without a
    // hide seen, the measurement is handed over here.
    if (mapView_ && keypadView() && keypadView()->isVisible())
        handOver();
}

void MapKeypadController::createButtonsInRect(const QRectF& rect)
{
    // A null mapView_ means build has not run, so build happens once and later calls only lay out
    // again.
    if (!mapView_) {
        build();
        // Children made after their parent is on screen stay hidden until shown.
        for (QWidget* part : {static_cast<QWidget*>(mapView_), static_cast<QWidget*>(undoButton_),
                              static_cast<QWidget*>(arrowButton_), static_cast<QWidget*>(fullScreenButton_)})
            part->show();
    }
    // The map fills the whole rect, and the keys are laid over it.
    mapView_->setGeometry(rect.toRect());
    layoutKeys(rect);
}

void MapKeypadController::build()
{
    FieldEditor* field = fieldController();
    // Without a field there is no library, so there are no tiles, pictures, instructions or
    // remembered line.
    library_ = field ? field->library() : nullptr;
    // A value from the field passes through usableMapValue, so bad points and regions never reach
    // the map.
    if (field && field->currentValue())
        currentValue_ = usableMapValue(*field->currentValue());
    currentUnits_ = field ? field->currentUnits() : nullptr;
    // Mode 0 (area) is used only when the value's type is mapArea; any other type, or none,
    // measures a length.
    mapMode_ = currentValue_.dataType() == std::optional<std::string>(TypeName::mapArea) ? 0 : 1;

    QWidget* view = keypadView();
    view->setObjectName("mapKeypad");
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(0.97f, 0.97f, 0.97f));
    view->setPalette(palette);
    // The filter turns the view's Hide into handOver and its Show into the instructions alert.
    view->installEventFilter(this);

    mapView_ = new MapView(view);
    mapView_->setObjectName("mapView");
    location_ = new MapLocation(mapView_);
    showUserLocation(*mapView_, *location_);
    // Each connection uses mapView_ as its context, so the lambdas stop firing once the map view
    // is destroyed.
    connect(location_, &MapLocation::changed, mapView_, [this] { showUserLocation(*mapView_, *location_); });
    connect(mapView_, &MapView::tapped, mapView_, [this](MapCoordinate c) { handleMapTap(c); });
    connect(mapView_, &MapView::tapWithdrawn, mapView_, [this] { undoLine(); });
    if (library_) {
        mapView_->setTileSource(makeMapTileSource(*library_));
        mapView_->setStartFlag(mapPicture(*library_, "Icon-StartFlag.png"), QSizeF(20, 20), QPointF(10, -10));
    }

    undoButton_ = new MapKeyButton(keypadFontAt(0.7), "Undo", view);
    undoButton_->setToolTip("Undo the last point");
    // Undo works once there is a point to take back, and looks it.
    undoButton_->setEnabled(false);
    QObject::connect(undoButton_, &QAbstractButton::clicked, mapView_, [this] { undoLine(); });
    arrowButton_ = new MapKeyButton(keypadFontAt(0.7), "", view);
    arrowButton_->setObjectName("arrowButton");
    arrowButton_->setToolTip("Show my location");
    arrowButton_->setAccessibleName("My Location");
    QObject::connect(arrowButton_, &QAbstractButton::clicked, mapView_, [this] { arrowPressed(); });
    fullScreenButton_ = new MapKeyButton(keypadFontAt(1.2), "", view);
    fullScreenButton_->setObjectName("fullScreenButton");
    fullScreenButton_->setToolTip("Full screen");
    fullScreenButton_->setAccessibleName("Full Screen");
    QObject::connect(fullScreenButton_, &QAbstractButton::clicked, mapView_, [this] { fullScreenPressed(); });
    if (library_) {
        arrowButton_->setPicture(mapPicture(*library_, "location_arrow.png"));
        fullScreenButton_->setPicture(mapPicture(*library_, "expand_fullscreen.png"));
    }

    // A keypad laid out into a row already on screen sees no show.
    if (view->isVisible())
        showInstructions();

    points_.reserve(10);
    // A value carrying its own point array, even an empty one, opens on its own region with its
    // own points, and the library's last line is then ignored.
    if (const auto& stored = currentValue_.pointArray()) {
        openMapAt(*mapView_, currentValue_.mapRegion(), *location_);
        points_ = *stored;
        createLines();
        return;
    }
    // Otherwise the map opens on the library's last region, and the last stored line is read as a
    // length record whatever the mode.
    if (library_) {
        openMapAt(*mapView_, library_->lastRegion, *location_);
        // With no stored dictionary, an empty one gives mapValueFromRecord no points.
        const PlistDict empty;
        const CalcValue last =
            mapValueFromRecord(library_->lastMapDict ? *library_->lastMapDict : empty, TypeName::mapLength);
        if (last.pointArray())
            points_ = *last.pointArray();
    }
    // The stored line is drawn and measured at once, as the map screen
    // does: the field shows its length or area, and the next click visibly
    // extends it.
    if (points_.empty()) {
        // With no points nothing is measured: the field is not told, and undo stays disabled.
        mapView_->setLine(points_, mapMode_ == 0);
        currentValue_.setPointArray(points_);
        return;
    }
    createLines();
}

double MapKeypadController::buttonSize() const
{
    return mapButtonSize();
}

void MapKeypadController::layoutKeys(const QRectF& rect)
{
    const double w = rect.width();
    const double h = rect.height();
    const double s = buttonSize();
    const QPointF at = rect.topLeft();
    // Each key is s square with a 0.1 s margin. In a 400×300 rect with s = 50, undo sits at (345,
    // 245), the arrow at (5, 245) and full screen at (345, 5).
    undoButton_->setFrame(QRectF(at + QPointF(w - 1.1 * s, h - 1.1 * s), QSizeF(s, s)));
    arrowButton_->setFrame(QRectF(at + QPointF(0.1 * s, h - 1.1 * s), QSizeF(s, s)));
    fullScreenButton_->setFrame(QRectF(at + QPointF(w - 1.1 * s, 0.1 * s), QSizeF(s, s)));
    // The keys are raised so that the map view never covers them.
    for (MapKeyButton* key : {undoButton_, arrowButton_, fullScreenButton_})
        key->raise();
}

void MapKeypadController::createLines()
{
    // createLines is called after every change to points_. It draws the line, enables undo only
    // when there is a point, and measures in the current units. It keeps the old region in the
    // value when the map's own region is unusable, then passes the value to the field.
    const bool area = mapMode_ == 0;
    mapView_->setLine(points_, area);
    undoButton_->setEnabled(!points_.empty());
    const MapRegion region = mapView_->region();
    const CalcValue measured = area ? measuredArea(points_, region, currentUnits_)
                                    : measuredLength(points_, region, currentUnits_, false);
    currentValue_.setNumericValue(measured.numericValue());
    currentValue_.setStringValue(measured.stringValue());
    if (isUsableRegion(region))
        currentValue_.setMapRegion(region);
    currentValue_.setPointArray(points_);
    if (FieldEditor* field = fieldController())
        field->changeCalcValue(currentValue_);
}

void MapKeypadController::handOver()
{
    const MapRegion region = mapView_->region();
    if (isUsableRegion(region))
        currentValue_.setMapRegion(region);
    currentValue_.setPointArray(points_);
    // Only a non-empty line is remembered; an empty one leaves lastRegion and lastMapDict as they
    // were.
    if (library_ && !points_.empty()) {
        if (isUsableRegion(region))
            library_->lastRegion = region;
        // The dictionary is made the first time a line is stored.
        if (!library_->lastMapDict)
            library_->lastMapDict = PlistDict::make();
        currentValue_.saveToDictionary(*library_->lastMapDict);
        library_->saveStates();
    }
    if (FieldEditor* field = fieldController())
        field->changeCalcValue(currentValue_);
}

void MapKeypadController::clear()
{
    clearLine();
}

void MapKeypadController::handleMapTap(const MapCoordinate& coordinate)
{
    // Points are kept in tap order, which is the order the line is drawn and measured in.
    points_.push_back({coordinate.latitude, coordinate.longitude});
    createLines();
}

void MapKeypadController::undoLine()
{
    // Undo with no points does nothing and sends nothing to the field.
    if (points_.empty())
        return;
    points_.pop_back();
    createLines();
}

void MapKeypadController::clearLine()
{
    // Before build there is no map or key to update, so this does nothing.
    if (!mapView_)
        return;
    points_.clear();
    createLines();
}

void MapKeypadController::arrowPressed()
{
    centreOnUser(*mapView_, *location_, keypadView()->window());
}

void MapKeypadController::unitsChanged(const Units* units)
{
    currentUnits_ = units;
    // Before build the units are only stored, and build then takes the field's units anyway.
    if (mapView_)
        createLines();
}

void MapKeypadController::fullScreenPressed()
{
    // The region before the resize is remembered for expandingShrinkingComplete to restore.
    mapRegion_ = mapView_->region();
    FieldEditor* field = fieldController();
    // Without a field the map stays as it is, and the key's picture follows the field's answer.
    const bool full = field && field->expandToFullScreen();
    if (library_)
        fullScreenButton_->setPicture(mapPicture(*library_, full ? "shrink_fullscreen.png" : "expand_fullscreen.png"));
}

void MapKeypadController::expandingShrinkingComplete()
{
    if (!mapView_)
        return;
    const MapSpan now = mapView_->region().span;
    // A zero or NaN span, as before layout, leaves the map unchanged.
    if (!(now.latitudeDelta > 0))
        return;
    // In the new shape the remembered centre and north-south extent come
    // back; the east-west extent follows the shape.
    const double r = float(mapRegion_.span.latitudeDelta / now.latitudeDelta);
    mapView_->setRegion({mapRegion_.center, {now.latitudeDelta * r, now.longitudeDelta * r}}, false);
}

bool MapKeypadController::eventFilter(QObject* watched, QEvent* event)
{
    // Only the keypad view's events are handled, and only once the map exists; every event still
    // passes on.
    if (watched == keypadView() && mapView_) {
        if (event->type() == QEvent::Hide) {
            handOver();
        } else if (event->type() == QEvent::Show) {
            showInstructions();
        }
    }
    return QObject::eventFilter(watched, event);
}

void MapKeypadController::showInstructions()
{
    if (library_)
        showMapInstructions(keypadView()->window(), *library_);
}

void registerMapKeypads()
{
    // Both types get the same controller, and build picks the mode from the value's type.
    for (int type : {kMapAreaKeypad, kMapLengthKeypad})
        registerKeypad(type, [](FieldEditor* field) { return std::make_unique<MapKeypadController>(field); });
}

} // namespace fb
