// The tour's page dots: one dot a page, the current one bright. A tap left
// of the current dot asks for the page before, right of it for the page after.
#pragma once

#include <QWidget>

namespace fb {

class TourPageDots : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDotPitch = 16;
    static constexpr int kDotSize = 7;
    static constexpr int kHeight = 36;

    explicit TourPageDots(QWidget* parent = nullptr);

    int numberOfPages() const { return count_; }
    void setNumberOfPages(int count);
    int currentPage() const { return current_; }
    void setCurrentPage(int page);
    // The size that shows count dots.
    static QSize sizeForNumberOfPages(int count);

signals:
    void previousRequested();
    void nextRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF dotRect(int page) const;
    void updateName();

    int count_ = 0;
    int current_ = 0;
};

} // namespace fb
