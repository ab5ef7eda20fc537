/*
 * Rewrites integer ids in property trees as their decimal text, in place. recordIdsAsText visits
 * each record, sends its named id keys through idsAsText and its id list through idListAsText.
 * Strings and other values stay as they are, and a null list or record set changes nothing.
 */
#include "core/library/ContentIds.h"

#include <string>

namespace fb {

void idListAsText(const ArrayRef& list)
{
    if (!list)
        return;
    for (std::size_t i = 0; i < list->size(); ++i)
        if (const std::int64_t* number = list->at(i).integer())
            list->at(i) = PlistValue(std::to_string(*number));
}

void idsAsText(PlistDict& record, std::initializer_list<const char*> idKeys)
{
    // Looked at in place: only a number is replaced.
    for (const char* idKey : idKeys) {
        const std::string name(idKey);
        const PlistValue* id = record.find(name);
        if (id && id->integer())
            record.set(name, PlistValue(std::to_string(*id->integer())));
    }
}

void recordIdsAsText(const DictRef& records, std::initializer_list<const char*> idKeys, const char* listKey)
{
    if (!records)
        return;
    for (const auto& [key, value] : *records) {
        const DictRef record = value.dict();
        // Entries that are not dictionaries are skipped.
        if (!record)
            continue;
        idsAsText(*record, idKeys);
        if (listKey)
            idListAsText(record->getArray(listKey));
    }
}

} // namespace fb
