/*
 * Builds the map-measure screen and keeps four things in step: the tapped points, the measured
 * length and area, the header labels and the library's stored state. Taps, undo and clear change
 * points_ and then go through createLines, which redraws the line, remeasures both values,
 * relabels the header and stores the measurement. The constructor opens the map at the stored
 * line's region or the last region. showEvent, through refreshMapDisplay, then picks units and
 * reloads region and points from lengthValue_. As the paste delegate it pushes both values to the
 * clipboard, and it takes a pasted map value as both length and area.
 */
#include "ui/tools/MapController.h"

#include "core/library/Library.h"
#include "ui/base/EditingKeys.h"
#include "ui/base/UiFonts.h"
#include "ui/base/WidgetColors.h"
#include "ui/keypads/SystemClipboard.h"
#include "ui/tools/ClipboardPanel.h"
#include "ui/tools/MapControls.h"
#include "ui/tools/MapLocation.h"
#include "ui/tools/MapMeasurement.h"
#include "ui/tools/MapTileSettings.h"
#include "ui/tools/MapView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace fb {

namespace {

// Also the top of the map view, and the height at which Ctrl+V opens the clipboard panel.
constexpr double kHeaderHeight = 40;
constexpr double kHeaderButtonWidth = 60;
constexpr double kLabelWidth = 200;

// The content's map units: lengths in family "2", areas in family "1".
constexpr const char* kLengthTypeId = "2";
constexpr const char* kAreaTypeId = "1";

QPushButton* headerButton(const QString& title, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setFont(systemFont(13));
    button->setCursor(Qt::PointingHandCursor);
    // The header buttons never take focus, so the keyboard stays with the controller, whose
    // keyPressEvent handles Esc, Backspace and copy and paste.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet("QPushButton { color: rgba(230, 230, 230, 255); border: none; background: transparent; }");
    return button;
}

QLabel* resultLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(systemFont(16));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("QLabel { color: white; background: transparent; }");
    return label;
}

} // namespace

MapController::MapController(Library* library, std::function<void()> removeOverlay, QWidget* parent)
    : QWidget(parent)
    , library_(library)
    , removeOverlay_(std::move(removeOverlay))
{
    // Without focus the widget would not get the key presses that keyPressEvent handles.
    setFocusPolicy(Qt::StrongFocus);
    buildViews();
    location_ = new MapLocation(this);
    // Shown once now, then again on every change of the location.
    showUserLocation(*mapView_, *location_);
    connect(location_, &MapLocation::changed, this, [this] { showUserLocation(*mapView_, *location_); });

    const PlistDict empty;
    // When there is no stored dictionary, an empty one is read, so both values still come out of
    // mapValueFromRecord.
    const PlistDict& stored = library_->lastMapDict ? *library_->lastMapDict : empty;
    lengthValue_ = mapValueFromRecord(stored, TypeName::mapLength);
    areaValue_ = mapValueFromRecord(stored, TypeName::mapArea);
    points_.reserve(10);
    // With a stored non-empty line, the map opens at that line's region. Otherwise it opens at the
    // last region, and the length value is given the still-empty working points, so
    // refreshMapDisplay later takes its stored branch.
    if (lengthValue_.pointArray() && !lengthValue_.pointArray()->empty()) {
        openMapAt(*mapView_, lengthValue_.mapRegion(), *location_);
    } else {
        openMapAt(*mapView_, library_->lastRegion, *location_);
        lengthValue_.setPointArray(points_);
    }
}

MapController::~MapController() = default;

