// A choice among entries, each a key and a display text; the value is the
// selected key as text. The entries are written in the content ("key|text"
// per line) or read from the library database by a query.
#pragma once

#include "core/calc/LabelledField.h"
#include "core/calc/SqlTemplate.h"

#include <cstdint>
#include <vector>

namespace fb {

class ListField : public LabelledField {
public:
    ListField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict);

    std::optional<std::string> defaultValue; // the key selected after a reset
    std::string fromDb = "NO";
    std::string keyValues; // the list text, or the query
    std::vector<std::string> keys;
    std::vector<std::string> values;
    std::int64_t selectedIndex = -1;
    std::optional<SqlQuery> sql; // the last query run

    bool isFromDb() const { return fromDb == "YES"; }

    // Builds the entries: a query runs again only when it changed; a written
    // list is split once.
    void updateValues();
    void splitKeysValues();
    void splitKeysValuesDb();

    // A valid index selects its entry; any other clears the selection.
    void selectIndex(std::int64_t index);
    // Selects the first entry whose key equals the key trimmed; clears the
    // selection when there is none.
    void selectKey(const std::optional<std::string>& key);
    // The display text of the selection, or "".
    std::string selectedValue() const;

    void reset() override;
    void saveState(PlistDict& record) const override;
    void loadState(const PlistDict& record) override;
    void saveTapeState(PlistDict& entry) override;
    std::optional<std::string> stringForKey(const std::string& key) override;
    void refresh() override;

private:
    bool built_ = false;
};

} // namespace fb
