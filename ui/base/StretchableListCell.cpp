/*
 * Turns one cell into one of several list rows by making only the child widgets that kind of row
 * needs on its content view: title and chapter labels, a formatted-text view, an icon and a
 * separator line. Each display call builds what it needs, hides what it does not use, and places
 * everything in absolute coordinates from the cell's current size. prepareForReuse deletes every
 * part, so the next use starts bare. Selection and highlight changes are passed on to the labels
 * so their text colours follow the row. Formatted text is laid out once to measure a row and again
 * to show it.
 */
#include "ui/base/StretchableListCell.h"

#include "core/library/Records.h"
#include "ui/base/FittingLabel.h"
#include "ui/base/ImageView.h"
#include "ui/base/RichTextView.h"
#include "ui/base/ScreenServices.h"
#include "ui/base/UiFonts.h"
#include "ui/base/WidgetColors.h"

#include <QPixmap>

namespace fb {
namespace {

// Greys at two thirds and one third white, used for secondary text and the separator line.
const QColor kLightGrey = whiteLevel(2.0 / 3.0);
const QColor kDarkGrey = whiteLevel(1.0 / 3.0);

// The fixed base size of formatted-text rows, whatever the body text size.
constexpr double kRichTextSize = 15;
// Formatted-text rows use StaticMode, not the view's default InteractiveMode.
constexpr int kRichTextMode = StaticMode;

// Deletes a part and nulls its pointer, so the create… calls see it missing and build it again.
template <class T>
void drop(T*& view)
{
    delete view;
    view = nullptr;
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

StretchableListCell::StretchableListCell(const QString& reuseIdentifier, const ScreenServices* services,
                                         QWidget* parent)
    : TableCell(reuseIdentifier, parent)
    , services_(services)
{
    // Transparent until a display call picks colours; an invalid content colour turns the content
    // view's fill off.
    setBackgroundColor(Qt::transparent);
    setContentBackgroundColor(QColor());
}

void StretchableListCell::layoutSubviews()
{
    TableCell::layoutSubviews();
    if (separator_)
        separator_->setGeometry(10, height() - 1, width() - 20, 1);
}

void StretchableListCell::prepareForReuse()
{
    // Every part goes, so each display call rebuilds only what its kind of row needs; the base
    // call then clears selection and highlight.
    drop(titleLabel_);
    drop(chapterLabel_);
    drop(textView_);
    drop(iconView_);
    drop(separator_);
    setAccessibleName(QString());
    TableCell::prepareForReuse();
}

void StretchableListCell::createTitleLabel()
{
    // Made once per use of the cell; the 20×20 size is a placeholder that the display call
    // replaces.
    if (titleLabel_)
        return;
    titleLabel_ = new FittingLabel(contentView());
    titleLabel_->setObjectName("titleLabel");
    titleLabel_->setGeometry(0, 0, 20, 20);
    titleLabel_->show();
}

void StretchableListCell::createChapterLabel()
{
    if (chapterLabel_)
        return;
    chapterLabel_ = new FittingLabel(contentView());
    chapterLabel_->setObjectName("chapterLabel");
    chapterLabel_->setGeometry(0, 0, 20, 20);
    chapterLabel_->show();
}

void StretchableListCell::createSeparator()
{
    // The frame comes from the current size every time, so a display call after a resize moves an
    // existing line.
    const QRect frame(10, height() - 1, width() - 20, 1);
    if (separator_) {
        separator_->setGeometry(frame);
        return;
    }
    separator_ = new QWidget(contentView());
    separator_->setObjectName("separator");
    fillBackground(separator_, kDarkGrey);
    separator_->setGeometry(frame);
    separator_->show();
}

void StretchableListCell::createTextView()
{
    if (textView_)
        return;
    // Rows are chosen as a whole: links inside a row are not followed.
    textView_ = new RichTextView(services_->richTextServices([](const std::string&) {}), contentView());
    textView_->setObjectName("textView");
    // Placeholder size; estCellHeight and showRichText set the real geometry before laying text
    // out.
    textView_->setGeometry(0, 0, width() - 100, height());
    textView_->show();
}

float StretchableListCell::createIcon(const std::string& imageName, double topOffset, double bottomOffset)
{
    // An empty name drops any icon and reports no width.
    if (imageName.empty()) {
        drop(iconView_);
        return 0;
    }
    if (!iconView_) {
        iconView_ = new ImageView(contentView());
        iconView_->setObjectName("iconView");
        iconView_->show();
    }
    iconView_->setImage(QPixmap(services_->resourcePath(imageName)));
    // The offsets shrink the icon inside a 5-pixel margin: a 44-high cell with offsets 0 gives a
    // 30×34 icon at (10, 5).
    iconView_->setGeometry(10, int(5 + topOffset), 30, int(height() - 10 - topOffset - bottomOffset));
    return 30;
}

void StretchableListCell::clearAccessories()
{
    drop(iconView_);
    // Setting null deletes the cell's current accessory and lets the content view take the freed
    // width.
    setAccessoryView(nullptr);
}

void StretchableListCell::showParts(bool title, bool chapter, bool textBlock)
{
    // Parts that were never made are skipped; this only shows or hides and never creates.
    if (titleLabel_)
        titleLabel_->setVisible(title);
    if (chapterLabel_)
        chapterLabel_->setVisible(chapter);
    if (textView_)
        textView_->setVisible(textBlock);
}

void StretchableListCell::displayTitle(const std::string& title, const std::string& chapter,
                                       const std::string& section, int type, int)
{
    clearAccessories();
    createTitleLabel();
    createChapterLabel();
    createSeparator();
    showParts(true, true, false);
    setBackgroundColor(Qt::black);
    setContentBackgroundColor(QColor());
    setSelectionStyle(SelectionStyle::Grey);

    titleLabel_->setText(text(title));
    setAccessibleName(text(title));
    // top is the title's offset below the chapter line: 17 when that line is shown, else 0.
    int top = 0;
    if (!chapter.empty()) {
        // With a section the line reads "section - chapter".
        chapterLabel_->setText(section.empty() ? text(chapter) : text(section) + " - " + text(chapter));
        chapterLabel_->setFont(systemFont(12));
        chapterLabel_->setTextColor(kLightGrey);
        chapterLabel_->setHighlightedTextColor(kDarkGrey);
        chapterLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        top = 17;
    } else {
        // Hidden again after showParts showed it, so a topic without a chapter shows only its
        // title.
        chapterLabel_->hide();
    }
    titleLabel_->setWordWrap(false);
    titleLabel_->setMinimumScale(0.8);
    titleLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Types above 9 are tappable topic rows; 9 and below are headings that ignore touches and sit
    // on a dark band.
    if (type > kSectionRowType) {
        setRespondsToTouches(true);
        titleLabel_->setFont(systemFont(15));
        titleLabel_->setTextColor(Qt::white);
        titleLabel_->setHighlightedTextColor(whiteLevel(0.2));
        chapterLabel_->setGeometry(15, 1, width() - 60, 21);
        // In a 44-high row with a chapter line, the title fills y 17 to 44 under the chapter at y
        // 1.
        titleLabel_->setGeometry(15, top, width() - 60, height() - top);
    } else {
        setRespondsToTouches(false);
        setContentBackgroundColor(whiteLevel(0.25));
        titleLabel_->setGeometry(5, 0, width() - 45, height());
        // Headings show the title in upper case; the accessible name keeps the original text.
        titleLabel_->setText(text(title).toUpper());
        titleLabel_->setFont(systemFont(14, true));
        titleLabel_->setTextColor(kLightGrey);
        titleLabel_->setHighlightedTextColor(QColor());
    }
    // Brings the labels in line with a row that was already selected or pressed before this call.
    highlightLabels();
}

void StretchableListCell::displayChapter(const Chapter& chapter)
{
    clearAccessories();
    createTitleLabel();
    createSeparator();
    showParts(true, false, false);
    // A chapter row never uses the chapter line; one left over from an earlier kind of row stays
    // hidden.
    if (chapterLabel_)
        chapterLabel_->hide();

    titleLabel_->setText(text(chapter.title));
    setAccessibleName(text(chapter.title));
    titleLabel_->setTextColor(Qt::white);
    titleLabel_->setHighlightedTextColor(kDarkGrey);
    titleLabel_->setWordWrap(false);
    titleLabel_->setMinimumScale(1.0);
    titleLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContentBackgroundColor(QColor());
    const bool inSection = !chapter.section.empty();
    // Chapters inside a section are indented 15 and set smaller: at width 320 the title spans x
    // 25, 290 wide.
    const int indent = inSection ? 15 : 0;
    titleLabel_->setFont(systemFont(inSection ? 12 : 14));
    titleLabel_->setGeometry(indent + 10, 0, width() - 15 - indent, height());
    // A chapter without topics cannot be chosen.
    setRespondsToTouches(chapter.topicCount() > 0);
    highlightLabels();
}

void StretchableListCell::displaySearchKeyword(const std::string& keyword)
{
    displaySearchRow(keyword, "search.png");
}

void StretchableListCell::displaySearchTitle(const std::string& title)
{
    displaySearchRow(title, "page.png");
}

void StretchableListCell::displaySearchRow(const std::string& rowText, const std::string& iconName)
{
    setBackgroundColor(Qt::white);
    setContentBackgroundColor(Qt::white);
    clearAccessories();
    createTitleLabel();
    createChapterLabel();
    createSeparator();
    showParts(true, false, false);
    createIcon(iconName, 0, 0);
    // createIcon has made the view, since the icon name is never empty here; the search layout
    // then replaces its geometry with a narrower icon at x 3.
    iconView_->setGeometry(3, 5, 20, height() - 10);
    setSelectionStyle(SelectionStyle::Grey);
    setRespondsToTouches(true);

    titleLabel_->setText(text(rowText));
    setAccessibleName(text(rowText));
    titleLabel_->setFont(systemFont(15));
    titleLabel_->setTextColor(kDarkGrey);
    titleLabel_->setHighlightedTextColor(whiteLevel(0.2));
    titleLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLabel_->setWordWrap(false);
    titleLabel_->setMinimumScale(1.0);
    titleLabel_->setGeometry(25, 0, width() - 35, height());
    highlightLabels();
}

float StretchableListCell::estCellHeight(const std::string& markup)
{
    createTextView();
    // Only the width matters for measuring: the text is laid out at the cell width minus 50.
    textView_->setGeometry(25, 10, width() - 50, 15);
    const float h = textView_->displayText(markup, kRichTextSize, kRichTextMode);
    textView_->preview().cleanup();
    // The row is 35 taller than the text: markup laid out 60 high gives a 95-high row.
    return h + 35;
}

void StretchableListCell::showRichText(const std::string& markup)
{
    clearAccessories();
    createTextView();
    createSeparator();
    showParts(false, false, true);
    setRespondsToTouches(true);
    setContentBackgroundColor(Qt::white);
    textView_->setGeometry(25, 10, width() - 50, 15);
    // The first layout gives the text height. The view then moves to y 15 and grows by one line
    // plus 15: 60 high with 18-pixel lines gives 93.
    const float h = textView_->displayText(markup, kRichTextSize, kRichTextMode);
    const double lineHeight = textView_->preview().lineHeight();
    textView_->setGeometry(25, 15, width() - 50, int(h + lineHeight + 15));
    textView_->update();
}

void StretchableListCell::setSelected(bool selected, bool animated)
{
    TableCell::setSelected(selected, animated);
    // Labels switch to their highlighted colours whenever the row is selected or pressed.
    highlightLabels();
}

void StretchableListCell::setHighlighted(bool highlighted, bool animated)
{
    TableCell::setHighlighted(highlighted, animated);
    highlightLabels();
}

void StretchableListCell::highlightLabels()
{
    const bool on = isSelected() || isHighlighted();
    if (titleLabel_)
        titleLabel_->setHighlighted(on);
    if (chapterLabel_)
        chapterLabel_->setHighlighted(on);
}

} // namespace fb
