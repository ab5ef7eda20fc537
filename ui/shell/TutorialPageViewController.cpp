/*
 * Resolves the page's picture through resourceFilePath, falling back to the blank image, and adds
 * a card and a rich text view only when the page has text. resizeEvent first lays the picture over
 * the whole page; with text, it sets the text inside the margin at the height displayText reports,
 * capped at the inner height; with a card, the card takes the whole page and the picture the room
 * below the text.
 */
#include "ui/shell/TutorialPageViewController.h"

#include "core/richtext/ResourceFiles.h"
#include "ui/base/ImageView.h"
#include "ui/base/RichTextView.h"
#include "ui/base/ScreenServices.h"

#include <algorithm>
#include <cmath>

namespace fb {

TutorialPageViewController::TutorialPageViewController(ScreenServices* services, std::string imageFile,
                                                       std::string richText, unsigned pageIndex,
                                                       std::function<void(const std::string&)> goToLink,
                                                       QWidget* parent)
    : QWidget(parent)
    , imageFile_(std::move(imageFile))
    , richText_(std::move(richText))
    , pageIndex_(pageIndex)
    , pageImageView_(new ImageView(this))
{
    setObjectName(QString("tourPage:%1").arg(pageIndex_));
    pageImageView_->setObjectName("pageImageView");
    // The content names the pictures: a name that would lead out of the
    // resources (an absolute path, "..") shows the blank page instead.
    const std::string& dir = services->resourceDir();
    const auto blank = resourceFilePath(dir, kBlankImage);
    auto path = imageFile_.empty() ? std::nullopt : resourceFilePath(dir, imageFile_);
    // Records whether the page's own name resolved, before the fallback overwrites path.
    const bool ownPicture = path.has_value();
    if (!path)
        path = blank;
    // If even the blank image cannot be resolved, imagePath_ stays empty and the view gets no
    // image.
    if (path) {
        imagePath_ = QString::fromStdString(*path);
        pageImageView_->setImage(QPixmap(imagePath_));
    }
    // Without text, cardView_ and richTextView_ stay null and resizeEvent stops after placing the
    // picture.
    if (richText_.empty())
        return;
    if (ownPicture && blank) {
        cardView_ = new ImageView(this);
        cardView_->setObjectName("cardView");
        cardView_->setImage(QPixmap(QString::fromStdString(*blank)));
        // Lowered beneath its siblings so the picture and text stay in front of it.
        cardView_->lower();
    }
    richTextView_ = new RichTextView(services->richTextServices(std::move(goToLink)), this);
    richTextView_->setObjectName("richTextView");
}

int TutorialPageViewController::textMargin(double pageWidth)
{
    // At 280 wide the margin is 13 and at 560 it is 26; fractions round down, so 300 gives 13.
    return int(std::floor(pageWidth / 280 * 13));
}

void TutorialPageViewController::resizeEvent(QResizeEvent*)
{
    pageImageView_->setGeometry(rect());
    if (!richTextView_)
        return;
    const int m = textMargin(width());
    const QRect inner = rect().adjusted(m, m, -m, -m);
    // The text view takes the whole inner frame first, so the text is laid out at its final width
    // before its height is read.
    richTextView_->setGeometry(inner);
    // A text taller than the page is cut at the inner height; the max keeps a page smaller than
    // two margins from giving a negative height.
    const int textHeight = std::min(int(std::ceil(richTextView_->displayText(richText_, m, InteractiveMode))),
                                    std::max(0, inner.height()));
    richTextView_->setGeometry(inner.x(), inner.y(), inner.width(), textHeight);
    if (!cardView_)
        return;
    cardView_->setGeometry(rect());
    // A 280 by 336 page has margin 13 and inner 254 by 310; with text 100 high the picture sits at
    // y 113 and is 210 high.
    pageImageView_->setGeometry(inner.adjusted(0, textHeight, 0, 0));
}

} // namespace fb
