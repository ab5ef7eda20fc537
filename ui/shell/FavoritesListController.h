// The favourite topics, overlaid from the navigation panel; in editing mode
// favourites are deleted and put in another order.
#pragma once

#include "ui/shell/OverlayList.h"

namespace fb {

class FavoritesListController : public OverlayList {
    Q_OBJECT

public:
    FavoritesListController(Library* library, CalcLibraryController* libraryController);

    std::string overlayName() const override { return "favorites"; }
    QPushButton* editButton() const { return editButton_; }

    void refresh();
    void toggleEdit();

protected:
    void layoutHeader() override;

private:
    void done() override;
    double heightForRow(TableView*, IndexPath) override;
    TableCell* cellForRow(TableView* table, IndexPath indexPath) override;
    bool canEditRow(TableView*, IndexPath) override { return true; }
    bool canMoveRow(TableView*, IndexPath) override { return true; }
    void commitDelete(TableView* table, IndexPath indexPath) override;
    void moveRow(TableView* table, IndexPath from, IndexPath to) override;

    QPushButton* editButton_;
};

} // namespace fb
