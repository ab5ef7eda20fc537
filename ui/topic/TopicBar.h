// The two bars of the topic screen, the header at the top and the compact
// footer at the bottom: both shrink while the topic is scrolled and show
// the favourite and tape state of the topic.
#pragma once

#include <string>

class QWidget;

namespace fb {

class TopicBar {
public:
    virtual ~TopicBar() = default;

    virtual QWidget* view() = 0;
    virtual void resetSize() = 0;
    virtual void minimize(bool minimal) = 0;
    virtual bool minimal() const = 0;
    // A signed distance, negative while the topic is scrolled up.
    virtual void shrinkBy(double distance) = 0;
    virtual void setScrolling(bool scrolling) = 0;
    virtual void changeFavorite(bool favorite) = 0;
    virtual void changeTapeAdd(const std::string& topicType) = 0;
};

} // namespace fb

class QAbstractButton;

namespace fb {

// The header adds the back button, the share button the share menu hangs
// from, and its normal height, which the screen lays the area out below.
class HeaderBar : public TopicBar {
public:
    virtual double normalHeight() const = 0;
    virtual void changeBack(bool hasBack) = 0;
    virtual QAbstractButton* shareButton() = 0;
};

} // namespace fb
