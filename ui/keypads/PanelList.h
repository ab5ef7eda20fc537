// The plain one-section list the pop-up panels show their choices in:
// single-line separators and an outline drawn over the list's edge.
#pragma once

#include "ui/base/TableView.h"

#include <optional>

namespace fb {

class PanelList : public TableView {
    Q_OBJECT

public:
    PanelList(const QColor& outline, double outlineWidth, QWidget* parent = nullptr);

    // Scrolls so that the row stands in the middle, and keeps it there when
    // the list is resized; none only forgets the row.
    void centreRow(std::optional<IndexPath> indexPath);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scrollToCentred();

    QWidget* outline_;
    std::optional<IndexPath> centred_;
};

} // namespace fb
