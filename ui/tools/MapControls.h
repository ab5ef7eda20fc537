// What the map screen and the map keypad share: their picture keys, the key
// size, the instructions alert, the region they open on, and the arrow
// key's answer.
#pragma once

#include "core/value/CalcValue.h"
#include "ui/keypads/KeypadButton.h"

#include <QPixmap>

#include <string>

namespace fb {

class Library;
class MapLocation;
class MapView;

// A square map key showing a picture (the arrow, full screen) or a title.
class MapKeyButton : public KeypadButton {
    Q_OBJECT

public:
    // The key belongs to parent; objectName and toolTip name a picture key.
    MapKeyButton(const QFont& font, const QString& title, QWidget* parent);
    void setPicture(const QPixmap& picture);

protected:
    void paintTitle(QPainter& painter) const override;

private:
    QPixmap picture_;
};

// The background of the map keys.
QColor mapKeyColor();
// keypadSmallFont, keypadVerySmallFont, keypadBigFont: the body font at
// 0.8, 0.7 and 1.2 · P · F.
QFont keypadFontAt(double factor);
// The side of a square map key: the width of "123456" in keypadSmallFont.
double mapButtonSize();
// A picture of the library's resources; null when it is missing.
QPixmap mapPicture(const Library& library, const std::string& name);

// The "Map Measure" alert, once a run: "OK" closes it until the next run,
// "Don't remind me again." turns it off for good.
void showMapInstructions(QWidget* window, Library& library);
// The span the arrow key shows around the user, in degrees: a block or two.
inline constexpr double kUserSpan = 0.002;

// The arrow key: centres the map on the user's fix, or says in an alert why
// it cannot.
void centreOnUser(MapView& map, const MapLocation& location, QWidget* window);
// The stored region when there is one, else where a map opens on a first
// start (mapStartRegion). The user's position mostly comes after the map
// is shown: opened without one, the map moves to the first fix
// (moveToFirstFix).
void openMapAt(MapView& map, const MapRegion& stored, const MapLocation& location);
// Centres the map on the fix unless the user has moved it or begun a line.
void moveToFirstFix(MapView& map, const MapCoordinate& fix);
// The user's position on the map while it may be shown.
void showUserLocation(MapView& map, const MapLocation& location);

} // namespace fb
