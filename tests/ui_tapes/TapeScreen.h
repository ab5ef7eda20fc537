// The root controller with the tape list registered as the program does,
// on a library with a calculator topic "6" (one entry "w", sent to the tape)
// and two tapes: "Lumber" (id 100, current) holding two records of topic 6,
// newest "Deck" (w = 7) over "Fence" (w = 3), and the empty "Alpha" (id 200).
#pragma once

#include "app/fieldbook/TapesOverlay.h"
#include "core/library/Tape.h"
#include "tests/ui_shell/ShellScreen.h"
#include "ui/base/RichTextView.h"
#include "ui/base/StretchableListCell.h"
#include "ui/shell/TapeListController.h"
#include "ui/shell/TapeTitleCell.h"

#include <QAbstractAnimation>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace fb::test {

inline DictRef tapeRecord(const std::string& title, const std::string& w)
{
    auto entry = PlistDict::make();
    entry->set("fieldType", "entry");
    entry->set("dataType", "numeric");
    entry->set("value", w);
    entry->set("shortLabel", "W");
    auto fields = PlistDict::make();
    fields->set("w", entry);
    auto fieldList = PlistArray::make();
    fieldList->append("w");
    auto record = PlistDict::make();
    record->set("topicId", "6");
    record->set("title", title);
    record->set("fields", fields);
    record->set("fieldList", fieldList);
    return record;
}

inline DictRef tapeDict(const std::string& id, const std::string& title, std::vector<DictRef> records)
{
    auto saved = PlistArray::make();
    for (auto& record : records)
        saved->append(record);
    auto tape = PlistDict::make();
    tape->set("tapeId", id);
    tape->set("title", title);
    tape->set("lastChanged", PlistDate{100});
    tape->set("savedTopics", saved);
    return tape;
}

struct TapeScreen : ShellScreen {
    TapeScreen()
    {
        content.root()->getDict("chapters")->getDict("c2")->getArray("topics")->append("6");
        content.topic("6", "c2", "calc", "Boards");
        content.field("6", {{"fieldId", "w"}, {"fieldType", "entry"}, {"label", "Width"}, {"shortLabel", "W"},
                            {"defaultValue", "1"}, {"sendToTape", "YES"}});
        auto tapes = PlistDict::make();
        tapes->set("100", tapeDict("100", "Lumber", {tapeRecord("Deck", "7"), tapeRecord("Fence", "3")}));
        tapes->set("200", tapeDict("200", "Alpha", {}));
        auto state = PlistDict::make();
        state->set("tapes", tapes);
        state->set("currentTapeId", "100");
        writeState(state);
    }

    // The tape list opened from the navigation panel's tape button.
    TapeListController& open(int width = 375, int height = 667)
    {
        start(width, height);
        registerTapes(*root);
        root->showTape();
        waitForFlips();
        return list();
    }

    TapeListController& list() const { return *dynamic_cast<TapeListController*>(root->overlayController()); }

    // Slides and page flips run to their end.
    void waitForFlips() const
    {
        settle();
        (void)QTest::qWaitFor([this] { return !root->findChild<QWidget*>("tapePageFlip"); }, 5000);
        settle();
    }

    void clickRow(TableView* table, int row) const
    {
        const QRect rect = table->rectForRow({0, row}).translated(0, -table->verticalScrollBar()->value());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
        waitForFlips();
    }

    TapeTitleCell* titleRow() const { return list().titleCell(); }

    // Starts renaming by touching the title row and types over the title.
    void typeTitle(const QString& title) const
    {
        clickRow(list().tapeTable(), 0);
        QLineEdit* field = titleRow()->titleField();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, title);
    }

    std::string storedTitle(const std::string& tapeId) const
    {
        DictRef state = readState();
        DictRef tapes = state ? state->getDict("tapes") : nullptr;
        DictRef tape = tapes ? tapes->getDict(tapeId) : nullptr;
        return tape ? tape->stringOr("title", "(no title)") : "(no tape)";
    }

    // The words of a row of formatted text.
    static QString rowText(TableView* table, int row)
    {
        auto* cell = dynamic_cast<StretchableListCell*>(table->cellForRow({0, row}));
        return cell && cell->textView() ? cell->textView()->plainText() : QString();
    }
};

} // namespace fb::test
