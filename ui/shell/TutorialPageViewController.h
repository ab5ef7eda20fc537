// One page of the tour: a picture from the resources fitted to the page and,
// when the page has one, a formatted text. The text's margin and base size
// grow with the page's width. Text and picture never overlap: the text
// takes the top of the page and the picture is fitted into the room below,
// on the blank page as the card behind both. A page without a picture of
// its own shows the blank page behind its text.
#pragma once

#include <QWidget>

#include <functional>
#include <string>

namespace fb {

class ImageView;
class RichTextView;
class ScreenServices;

class TutorialPageViewController : public QWidget {
    Q_OBJECT

public:
    // The picture of a page that names none, or one that cannot be read
    // from inside the resources.
    static constexpr const char* kBlankImage = "TourPage-blank.png";

    // goToLink follows the links of the text.
    TutorialPageViewController(ScreenServices* services, std::string imageFile, std::string richText,
                               unsigned pageIndex, std::function<void(const std::string&)> goToLink,
                               QWidget* parent = nullptr);

    const std::string& imageFile() const { return imageFile_; }
    const std::string& richText() const { return richText_; }
    unsigned pageIndex() const { return pageIndex_; }
    ImageView* pageImageView() const { return pageImageView_; }
    // The blank page behind a text and a picture of the page's own; null
    // otherwise.
    ImageView* cardView() const { return cardView_; }
    // Null while the page has no text.
    RichTextView* richTextView() const { return richTextView_; }
    // The file the picture was read from; empty when there was none to read.
    const QString& imagePath() const { return imagePath_; }
    // The text's margin on every side and its base size for the page's width.
    static int textMargin(double pageWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::string imageFile_;
    std::string richText_;
    unsigned pageIndex_;
    QString imagePath_;
    ImageView* cardView_ = nullptr;
    ImageView* pageImageView_;
    RichTextView* richTextView_ = nullptr;
};

} // namespace fb
