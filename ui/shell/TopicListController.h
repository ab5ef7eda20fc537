// The topics of one chapter, overlaid when a chapter is chosen in the
// navigation panel; section rows stand between them as headings.
#pragma once

#include "ui/shell/OverlayList.h"

#include <memory>

namespace fb {

class Chapter;

class TopicListController : public OverlayList {
    Q_OBJECT

public:
    TopicListController(Library* library, CalcLibraryController* libraryController);
    ~TopicListController() override;

    std::string overlayName() const override { return "topicList"; }
    const Chapter* chapter() const { return chapter_.get(); }

    void loadTopicsForChapter(const std::string& chapterId);
    void reload();

private:
    void done() override;
    bool isSection(IndexPath indexPath) const;
    double heightForRow(TableView*, IndexPath indexPath) override;
    TableCell* cellForRow(TableView* table, IndexPath indexPath) override;
    void didSelectRow(TableView* table, IndexPath indexPath) override;

    std::unique_ptr<Chapter> chapter_;
};

} // namespace fb
