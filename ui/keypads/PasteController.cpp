/*
 * Builds the clipboard panel: loadClipboard filters the clipboard through the delegate into three
 * vectors kept in step, showClipboardAt lays out a full-size cancel button, the arrow and the keys
 * around the pressed point, and showPasteList swaps Copy for a list this object feeds. Every key
 * only calls the delegate.
 */
#include "ui/keypads/PasteController.h"

#include "core/library/Library.h"
#include "ui/base/ListFieldCell.h"
#include "ui/keypads/ClipboardEntryText.h"
#include "ui/keypads/KeypadButton.h"
#include "ui/keypads/PanelList.h"
#include "ui/keypads/PasteDelegate.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace fb {
namespace {

const QColor kPanelCharcoal = QColor::fromRgbF(0.129f, 0.153f, 0.157f);
const QString kCellIdentifier = "PasteListFieldCellIdentifier";

// The arrow from the keys to the pressed point.
class PasteArrow : public QWidget {
public:
    PasteArrow(bool pointsUp, QWidget* parent)
        : QWidget(parent)
        , pointsUp_(pointsUp)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double w = width(), h = height();
        QPainterPath triangle;
        // With pointsUp the tip is at the top edge and the base along the bottom; otherwise the
        // other way round.
        triangle.moveTo(0, pointsUp_ ? h : 0);
        triangle.lineTo(w / 2, pointsUp_ ? 0 : h);
        triangle.lineTo(w, pointsUp_ ? h : 0);
        triangle.closeSubpath();
        painter.fillPath(triangle, kPanelCharcoal);
    }

private:
    bool pointsUp_;
};

void styleKey(KeypadButton* key, double m)
{
    key->setBackgroundColor(kPanelCharcoal);
    key->setBorderColor(QColor());
    key->setTitleColor(Qt::white);
    key->setCornerRadius(0.25 * m);
}

// How far a row of keys around x, reaching half a width either way, moves
// to stay within 0 … right.
double shiftInside(double x, double halfWidth, double right)
{
    // With halfWidth 50 and right 300, x 20 is shifted by 30 and x 280 by −30.
    if (x - halfWidth < 0)
        return halfWidth - x;
    if (x + halfWidth > right)
        return right - (x + halfWidth);
    return 0;
}

// The bottom of the part of the view in sight: a view inside a scrolling
// list is cut off at the foot of the list's viewport.
double visibleBottom(QWidget* view)
{
    // Climbs the parents to the first one that is a scroll area's viewport, maps that viewport's
    // bottom into the view, and never returns more than the view's own height.
    for (QWidget* outer = view->parentWidget(); outer; outer = outer->parentWidget())
        if (auto* scrolling = qobject_cast<QAbstractScrollArea*>(outer->parentWidget()); scrolling && scrolling->viewport() == outer)
            return std::min<double>(view->height(), view->mapFrom(outer, QPoint(0, outer->height())).y());
    return view->height();
}

} // namespace

PasteController::PasteController(const Metrics& metrics, QWidget* parent)
    : QWidget(parent)
    , metrics_(metrics)
{
    setObjectName("pasteController");
}

void PasteController::loadClipboard()
{
    loaded_ = true;
    values_.clear();
    valueStrings_.clear();
    entryIndexes_.clear();
    if (!library || !library->clipboard)
        return;
    const std::vector<std::string> types = delegate ? delegate->typesCanPaste() : std::vector<std::string>{};
    for (std::size_t index = 0; index < library->clipboard->size(); ++index) {
        const DictRef entry = library->clipboard->dictAt(index);
        if (!entry)
            continue;
        ClipboardEntryText shown = clipboardEntryText(*entry, *library);
        CalcValue value = CalcValue::initWithDictionary(*entry, shown.type);
        const std::string type = value.dataType().value_or("");
        if (!types.empty() && std::find(types.begin(), types.end(), type) == types.end())
            continue;
        if (delegate && !delegate->takesClipboardEntry(*entry, shown.type))
            continue;
        values_.push_back(std::move(value));
        valueStrings_.push_back(std::move(shown.text));
        // Both filters must pass; the index kept is the entry's place in the whole clipboard, not
        // in these lists.
        entryIndexes_.push_back(index);
    }
}

bool PasteController::opensBelow(QWidget* view) const
{
    const double m = 2 * metrics_.unitsActiveSize.height();
    // With units height 20 and active height 30, m is 60, so the list needs 120 + 66 = 186 below
    // the point's y.
    return 6 * metrics_.unitsSize.height() + 1.1 * m + startPoint_.y() <= visibleBottom(view);
}

