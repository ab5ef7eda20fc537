// The row of the navigation lists, the search lists and the tape list. One
// cell shows one of five kinds of row: a topic row with an optional chapter
// line, a section heading, a chapter row, a search row with an icon, or a
// block of formatted text. Its parts are made when a kind of row needs them
// and dropped when the list reuses the cell.
#pragma once

#include "ui/base/TableView.h"

#include <string>

namespace fb {

class Chapter;
class FittingLabel;
class ImageView;
class RichTextView;
class ScreenServices;

class StretchableListCell : public TableCell {
    Q_OBJECT

public:
    // Row types at or below this are section headings.
    static constexpr int kSectionRowType = 9;
    // The disclosure code every list passes: no accessory.
    static constexpr int kNoDisclosure = 101;

    StretchableListCell(const QString& reuseIdentifier, const ScreenServices* services, QWidget* parent = nullptr);

    FittingLabel* titleLabel() const { return titleLabel_; }
    FittingLabel* chapterLabel() const { return chapterLabel_; }
    RichTextView* textView() const { return textView_; }
    ImageView* iconView() const { return iconView_; }
    QWidget* separator() const { return separator_; }

    // A topic row (type above 9) or a section heading.
    void displayTitle(const std::string& title, const std::string& chapter, const std::string& section, int type,
                      int disclosure);
    void displayChapter(const Chapter& chapter);
    void displaySearchKeyword(const std::string& keyword);
    void displaySearchTitle(const std::string& title);
    // The row height that showRichText needs for the markup at this width.
    float estCellHeight(const std::string& markup);
    void showRichText(const std::string& markup);

    void createTitleLabel();
    void createChapterLabel();
    void createSeparator();
    void createTextView();
    // The width the icon takes: 30, or 0 when the name is empty.
    float createIcon(const std::string& imageName, double topOffset, double bottomOffset);
    void clearAccessories();

    void prepareForReuse() override;
    void setSelected(bool selected, bool animated) override;
    void setHighlighted(bool highlighted, bool animated) override;

protected:
    void layoutSubviews() override;

private:
    void displaySearchRow(const std::string& text, const std::string& iconName);
    void showParts(bool title, bool chapter, bool text);
    void highlightLabels();

    const ScreenServices* services_;
    FittingLabel* titleLabel_ = nullptr;
    FittingLabel* chapterLabel_ = nullptr;
    RichTextView* textView_ = nullptr;
    ImageView* iconView_ = nullptr;
    QWidget* separator_ = nullptr;
};

} // namespace fb
