/*
 * Builds and re-lays the title row at the top of a topic: a fitting label with the chapter line,
 * over a rich text view with the title in white, on the library's title colour.
 * loadTitleForController creates both and returns the y below the row. update refreshes the
 * label's font and geometry, and lays the title out again only when its size or the view's width
 * changed. clear nulls both pointers, so update then returns y unchanged.
 */
#include "ui/topic/TitleFieldController.h"

#include "core/calc/Topic.h"
#include "core/library/Library.h"
#include "core/tape/PlainTextMarkup.h"
#include "ui/base/RichTextView.h"
#include "ui/base/UiFonts.h"
#include "ui/topic/CalcViewController.h"
#include "ui/topic/FieldFonts.h"
#include "ui/topic/FieldRow.h"
#include "ui/base/FittingLabel.h"
#include "ui/topic/LibraryColors.h"

namespace fb {
namespace {

std::string titleMarkup(const Topic& topic)
{
    // The plain title is turned into markup by plainTextMarkup before it is wrapped in the white
    // colour span.
    return "<fs@#FFFFFF>" + plainTextMarkup(topic.title) + "</fs>";
}

} // namespace

QFont TitleFieldController::smallFont()
{
    return systemFont(0.6 * layoutSize(FieldFonts::textFont()));
}

double TitleFieldController::smallHeight()
{
    // The height of a run of digits in the small font sets the chapter band, which is 1.2 times
    // this.
    return FieldFonts::textSize("12345678", smallFont()).height();
}

float TitleFieldController::loadTitleForController(float y)
{
    const Topic* topic = calcController()->topic();
    const double L = FieldFonts::leftBorder();
    const double IW = areaWidth() - L - FieldFonts::rightBorder();
    const double hs = smallHeight();
    const double F = FieldFonts::stdFontFactor();

    auto row = std::make_unique<FieldRow>();
    row->setObjectName("title");
    row->setBackground(toQColor(library()->titleColor));
    chapterLabel_ = new FittingLabel(row.get());
    chapterLabel_->setObjectName("chapterLabel");
    chapterLabel_->setFont(smallFont());
    chapterLabel_->setText(QString::fromStdString(topic->sectionChapterTitle()));
    chapterLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    chapterLabel_->setTextColor(QColor::fromRgbF(0.9f, 0.9f, 0.9f));
    chapterLabel_->setMinimumScale(0.5);
    chapterLabel_->setGeometry(pixelRect({L, 0, IW, 1.2 * hs}));

    titleView_ = new RichTextView(calcController()->richTextServices(), row.get());
    titleView_->setObjectName("titleText");
    titleView_->setGeometry(pixelRect({L, hs, IW, 1}));
    const float N = titleView_->displayText(titleMarkup(*topic), 1.4 * layoutSize(smallFont()) * F);
    titleView_->setAccessibleName(QString::fromStdString(topic->title));
    row->setAccessibleName(QString::fromStdString(topic->title));
    // The title starts at hs, inside the 1.2 hs chapter band, so the row is the band plus the
    // title height N; hs 10 and N 30 give 42.
    const double height = 1.2 * hs + N;
    row->setGeometry(pixelRect({0, y, areaWidth(), height}));
    titleView_->setGeometry(pixelRect({L, hs, IW, N}));
    setView(std::move(row));
    return float(y + height + 5);
}

float TitleFieldController::update(float y)
{
    if (!titleView_)
        return y;
    const Topic* topic = calcController()->topic();
    const double L = FieldFonts::leftBorder();
    const double IW = areaWidth() - L - FieldFonts::rightBorder();
    const double hs = smallHeight();
    const double base = 1.6 * layoutSize(smallFont()) * FieldFonts::stdFontFactor();
    chapterLabel_->setFont(smallFont());
    chapterLabel_->setGeometry(pixelRect({L, 0, IW, 1.2 * hs}));
    titleView_->resize(int(IW), titleView_->height());
    if (titleView_->preview().fontSize() != base || titleView_->laidOutWidth() != titleView_->width())
        titleView_->displayText(titleMarkup(*topic), base);
    const double N = titleView_->preview().textHeight();
    const double k = 0.3 * titleView_->capHeight();
    // k, three tenths of the title's cap height, pads the title above and below. hs 10, N 30 and a
    // cap height of 20 give k 6 and a row of 12 + 30 + 12 = 54.
    const double height = 1.2 * hs + N + 2 * k;
    view()->setGeometry(pixelRect({0, y, areaWidth(), height}));
    titleView_->setGeometry(pixelRect({L, hs + k, IW, N}));
    // The returned y leaves a gap of 3 below the row.
    return float(y + height + 3);
}

void TitleFieldController::clear()
{
    titleView_ = nullptr;
    chapterLabel_ = nullptr;
    FieldController::clear();
}

} // namespace fb
