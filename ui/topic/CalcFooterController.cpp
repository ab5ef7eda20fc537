/*
 * Builds the compact footer's three icon buttons and wires them to the controller's tape,
 * favourite and share actions. Its place at the bottom of the controller depends on three flags:
 * compact_ (the controller is at most 400 wide), minimal_ (the bar is collapsed) and scrolling_
 * (resetSize is suspended). shrinkBy shortens the bar a step at a time while the column is
 * dragged, and minimize snaps it fully open or fully closed.
 */
#include "ui/topic/CalcFooterController.h"

#include "core/library/Library.h"
#include "ui/base/IconButton.h"
#include "ui/base/ScreenServices.h"
#include "ui/topic/CalcController.h"
#include "ui/topic/LibraryColors.h"

#include <QIcon>
#include <QToolButton>

namespace fb {

CalcFooterController::CalcFooterController(CalcController* calcController)
    : QWidget(calcController)
    , calcController_(calcController)
{
    setObjectName("footer");
    setAutoFillBackground(true);
    QPalette p = palette();
    // The footer takes the library's header colour, so both bars match.
    p.setColor(QPalette::Window, toQColor(calcController->library()->headerColor));
    setPalette(p);
    tapeButton_ = makeButton("tapeButton", "Icon-TapeAdd.png", tr("Add to tape (Ctrl+T)"));
    favoritesButton_ = makeButton("favoritesButton", "Icon-FavoriteAdd.png", tr("Add to favorites (Ctrl+D)"));
    favoritesImage_ = "Icon-FavoriteAdd.png";
    shareButton_ = makeButton("shareButton", "Icon-Export.png", tr("Share as PDF (Ctrl+E)"));
    connect(tapeButton_, &QToolButton::clicked, calcController, &CalcController::addTape);
    connect(favoritesButton_, &QToolButton::clicked, calcController, &CalcController::addFavorites);
    // The pressed button is passed on as the anchor, so the share menu hangs from it.
    connect(shareButton_, &QToolButton::clicked, calcController, [calcController, this] {
        calcController->share(shareButton_);
    });
}

QToolButton* CalcFooterController::makeButton(const char* name, const QString& image, const QString& toolTip)
{
    // Each button is 50 wide and as tall as the bar; resetSize places them later.
    return makeIconButton(this, name, calcController_->services()->resourcePath(image.toStdString()), toolTip,
                          QSize(50, kHeight));
}

void CalcFooterController::setImage(QToolButton* button, const QString& image)
{
    // Icons keep their aspect inside the button.
    button->setIcon(QIcon(calcController_->services()->resourcePath(image.toStdString())));
}

QRect CalcFooterController::normalFrame() const
{
    const QSize screen = calcController_->size();
    return {0, screen.height() - kHeight, screen.width(), kHeight};
}

QRect CalcFooterController::collapsedFrame() const
{
    const QSize screen = calcController_->size();
    // A collapsed footer is a zero-height strip on the controller's bottom edge.
    return {0, screen.height(), screen.width(), 0};
}

void CalcFooterController::resetSize()
{
    // While a drag is moving the bars, a resize leaves the footer where the drag put it.
    if (scrolling_)
        return;
    compact_ = calcController_->width() <= kMaxCompactWidth;
    setVisible(compact_);
    // A wide screen gets the collapsed frame as well as being hidden, so areaFrame-style layouts
    // see no footer height.
    setGeometry(compact_ && !minimal_ ? normalFrame() : collapsedFrame());
    const int w = width();
    // The buttons sit right-aligned, 50 apart; at a width of 360, share starts at 310, favourites
    // at 260 and tape at 210.
    shareButton_->setGeometry(w - 50, 0, 50, kHeight);
    favoritesButton_->setGeometry(w - 100, 0, 50, kHeight);
    tapeButton_->setGeometry(w - 150, 0, 50, kHeight);
}

void CalcFooterController::minimize(bool minimal)
{
    minimal_ = minimal;
    // Un-minimizing a non-compact footer still leaves it collapsed.
    setGeometry(minimal_ || !compact_ ? collapsedFrame() : normalFrame());
}

void CalcFooterController::shrinkBy(double distance)
{
    // Only negative distances shrink the bar. Once it is minimal, only minimize brings it back.
    if (minimal_ || distance > 0)
        return;
    // A drag of 40 or more upward collapses the bar completely and marks it minimal.
    if (distance <= -kHeight) {
        setGeometry(collapsedFrame());
        minimal_ = true;
        return;
    }
    if (compact_) {
        const QSize screen = calcController_->size();
        // A distance of -15 gives a bar 25 high whose top is 25 above the bottom. A footer that is
        // not compact keeps its collapsed frame.
        setGeometry(0, int(screen.height() - kHeight - distance), screen.width(), int(kHeight + distance));
    }
}

void CalcFooterController::changeFavorite(bool favorite)
{
    favoritesImage_ = favorite ? "Icon-Favorite.png" : "Icon-FavoriteAdd.png";
    setImage(favoritesButton_, favoritesImage_);
    favoritesButton_->setToolTip(favorite ? tr("Remove from favorites (Ctrl+D)") : tr("Add to favorites (Ctrl+D)"));
    // The accessible name is the tooltip text before " (", for example "Add to favorites".
    favoritesButton_->setAccessibleName(favoritesButton_->toolTip().section(" (", 0, 0));
}

void CalcFooterController::changeTapeAdd(const std::string& topicType)
{
    // Tape adding is offered only for topics whose type is "calc".
    tapeButton_->setVisible(topicType == "calc");
}

} // namespace fb
