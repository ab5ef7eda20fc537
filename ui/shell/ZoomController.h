// A picture of the text on its own over the dimmed screen, to be looked at
// closely: it opens fitted to the screen and zooms from 1 to 10 times with
// a pinch (Ctrl+wheel, a touch pinch or a touchpad pinch) around the
// fingers or the pointer; a drag moves it and a double tap returns it to 1.
// A touch pinch may stretch a little past the limits and springs back.
#pragma once

#include "ui/shell/Overlay.h"

#include <QPixmap>
#include <QPoint>
#include <QPointer>

#include <optional>

class QPushButton;
class QScrollArea;
class QVariantAnimation;

namespace fb {

class ImageView;

class ZoomController : public Overlay {
    Q_OBJECT

public:
    static constexpr double kMinimumZoom = 1;
    static constexpr double kMaximumZoom = 10;
    static constexpr int kBounceMs = 200;

    // imagePath: the picture's file, as the text resolved it.
    ZoomController(CalcLibraryController* libraryController, const std::string& imagePath);

    std::string overlayName() const override { return "zoom"; }

    const QPixmap& image() const { return image_; }
    QScrollArea* scrollView() const { return scrollView_; }
    ImageView* imageView() const { return imageView_; }
    QPushButton* doneButton() const { return doneButton_; }
    double zoomScale() const { return zoomScale_; }
    // Zooms about a point of the scroll view, which stays over the same
    // point of the picture; the scale is held within the limits.
    void setZoomScale(double scale, QPointF anchor);
    void done();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The scale without the limits, for the stretch of a pinch.
    void applyZoomScale(double scale, QPointF anchor);
    bool handleGesture(QEvent* event);
    void springBack(QPointF anchor);

    QPixmap image_;
    QScrollArea* scrollView_;
    ImageView* imageView_;
    QPushButton* doneButton_;
    double zoomScale_ = 1;
    // The pointer's last point and the scroll offsets of a drag.
    std::optional<QPoint> dragFrom_;
    bool pinching_ = false;
    QPointer<QVariantAnimation> bounce_;
};

// Lets the root controller show a picture zoomed (showZoomImage).
void registerZoom(CalcLibraryController& libraryController);

} // namespace fb