void PasteController::showClipboardAt(QPointF point)
{
    QWidget* view = delegate ? delegate->viewToPasteIn() : nullptr;
    if (!view)
        return;
    if (!loaded_)
        loadClipboard();
    startPoint_ = point;
    setGeometry(0, 0, view->width(), view->height());

    const double x = point.x(), y = point.y();
    const double aW = metrics_.unitsActiveSize.width();
    const double m = 2 * metrics_.unitsActiveSize.height();
    const bool offersPaste = !values_.empty();
    // g is half the width of the row of keys: two keys wide with Paste, one without; s then shifts
    // the row to stay inside the view.
    const double g = (offersPaste ? 2 * aW : aW) / 2;
    const double right = view->width();
    const double s = shiftInside(x, g, right);
    const bool below = opensBelow(view);

    // Made first, so the later children stack above it; a tap anywhere off the keys closes the
    // panel through the delegate.
    cancelButton_ = KeypadButton::initWithFrame(rect(), font(), QString(), this);
    cancelButton_->setObjectName("cancelButton");
    cancelButton_->setBackgroundColor(QColor());
    cancelButton_->setBorderColor(QColor());
    cancelButton_->setCursor(Qt::ArrowCursor);
    connect(cancelButton_, &QAbstractButton::clicked, this, &PasteController::cancelPressed);

    // The arrow follows the point, kept a little inside the view's edges.
    const double k = 0.125 * aW, a = 0.3 * aW;
    // With aW 100 (k 12.5, a 30) and x 20, x − a is −10, so t is 22.5 and the span x − a … x + a
    // starts at k.
    const double t = x - a < k ? k - (x - a) : x + a > right - k ? (right - k) - (x + a) : 0;
    imageView_ = new PasteArrow(below, this);
    imageView_->setGeometry(QRectF(x - 0.3 * m + t, below ? y + 0.25 * m : y - 0.55 * m, 0.6 * m, 0.3 * m).toRect());

    // Below, the keys start 0.55 m under the point; above, they end 0.55 m over it, since a key is
    // m high.
    const double f = below ? 0.55 : -1.55;
    theCopyButton_ = KeypadButton::initWithFrame(QRectF(x - g + s, y + f * m, aW, m), metrics_.unitsFont, "Copy", this);
    styleKey(theCopyButton_, m);
    connect(theCopyButton_, &QAbstractButton::clicked, this, &PasteController::copyPressed);

    if (offersPaste) {
        filler_ = new QWidget(this);
        filler_->setAutoFillBackground(true);
        filler_->setPalette(QPalette(kPanelCharcoal));
        // Spans 0.3 m either side of the seam at x + s, where Copy ends and Paste begins, covering
        // their rounded corners there.
        filler_->setGeometry(QRectF(x - 0.3 * m + s, y + f * m, 0.6 * m, m).toRect());
        thePasteButton_ = KeypadButton::initWithFrame(QRectF(x + s, y + f * m, aW, m), metrics_.unitsFont, "Paste", this);
        styleKey(thePasteButton_, m);
        connect(thePasteButton_, &QAbstractButton::clicked, this, &PasteController::pastePressed);
    }
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->show();
}

void PasteController::showPasteList()
{
    QWidget* view = delegate ? delegate->viewToPasteIn() : nullptr;
    // Without Paste, or with the list already open, nothing is done, so a second call builds no
    // second list.
    if (!view || !thePasteButton_ || listTable_)
        return;
    delete theCopyButton_;
    theCopyButton_ = nullptr;
    delete filler_;
    filler_ = nullptr;

    const double x = startPoint_.x(), y = startPoint_.y();
    const double uW = metrics_.unitsSize.width();
    const double uH = metrics_.unitsSize.height();
    const double m = 2 * metrics_.unitsActiveSize.height();
    const double e = shiftInside(x, uW, view->width());
    const bool below = opensBelow(view);

    // "Paste" stays as the list's title tab.
    thePasteButton_->setFrame(QRectF(x - uW + e, below ? y + 0.55 * m : y - 1.3 * m, 2 * uW, 0.75 * m));
    // Below, the list's top is 1.1 m under the point; above, its bottom is 1.1 m over it, six
    // units rows tall either way.
    const QRectF listFrame(x - uW + e, below ? y + 1.1 * m : y - 1.1 * m - 6 * uH, 2 * uW, 6 * uH);
    listTable_ = new PanelList(kPanelCharcoal, 1.5, this);
    listTable_->setObjectName("pasteList");
    listTable_->setGeometry(listFrame.toRect());
    listTable_->setDataSource(this);
    listTable_->show();
}

void PasteController::cancelPressed()
{
    if (delegate)
        delegate->cancelPasteController();
}

void PasteController::copyPressed()
{
    if (delegate)
        delegate->copyToClipboard();
}

void PasteController::pastePressed()
{
    // A first tap on Paste opens the list; a tap with the list open closes the panel.
    if (!listTable_)
        showPasteList();
    else if (delegate)
        delegate->cancelPasteController();
}

int PasteController::numberOfRows(TableView*, int)
{
    return int(valueStrings_.size());
}

double PasteController::heightForRow(TableView*, IndexPath)
{
    return 1.5 * metrics_.unitsSize.height();
}

TableCell* PasteController::cellForRow(TableView* table, IndexPath indexPath)
{
    auto* cell = static_cast<ListFieldCell*>(table->dequeueReusableCell(kCellIdentifier));
    if (!cell) {
        cell = new ListFieldCell(kCellIdentifier, metrics_.spacing);
        cell->addListLabel(metrics_.unitsFont);
    }
    if (indexPath.row >= 0 && indexPath.row < int(valueStrings_.size()))
        cell->setTitle(valueStrings_[std::size_t(indexPath.row)]);
    return cell;
}

void PasteController::didSelectRow(TableView*, IndexPath indexPath)
{
    // One row index serves values_ and entryIndexes_ alike, so the delegate gets the entry's
    // clipboard place together with its value.
    if (delegate && indexPath.row >= 0 && indexPath.row < int(values_.size()))
        delegate->pasteClipboardEntry(entryIndexes_[std::size_t(indexPath.row)], values_[std::size_t(indexPath.row)]);
}

} // namespace fb
