// A screen flow that goes nowhere, for a topic screen measured without the
// shell around it.
#pragma once

#include "ui/topic/ScreenFlow.h"

#include <string>

namespace fb::bench {

class NoFlow : public ScreenFlow {
public:
    void nextTopic(const std::string&) override {}
    void prevTopic(const std::string&) override {}
    void showStartPosition(const std::string&) override {}
    void showNav() override {}
    void goToLink(const std::string&) override {}
    void showZoomImage(const std::string&) override {}
};

} // namespace fb::bench
