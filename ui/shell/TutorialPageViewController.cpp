#include "ui/shell/TutorialPageViewController.h"

#include "core/richtext/ResourceFiles.h"
#include "ui/base/ImageView.h"
#include "ui/base/RichTextView.h"
#include "ui/base/ScreenServices.h"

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
    auto path = imageFile_.empty() ? std::nullopt : resourceFilePath(dir, imageFile_);
    if (!path)
        path = resourceFilePath(dir, kBlankImage);
    if (path) {
        imagePath_ = QString::fromStdString(*path);
        pageImageView_->setImage(QPixmap(imagePath_));
    }
    if (!richText_.empty()) {
        richTextView_ = new RichTextView(services->richTextServices(std::move(goToLink)), this);
        richTextView_->setObjectName("richTextView");
    }
}

int TutorialPageViewController::textMargin(double pageWidth)
{
    return int(std::floor(pageWidth / 280 * 13));
}

void TutorialPageViewController::resizeEvent(QResizeEvent*)
{
    pageImageView_->setGeometry(rect());
    if (!richTextView_)
        return;
    const int m = textMargin(width());
    richTextView_->setGeometry(rect().adjusted(m, m, -m, -m));
    richTextView_->displayText(richText_, m, InteractiveMode);
}

} // namespace fb
