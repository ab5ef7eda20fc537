/*
 * Shows a list of texts in a PanelList and turns taps and arrow keys into row choices that
 * subclasses handle. The keypad is the list's own data source: numberOfRows, heightForRow and
 * cellForRow answer from texts_, while didSelectRow, chooseSelection and moveSelection report
 * choices through rowChosen. createButtonsInRect builds the list once, places it and calls refill,
 * where a subclass hands its texts to showTexts, which selects a row without calling rowChosen.
 * Look decides the cell identifier, row height, label kind and background.
 */
#include "ui/keypads/ChoiceListKeypad.h"

#include "ui/base/ListFieldCell.h"
#include "ui/base/WidgetColors.h"
#include "ui/keypads/PanelList.h"
#include "ui/keypads/PanelMetrics.h"

#include <QKeyEvent>

#include <algorithm>

namespace fb {
namespace {

// Separate reuse identifiers keep cells built with units labels and with list labels from being
// dequeued for the other look.
const QString kUnitsCell = "UnitsListFieldCellIdentifier";
const QString kListCell = "ListFieldCellIdentifier";

} // namespace

ChoiceListKeypad::ChoiceListKeypad(FieldEditor* fieldController, Look look)
    : KeypadController(fieldController)
    , look_(look)
{
}

ChoiceListKeypad::~ChoiceListKeypad()
{
    // Choosing a row makes the field close its keypad from inside the list's
    // own mouse or key handler: the list goes when that handler is done.
    if (listTable_) {
        // The data source is detached first so the list stops asking this keypad for rows before
        // deleteLater runs; unparenting keeps it from going down with the keypad view at once.
        listTable_->setDataSource(nullptr);
        listTable_->hide();
        listTable_->setParent(nullptr);
        listTable_->deleteLater();
    }
}

void ChoiceListKeypad::createButtonsInRect(const QRectF& rect)
{
    if (!listTable_) {
        listTable_ = new PanelList(Qt::lightGray, defaultBorderWidth(), keypadView());
        listTable_->setObjectName("listTable");
        if (look_ == Look::List)
            listTable_->setBackgroundColor(whiteLevel(0.97));
        listTable_->setDataSource(this);
        listTable_->show();
    }
    listTable_->setGeometry(rect.toRect());
    refill();
}

void ChoiceListKeypad::showTexts(std::vector<std::string> texts, std::optional<std::size_t> selected)
{
    texts_ = std::move(texts);
    // Before the list exists the texts are only stored; the refill in createButtonsInRect shows
    // them.
    if (!listTable_)
        return;
    listTable_->reloadData();
    // The old selection is cleared first, so an index beyond the new texts, or none requested,
    // leaves no row selected.
    if (const auto current = listTable_->indexPathForSelectedRow())
        listTable_->deselectRow(*current, false);
    std::optional<IndexPath> row;
    if (selected && *selected < texts_.size()) {
        row = IndexPath{0, int(*selected)};
        listTable_->selectRow(*row);
    }
    listTable_->centreRow(row);
}

std::optional<std::size_t> ChoiceListKeypad::selectedRow() const
{
    const auto selected = listTable_ ? listTable_->indexPathForSelectedRow() : std::nullopt;
    // A selected index outside the current texts counts as none.
    if (!selected || selected->row < 0 || std::size_t(selected->row) >= texts_.size())
        return std::nullopt;
    return std::size_t(selected->row);
}

bool ChoiceListKeypad::keyboardKey(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Up:
        return moveSelection(-1);
    case Qt::Key_Down:
        return moveSelection(1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return is reported unused where choosing follows the selection, leaving it to the field;
        // otherwise it chooses the selected row and is unused when none is selected.
        return !choosesWhileMoving() && chooseSelection();
    default:
        return false;
    }
}

bool ChoiceListKeypad::moveSelection(int step)
{
    if (!listTable_ || texts_.empty())
        return false;
    const auto current = selectedRow();
    const int last = int(texts_.size()) - 1;
    // With nothing selected, Down starts at the first row and Up at the last; otherwise the step
    // is clamped, so with 5 texts and row 4 selected, Down gives 5, clamped to 4.
    int row = current ? int(*current) + step : (step > 0 ? 0 : last);
    row = std::clamp(row, 0, last);
    // Pressing against either end uses the key without selecting or choosing again.
    if (current && int(*current) == row)
        return true;
    listTable_->selectRow({0, row});
    listTable_->scrollToRow({0, row});
    // Only looks that choose while moving report the row here; the others wait for
    // chooseSelection.
    if (choosesWhileMoving())
        rowChosen(std::size_t(row));
    return true;
}

bool ChoiceListKeypad::chooseSelection()
{
    const auto row = selectedRow();
    if (!row)
        return false;
    rowChosen(*row);
    return true;
}

int ChoiceListKeypad::numberOfRows(TableView*, int)
{
    return int(texts_.size());
}

double ChoiceListKeypad::heightForRow(TableView*, IndexPath)
{
    // Units rows are one and a half times the active units size tall; list rows are a fixed 30.
    return look_ == Look::Units ? 1.5 * PanelMetrics::current().unitsActiveSize.height() : 30;
}

TableCell* ChoiceListKeypad::cellForRow(TableView* table, IndexPath indexPath)
{
    const QString& identifier = look_ == Look::Units ? kUnitsCell : kListCell;
    // Cells under these identifiers are created below as ListFieldCell, and the cast relies on
    // that.
    auto* cell = static_cast<ListFieldCell*>(table->dequeueReusableCell(identifier));
    if (!cell) {
        const PanelMetrics& metrics = PanelMetrics::current();
        cell = new ListFieldCell(identifier, metrics.spacing);
        if (look_ == Look::Units)
            cell->addUnitsLabel(metrics.unitsFont);
        else
            cell->addListLabel(metrics.unitsFont);
    }
    // A row outside the texts gets an empty title instead of reading past the vector.
    const bool known = indexPath.row >= 0 && std::size_t(indexPath.row) < texts_.size();
    cell->setTitle(known ? texts_[std::size_t(indexPath.row)] : std::string());
    return cell;
}

void ChoiceListKeypad::didSelectRow(TableView*, IndexPath indexPath)
{
    // Rows outside the texts are not reported as choices.
    if (indexPath.row >= 0 && std::size_t(indexPath.row) < texts_.size())
        rowChosen(std::size_t(indexPath.row));
}

} // namespace fb
