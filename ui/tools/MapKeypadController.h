// The keypad of a map field (keypad types 17 "mapArea" and 18
// "mapLength"): a map filling the keypad on which clicks measure the one
// quantity of the field, handed to the field after every change. Keys undo
// the last point, centre on the user and switch full screen on and off.
#pragma once

#include "core/value/CalcValue.h"
#include "ui/keypads/KeypadController.h"

#include <QObject>

#include <vector>

namespace fb {

class Library;
class MapKeyButton;
class MapLocation;
class MapView;

class MapKeypadController : public QObject, public KeypadController {
    Q_OBJECT

public:
    explicit MapKeypadController(FieldEditor* fieldController);
    ~MapKeypadController() override;

    void createButtonsInRect(const QRectF& rect) override;
    void clear() override;
    void unitsChanged(const Units* units) override;
    void expandingShrinkingComplete() override;

    void handleMapTap(const MapCoordinate& coordinate);
    void undoLine();
    void clearLine();
    void arrowPressed();
    void fullScreenPressed();
    double buttonSize() const;

    // 0 for an area, 1 for a length.
    int mapMode() const { return mapMode_; }
    MapView* mapView() const { return mapView_; }
    MapLocation* location() const { return location_; }
    const std::vector<MapPoint>& points() const { return points_; }
    const CalcValue& currentValue() const { return currentValue_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void layoutKeys(const QRectF& rect);
    void createLines();
    // The region and line into the value, and the value to the field; the
    // line is also stored for the next map when it has points.
    void handOver();
    void showInstructions();

    Library* library_ = nullptr;
    MapView* mapView_ = nullptr;
    MapKeyButton* arrowButton_ = nullptr;
    MapKeyButton* undoButton_ = nullptr;
    MapKeyButton* fullScreenButton_ = nullptr;
    MapLocation* location_ = nullptr;
    int mapMode_ = 1;
    MapRegion mapRegion_;
    const Units* currentUnits_ = nullptr;
    CalcValue currentValue_;
    std::vector<MapPoint> points_;
};

// Makes the map keypad the keypad of types 17 and 18.
void registerMapKeypads();

} // namespace fb
