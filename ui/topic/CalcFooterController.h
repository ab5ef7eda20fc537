// The footer bar of narrow screens (at most 400 points wide): the tape,
// favourite and share buttons at the right, 40 points high. It collapses
// with the header while the topic is scrolled.
#pragma once

#include "ui/topic/TopicBar.h"

#include <QWidget>

class QToolButton;

namespace fb {

class CalcController;

class CalcFooterController : public QWidget, public TopicBar {
    Q_OBJECT

public:
    static constexpr int kHeight = 40;
    static constexpr int kMaxCompactWidth = 400;

    explicit CalcFooterController(CalcController* calcController);

    QToolButton* tapeButton() const { return tapeButton_; }
    QToolButton* favoritesButton() const { return favoritesButton_; }
    QToolButton* shareButton() const { return shareButton_; }
    bool compact() const { return compact_; }
    bool scrolling() const { return scrolling_; }
    // The picture the favourites button shows.
    const QString& favoritesImage() const { return favoritesImage_; }

    // TopicBar
    QWidget* view() override { return this; }
    void resetSize() override;
    void minimize(bool minimal) override;
    bool minimal() const override { return minimal_; }
    void shrinkBy(double distance) override;
    void setScrolling(bool scrolling) override { scrolling_ = scrolling; }
    void changeFavorite(bool favorite) override;
    void changeTapeAdd(const std::string& topicType) override;

private:
    QToolButton* makeButton(const char* name, const QString& image, const QString& toolTip);
    void setImage(QToolButton* button, const QString& image);
    QRect normalFrame() const;
    QRect collapsedFrame() const;

    CalcController* calcController_;
    QToolButton* tapeButton_;
    QToolButton* favoritesButton_;
    QToolButton* shareButton_;
    QString favoritesImage_;
    bool compact_ = false;
    bool minimal_ = false;
    bool scrolling_ = false;
};

} // namespace fb
