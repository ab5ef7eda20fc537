#include "ui/shell/ZoomController.h"

#include "ui/base/ImageView.h"
#include "ui/base/UiFonts.h"
#include "ui/shell/CalcLibraryController.h"
#include "ui/shell/CloseButton.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace fb {
namespace {

// How far past its limits a touch pinch may stretch the scale.
constexpr double kStretch = 1.25;
// A notch of the wheel (120 eighths of a degree) zooms by 2^(1/4).
constexpr double kWheelEighthsPerDoubling = 480;

} // namespace

ZoomController::ZoomController(CalcLibraryController* libraryController, const std::string& imagePath)
    : Overlay(libraryController->library(), libraryController)
    , image_(QString::fromStdString(imagePath))
    , scrollView_(new QScrollArea(this))
    , imageView_(new ImageView)
    , doneButton_(makeCloseButton(this, systemFont(16, true)))
{
    setObjectName("zoom");
    setWindowTitle("Image");
    // The screen behind shows through the dimming this paints.
    setAutoFillBackground(false);
    scrollView_->setObjectName("scrollView");
    scrollView_->setFrameShape(QFrame::NoFrame);
    // The picture shows whole at scale 1; scroll bars would take room from it.
    scrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView_->setAlignment(Qt::AlignCenter);
    scrollView_->setStyleSheet("QScrollArea { background: transparent; }");
    scrollView_->viewport()->setAutoFillBackground(false);
    scrollView_->viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    scrollView_->viewport()->grabGesture(Qt::PinchGesture);
    scrollView_->viewport()->installEventFilter(this);
    scrollView_->viewport()->setCursor(Qt::OpenHandCursor);
    imageView_->setObjectName("imageView");
    imageView_->setAccessibleName("Image");
    imageView_->setImage(image_);
    imageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    scrollView_->setWidget(imageView_);
    // The scroll area makes its widget fill its background with the light
    // page colour, which would hide the dimming all around the picture.
    imageView_->setAutoFillBackground(false);
    scrollView_->setWidgetResizable(false);
    connect(doneButton_, &QPushButton::clicked, this, [this] { done(); });
    // The button lies over the picture, which may be as light as its
    // title: a dark plate keeps the title readable on any picture.
    doneButton_->setStyleSheet("QPushButton { color: rgb(230, 230, 230); border: none; border-radius: 6px;"
                               " background: rgba(0, 0, 0, 180); }");
    doneButton_->raise();
}

void ZoomController::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.8f));
}

void ZoomController::resizeEvent(QResizeEvent*)
{
    if (bounce_)
        bounce_->stop();
    scrollView_->setGeometry(rect());
    zoomScale_ = kMinimumZoom;
    imageView_->resize(size());
    scrollView_->horizontalScrollBar()->setValue(0);
    scrollView_->verticalScrollBar()->setValue(0);
}

void ZoomController::setZoomScale(double scale, QPointF anchor)
{
    if (bounce_)
        bounce_->stop();
    applyZoomScale(std::clamp(scale, kMinimumZoom, kMaximumZoom), anchor);
}

void ZoomController::applyZoomScale(double scale, QPointF anchor)
{
    if (!(scale > 0))
        return;
    QScrollBar* h = scrollView_->horizontalScrollBar();
    QScrollBar* v = scrollView_->verticalScrollBar();
    const QPointF onImage = (anchor + QPointF(h->value(), v->value())) / zoomScale_;
    zoomScale_ = scale;
    // The view is the scroll area's size: it has no frame and no scroll bars,
    // and its viewport may not have heard of a new size yet.
    const QSize view = scrollView_->size();
    const QSize size(int(std::lround(view.width() * scale)), int(std::lround(view.height() * scale)));
    imageView_->resize(size);
    // The ranges now, not when the scroll area next hears of the new size.
    h->setRange(0, std::max(0, size.width() - view.width()));
    v->setRange(0, std::max(0, size.height() - view.height()));
    const QPointF offset = onImage * scale - anchor;
    h->setValue(int(std::lround(offset.x())));
    v->setValue(int(std::lround(offset.y())));
}

void ZoomController::springBack(QPointF anchor)
{
    const double limit = std::clamp(zoomScale_, kMinimumZoom, kMaximumZoom);
    if (limit == zoomScale_)
        return;
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(kBounceMs);
    animation->setStartValue(zoomScale_);
    animation->setEndValue(limit);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this, anchor](const QVariant& value) { applyZoomScale(value.toDouble(), anchor); });
    bounce_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool ZoomController::handleGesture(QEvent* event)
{
    auto* gestures = static_cast<QGestureEvent*>(event);
    auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture));
    if (!pinch)
        return false;
    gestures->accept(pinch);
    const QPointF anchor = scrollView_->viewport()->mapFromGlobal(pinch->centerPoint());
    if (pinch->state() == Qt::GestureStarted) {
        if (bounce_)
            bounce_->stop();
        // The first finger's touch arrived as a press too: it is no drag.
        dragFrom_.reset();
        pinching_ = true;
    }
    if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
        applyZoomScale(std::clamp(zoomScale_ * pinch->scaleFactor(), kMinimumZoom / kStretch, kMaximumZoom * kStretch),
                       anchor);
    if (pinch->state() == Qt::GestureFinished || pinch->state() == Qt::GestureCanceled) {
        pinching_ = false;
        springBack(anchor);
    }
    return true;
}

bool ZoomController::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            return false;
        const int eighths = wheel->angleDelta().y() ? wheel->angleDelta().y() : wheel->pixelDelta().y();
        setZoomScale(zoomScale_ * std::exp2(eighths / kWheelEighthsPerDoubling), wheel->position());
        return true;
    }
    case QEvent::NativeGesture: {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() != Qt::ZoomNativeGesture)
            return false;
        setZoomScale(zoomScale_ * (1 + gesture->value()), gesture->position());
        return true;
    }
    case QEvent::Gesture:
        return handleGesture(event);
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        dragFrom_.reset();
        setZoomScale(kMinimumZoom, mouse->position());
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (!pinching_)
            dragFrom_ = mouse->globalPosition().toPoint();
        return true;
    }
    case QEvent::MouseMove: {
        if (!dragFrom_)
            return false;
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        const QPoint moved = at - *dragFrom_;
        dragFrom_ = at;
        QScrollBar* h = scrollView_->horizontalScrollBar();
        QScrollBar* v = scrollView_->verticalScrollBar();
        h->setValue(h->value() - moved.x());
        v->setValue(v->value() - moved.y());
        return true;
    }
    case QEvent::MouseButtonRelease:
        dragFrom_.reset();
        return true;
    default:
        return false;
    }
}

void ZoomController::done()
{
    removeOverlay();
}

void registerZoom(CalcLibraryController& libraryController)
{
    libraryController.registerOverlay(OverlayKind::Zoom, [](CalcLibraryController* root, const std::string& image) {
        return std::make_unique<ZoomController>(root, image);
    });
}

} // namespace fb
