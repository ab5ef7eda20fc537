// The map screen: a full-size screen over the content on which the user
// measures a line's length and the area it encloses by clicking points.
// The header shows both results and offers "Close" and "Clear"; keys on the
// map undo the last point and centre on the user. A long press (or a right
// click) opens the clipboard panel.
//
// The measurement and the map's region are kept in the library's state
// after every change, so that they survive the screen and the program
// whichever way either ends.
//
// Keyboard: Esc closes the clipboard panel, else the screen; Backspace
// undoes the last point; Ctrl+C copies; Ctrl+V opens the paste list.
#pragma once

#include "core/library/UnitType.h"
#include "core/value/CalcValue.h"
#include "ui/keypads/PasteController.h"
#include "ui/keypads/PasteDelegate.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace fb {

class Library;
class MapKeyButton;
class MapLocation;
class MapView;

class MapController : public QWidget, public PasteDelegate {
    Q_OBJECT

public:
    // removeOverlay: the root controller's, which "Close" asks to take the
    // screen away.
    MapController(Library* library, std::function<void()> removeOverlay, QWidget* parent = nullptr);
    ~MapController() override;

    Library* library() const { return library_; }
    MapView* mapView() const { return mapView_; }
    MapLocation* location() const { return location_; }
    const std::vector<MapPoint>& points() const { return points_; }
    const CalcValue& lengthValue() const { return lengthValue_; }
    const CalcValue& areaValue() const { return areaValue_; }
    QLabel* lengthLabel() const { return lengthLabel_; }
    QLabel* areaLabel() const { return areaLabel_; }
    PasteController* pasteController() const { return pasteController_; }

    void refreshMapDisplay();
    void handleMapTap(const MapCoordinate& coordinate);
    void undoLine();
    void clearLine();
    void arrowPressed();
    void done();
    // Opens the clipboard panel at a point of the screen; nothing while one
    // is open.
    void handleLongPress(QPointF point);
    double buttonSize() const;

    // PasteDelegate
    std::vector<std::string> typesCanPaste() override;
    QWidget* viewToPasteIn() override;
    void copyToClipboard() override;
    void pasteFromClipboard(const CalcValue& value) override;
    void cancelPasteController() override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildViews();
    void layoutViews();
    void chooseUnits();
    void createLines();
    // The working line and region into the state, and the state to its file.
    void storeMeasurement();
    void applyRegion(const MapRegion& region);

    Library* library_;
    std::function<void()> removeOverlay_;
    QWidget* headerView_ = nullptr;
    QPushButton* doneButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QLabel* lengthLabel_ = nullptr;
    QLabel* areaLabel_ = nullptr;
    MapView* mapView_ = nullptr;
    MapKeyButton* arrowButton_ = nullptr;
    MapKeyButton* undoButton_ = nullptr;
    MapLocation* location_ = nullptr;
    QPointer<PasteController> pasteController_;

    std::vector<MapPoint> points_;
    std::optional<UnitType> lengthType_, areaType_;
    const Units* lengthUnits_ = nullptr;
    const Units* areaUnits_ = nullptr;
    CalcValue lengthValue_, areaValue_;
};

} // namespace fb
