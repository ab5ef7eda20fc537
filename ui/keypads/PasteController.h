// The clipboard panel of the tools: "Copy" and "Paste" keys that open where
// the user long-pressed, with an arrow at the point; "Paste" turns them into
// the list of the clipboard entries the delegate can take. It only shows
// and passes the user's choice on: the delegate copies, pastes and closes it.
#pragma once

#include "core/value/CalcValue.h"
#include "ui/base/TableView.h"
#include "ui/keypads/PanelMetrics.h"

#include <QPointF>
#include <QWidget>

#include <string>
#include <vector>

namespace fb {

class KeypadButton;
class Library;
class PasteDelegate;

class PasteController : public QWidget, public TableDataSource {
    Q_OBJECT

public:
    using Metrics = PanelMetrics;

    PasteController(const Metrics& metrics, QWidget* parent = nullptr);

    // Both are set before the panel is shown; neither is owned.
    PasteDelegate* delegate = nullptr;
    Library* library = nullptr;

    // The display texts and values of the clipboard entries the delegate
    // takes, as the clipboard is now, with their places in the clipboard.
    void loadClipboard();
    const std::vector<CalcValue>& values() const { return values_; }
    const std::vector<std::string>& valueStrings() const { return valueStrings_; }
    const std::vector<std::size_t>& entryIndexes() const { return entryIndexes_; }

    // Opens the panel at a point of the delegate's view.
    void showClipboardAt(QPointF point);
    void showPasteList();

    QPointF startPoint() const { return startPoint_; }
    KeypadButton* copyButton() const { return theCopyButton_; }
    KeypadButton* pasteButton() const { return thePasteButton_; }
    TableView* listTable() const { return listTable_; }

    // TableDataSource
    int numberOfRows(TableView* table, int section) override;
    double heightForRow(TableView* table, IndexPath indexPath) override;
    TableCell* cellForRow(TableView* table, IndexPath indexPath) override;
    void didSelectRow(TableView* table, IndexPath indexPath) override;

private:
    void cancelPressed();
    void copyPressed();
    void pastePressed();
    // Below the point when the list fits above the bottom of the part of
    // the view in sight, above the point otherwise.
    bool opensBelow(QWidget* view) const;

    Metrics metrics_;
    bool loaded_ = false;
    QPointF startPoint_;
    KeypadButton* cancelButton_ = nullptr;
    KeypadButton* theCopyButton_ = nullptr;
    KeypadButton* thePasteButton_ = nullptr;
    QWidget* filler_ = nullptr;
    QWidget* imageView_ = nullptr;
    TableView* listTable_ = nullptr;
    std::vector<CalcValue> values_;
    std::vector<std::string> valueStrings_;
    std::vector<std::size_t> entryIndexes_;
};

} // namespace fb