void MapController::buildViews()
{
    mapView_ = new MapView(this);
    mapView_->setObjectName("mapView");
    mapView_->setTileSource(makeMapTileSource(*library_));
    mapView_->setStartFlag(mapPicture(*library_, "Icon-StartFlag.png"), QSizeF(40, 40), QPointF(20, -20));
    connect(mapView_, &MapView::tapped, this, &MapController::handleMapTap);
    // Withdrawing a tap removes the last point, just as the Undo key does.
    connect(mapView_, &MapView::tapWithdrawn, this, &MapController::undoLine);
    connect(mapView_, &MapView::longPressed, this,
            [this](QPointF point) { handleLongPress(mapView_->mapTo(this, point.toPoint())); });
    connect(mapView_, &MapView::regionChanged, this, [this] {
        // Unusable regions are not stored, so the library keeps the last good one.
        if (isUsableRegion(mapView_->region()))
            library_->lastRegion = mapView_->region();
    });

    headerView_ = new QWidget(this);
    headerView_->setObjectName("headerView");
    headerView_->setAutoFillBackground(true);
    QPalette palette = headerView_->palette();
    // Dark grey (a third of white): its light titles read at 6:1.
    palette.setColor(QPalette::Window, whiteLevel(1.0 / 3.0));
    headerView_->setPalette(palette);
    doneButton_ = headerButton("Close", "doneButton", headerView_);
    connect(doneButton_, &QPushButton::clicked, this, &MapController::done);
    clearButton_ = headerButton("Clear", "clearButton", headerView_);
    connect(clearButton_, &QPushButton::clicked, this, &MapController::clearLine);
    lengthLabel_ = resultLabel("length", "lengthLabel", headerView_);
    areaLabel_ = resultLabel("area", "areaLabel", headerView_);

    undoButton_ = new MapKeyButton(keypadFontAt(0.7), "Undo", this);
    undoButton_->setToolTip("Undo the last point");
    // Undo works once there is a point to take back, and looks it.
    undoButton_->setEnabled(false);
    connect(undoButton_, &QAbstractButton::clicked, this, &MapController::undoLine);
    arrowButton_ = new MapKeyButton(systemFont(13), "", this);
    arrowButton_->setObjectName("arrowButton");
    arrowButton_->setToolTip("Show my location");
    arrowButton_->setAccessibleName("My Location");
    arrowButton_->setPicture(mapPicture(*library_, "location_arrow.png"));
    connect(arrowButton_, &QAbstractButton::clicked, this, &MapController::arrowPressed);
}

double MapController::buttonSize() const
{
    return mapButtonSize();
}

void MapController::layoutViews()
{
    const double w = width();
    const double h = height();
    // Derived from the keypad font on each layout; for example, with s = 60 and a height of 700,
    // both keys sit at y = 700 − 66 = 634.
    const double s = buttonSize();
    headerView_->setGeometry(QRectF(0, 0, w, kHeaderHeight).toRect());
    doneButton_->setGeometry(QRectF(0, 0, kHeaderButtonWidth, kHeaderHeight).toRect());
    // Both labels are centred: on a width of 400 they span x from 100 to 300.
    lengthLabel_->setGeometry(QRectF((w - kLabelWidth) / 2, 5, kLabelWidth, 20).toRect());
    areaLabel_->setGeometry(QRectF((w - kLabelWidth) / 2, 20, kLabelWidth, 20).toRect());
    clearButton_->setGeometry(QRectF(w - kHeaderButtonWidth, 0, kHeaderButtonWidth, kHeaderHeight).toRect());
    mapView_->setGeometry(QRectF(0, kHeaderHeight, w, h - kHeaderHeight).toRect());
    undoButton_->setFont(keypadFontAt(0.7));
    undoButton_->setFrame(QRectF(w - 1.1 * s, h - 1.1 * s, s, s));
    arrowButton_->setFrame(QRectF(0.1 * s, h - 1.1 * s, s, s));
    // Raised after the map is placed, so the keys stay drawn above it.
    undoButton_->raise();
    arrowButton_->raise();
    // An open clipboard panel is closed on every layout.
    if (pasteController_)
        cancelPasteController();
}

void MapController::chooseUnits()
{
    // Only the exact text "metric" selects the metric units; any other value selects the others.
    const bool metric = library_->unitsPref == "metric";
    // The types are rebuilt on every call, and the units are looked up afterwards from these new
    // types.
    lengthType_.emplace(kLengthTypeId, library_);
    areaType_.emplace(kAreaTypeId, library_);
    lengthUnits_ = lengthType_->unitsForUnitsId(metric ? "15" : "14");
    areaUnits_ = areaType_->unitsForUnitsId(metric ? "14" : "12");
}

void MapController::applyRegion(const MapRegion& region)
{
    mapView_->setRegion(region, false);
}

void MapController::refreshMapDisplay()
{
    chooseUnits();
    // A stored point array becomes the working line, and createLines then remeasures and restores
    // it. Without one, the last region is used and the empty working points are attached.
    if (const auto& stored = lengthValue_.pointArray()) {
        applyRegion(lengthValue_.mapRegion());
        points_ = *stored;
        createLines();
    } else {
        applyRegion(library_->lastRegion);
        lengthValue_.setPointArray(points_);
    }
}

void MapController::createLines()
{
    mapView_->setLine(points_, true);
    undoButton_->setEnabled(!points_.empty());
    const MapRegion region = mapView_->region();
    // Both values are remeasured from the whole point list with the current region and units, so
    // undo and clear need no bookkeeping of their own.
    lengthValue_ = measuredLength(points_, region, lengthUnits_, true);
    areaValue_ = measuredArea(points_, region, areaUnits_);
    lengthLabel_->setText(QString::fromStdString(resultLabel(lengthValue_, lengthUnits_)));
    areaLabel_->setText(QString::fromStdString(resultLabel(areaValue_, areaUnits_)));
    // Every change of the line is stored at once.
    storeMeasurement();
}

