// What the topic screen asks of the screen flow above it: the root
// controller implements this, so the topic screen never depends on the shell.
#pragma once

#include "core/base/PropertyTree.h"

#include <string>

namespace fb {

class ScreenFlow {
public:
    virtual ~ScreenFlow() = default;

    // Record the position and turn the page to the next / previous topic.
    virtual void nextTopic(const std::string& topicId) = 0;
    virtual void prevTopic(const std::string& topicId) = 0;
    virtual void showStartPosition(const std::string& position) = 0;
    // A topic chosen among search results: shown, and Back returns from it,
    // but it is no step of the stored reading history.
    virtual void showFoundTopic(const std::string& topicId) = 0;
    // Back to the topic shown before the current one, and whether there is one.
    virtual void back() = 0;
    virtual bool hasBack() const = 0;
    virtual void showNav() = 0;
    // A link of formatted text; followed once the current event is done, so
    // the view that held the link may be discarded by it.
    virtual void goToLink(const std::string& link) = 0;
    // An image of a passage, shown zoomed (nothing while an overlay is up).
    virtual void showZoomImage(const std::string& imagePath) = 0;
};

} // namespace fb
