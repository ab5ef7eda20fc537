/*
 * Helpers for the map screen: a translucent light key that can show a picture instead of its
 * title, sizes and fonts scaled from the keypad's body text, pictures from the library's resource
 * folder, and alerts and map moves tied to the user's location. openMapAt picks the opening
 * region: the stored one when usable, else a start region from the location. While there is no fix
 * it waits for the first one, and moveToFirstFix then recentres only if the user has neither moved
 * the map nor drawn a line.
 */
#include "ui/tools/MapControls.h"

#include "core/library/Library.h"
#include "ui/base/AlertView.h"
#include "ui/base/UiFonts.h"
#include "ui/base/WidgetColors.h"
#include "ui/keypads/KeypadController.h"
#include "ui/topic/FieldFonts.h"
#include "ui/tools/MapLocation.h"
#include "ui/tools/MapMeasurement.h"
#include "ui/tools/MapStartRegion.h"
#include "ui/tools/MapView.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>

namespace fb {

namespace {

// A fifth of the face on each side, so a 60×60 face leaves a 36×36 room at offset 12.
constexpr double kPictureInset = 0.2;

} // namespace

MapKeyButton::MapKeyButton(const QFont& font, const QString& title, QWidget* parent)
    : KeypadButton(QRectF(), font, title, Qt::lightGray, parent)
{
    setBackgroundColor(mapKeyColor());
    // Dark on the light key, whatever the map shows through it: the light
    // grey title is the disabled key's.
    setTitleColor(whiteLevel(0.2));
}

void MapKeyButton::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void MapKeyButton::paintTitle(QPainter& painter) const
{
    // Without a picture, the keypad button draws its title as usual.
    if (picture_.isNull()) {
        KeypadButton::paintTitle(painter);
        return;
    }
    const QRectF face = faceRect();
    const QRectF room = face.adjusted(face.width() * kPictureInset, face.height() * kPictureInset,
                                      -face.width() * kPictureInset, -face.height() * kPictureInset);
    QSizeF size = picture_.size();
    // The picture is scaled to the room keeping its shape: 100×50 in a 36×36 room becomes 36×18,
    // centred.
    size.scale(room.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(room.center() - QPointF(size.width() / 2, size.height() / 2), size), picture_,
                       picture_.rect());
}

QColor mapKeyColor()
{
    return QColor::fromRgbF(0.9f, 0.9f, 0.9f, 0.7f);
}

QFont keypadFontAt(double factor)
{
    return systemFont(factor * KeypadController::bodyTextSize() * FieldFonts::stdFontFactor());
}

double mapButtonSize()
{
    // The width of six digits in the 0.8 keypad font.
    return QFontMetricsF(keypadFontAt(0.8)).horizontalAdvance("123456");
}

QPixmap mapPicture(const Library& library, const std::string& name)
{
    return QPixmap(QDir(QString::fromStdString(library.environment().resourceDir)).filePath(QString::fromStdString(name)));
}

void showMapInstructions(QWidget* window, Library& library)
{
    // Shown at most once while mapInstructionsShown stays set, and never again once the user turns
    // it off.
    if (!library.showMapInstructions || library.mapInstructionsShown)
        return;
    library.mapInstructionsShown = true;
    new AlertView(window, "Map Measure",
                  "Tap map to start a line. Add more taps to extend the line. Undo to remove last tap. Clear to "
                  "start a new line. Long press to copy/paste.",
                  {{"OK", nullptr, true},
                   {"Don't remind me again.", [&library] {
                        // The choice is saved at once, not only at the next store.
                        library.showMapInstructions = false;
                        library.saveStates();
                    }}});
}

void centreOnUser(MapView& map, const MapLocation& location, QWidget* window)
{
    // The map recentres only with permission and a fix; otherwise the alert tells a denied
    // permission from any other state.
    if (location.state() == LocationState::Allowed && location.fix()) {
        map.setRegion({*location.fix(), {kUserSpan, kUserSpan}}, true);
        return;
    }
    const QString message = location.state() == LocationState::Denied
        ? "Sorry, you need to change your settings to authorize this app to use Location Services."
        : "Sorry, authorization to use Location Services is still pending.";
    new AlertView(window, "Map", message, {{"Done", nullptr, true}});
}

void openMapAt(MapView& map, const MapRegion& stored, const MapLocation& location)
{
    if (isUsableRegion(stored)) {
        map.setRegion(stored, false);
        return;
    }
    if (const auto start = mapStartRegion(location))
        map.setRegion(*start, false);
    // With a fix already present there is nothing to wait for.
    if (location.fix())
        return;
    // The helper object is a child of the map, so the connection ends with the map, or after the
    // first fix when deleteLater removes it.
    auto* waiting = new QObject(&map);
    QObject::connect(&location, &MapLocation::changed, waiting, [&map, &location, waiting] {
        if (!location.fix())
            return;
        moveToFirstFix(map, *location.fix());
        waiting->deleteLater();
    });
}

void moveToFirstFix(MapView& map, const MapCoordinate& fix)
{
    if (!map.movedByUser() && map.line().empty())
        map.setRegion({fix, {kUserSpan, kUserSpan}}, true);
}

void showUserLocation(MapView& map, const MapLocation& location)
{
    // The location is shown only when allowed; in any other state it is cleared from the map.
    map.setUserLocation(location.state() == LocationState::Allowed ? location.fix() : std::nullopt);
}

} // namespace fb