void MapController::storeMeasurement()
{
    const MapRegion region = mapView_->region();
    // The region is written only when usable; otherwise the values keep the region they had.
    if (isUsableRegion(region)) {
        library_->lastRegion = region;
        lengthValue_.setMapRegion(region);
        areaValue_.setMapRegion(region);
    }
    // The dictionary is created on the first store.
    if (!library_->lastMapDict)
        library_->lastMapDict = PlistDict::make();
    // Only the length value is written; the constructor reads both values back from this one
    // dictionary.
    lengthValue_.saveToDictionary(*library_->lastMapDict);
    library_->saveStates();
}

void MapController::handleMapTap(const MapCoordinate& coordinate)
{
    // Points are kept in tap order, and the last one is the one undo removes.
    points_.push_back({coordinate.latitude, coordinate.longitude});
    createLines();
}

void MapController::undoLine()
{
    // An empty line means no redraw and no store.
    if (points_.empty())
        return;
    points_.pop_back();
    createLines();
}

void MapController::clearLine()
{
    points_.clear();
    createLines();
}

void MapController::arrowPressed()
{
    centreOnUser(*mapView_, *location_, window());
}

void MapController::done()
{
    if (pasteController_)
        cancelPasteController();
    // The working points are set on the length value before the last store.
    lengthValue_.setPointArray(points_);
    storeMeasurement();
    // removeOverlay_ may be empty, in which case the screen stays after storing.
    if (removeOverlay_)
        removeOverlay_();
}

void MapController::handleLongPress(QPointF point)
{
    if (!pasteController_)
        pasteController_ = openClipboardPanel(this, this, library_, point);
}

std::vector<std::string> MapController::typesCanPaste()
{
    return {TypeName::mapLength, TypeName::mapArea};
}

QWidget* MapController::viewToPasteIn()
{
    return this;
}

void MapController::copyToClipboard()
{
    const MapRegion region = mapView_->region();
    // Each value gets the region (when usable), the current points, its unit ids (empty strings
    // when there are none) and a fixed format, and is then pushed as its own entry.
    auto push = [this, &region](CalcValue& value, const std::optional<UnitType>& type, const Units* units) {
        if (isUsableRegion(region))
            value.setMapRegion(region);
        value.setPointArray(points_);
        auto entry = PlistDict::make();
        value.saveToDictionary(*entry);
        entry->set("unitTypeId", type ? type->unitTypeId : std::string());
        entry->set("unitsId", units ? units->unitsId : std::string());
        entry->set("format", "0.1");
        library_->pushClipboard(entry);
    };
    // The clipboard lists the newest first: the area stands above the length.
    push(lengthValue_, lengthType_, lengthUnits_);
    push(areaValue_, areaType_, areaUnits_);
    // The newest entry, which is the area pushed second, is the one shared.
    shareNewestClipboardEntry(*library_);
    cancelPasteController();
}

void MapController::pasteFromClipboard(const CalcValue& value)
{
    // One pasted value serves as both; the data types are then reset so each holds its own kind,
    // and refreshMapDisplay takes its points and region.
    const CalcValue pasted = usableMapValue(value);
    lengthValue_ = pasted;
    lengthValue_.setDataType(TypeName::mapLength);
    areaValue_ = pasted;
    areaValue_.setDataType(TypeName::mapArea);
    refreshMapDisplay();
    cancelPasteController();
}

void MapController::cancelPasteController()
{
    closeClipboardPanel(pasteController_, this);
}

bool MapController::event(QEvent* event)
{
    // An editing key claimed by claimEditingKey does not reach QWidget::event.
    return claimEditingKey(event) || QWidget::event(event);
}

void MapController::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (control && event->key() == Qt::Key_C) {
        copyToClipboard();
    } else if (control && event->key() == Qt::Key_V) {
        // The panel opens centred on the bottom of the header, and the paste list opens only if
        // the panel offers a paste button.
        handleLongPress(QPointF(width() / 2.0, kHeaderHeight));
        if (pasteController_ && pasteController_->pasteButton())
            pasteController_->showPasteList();
    } else if (event->key() == Qt::Key_Escape) {
        // Esc closes the panel if one is open; only with no panel open does it close the screen.
        if (pasteController_)
            cancelPasteController();
        else
            done();
    } else if (event->key() == Qt::Key_Backspace) {
        undoLine();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void MapController::resizeEvent(QResizeEvent*)
{
    layoutViews();
}

void MapController::showEvent(QShowEvent*)
{
    setFocus();
    // Every show picks the units again and reloads the line, then offers the instructions.
    refreshMapDisplay();
    showMapInstructions(window(), *library_);
}

} // namespace fb
