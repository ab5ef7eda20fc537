// Ids are compared as text everywhere, yet content writers sometimes type
// one as a number; such an id is read as its decimal digits, so that the
// book, chapter or topic it names is still found.
#pragma once

#include "core/base/PropertyTree.h"

#include <initializer_list>

namespace fb {

// The numbers of list turned into their digits, in place.
void idListAsText(const ArrayRef& list);

// The numbers under idKeys in record turned into their digits, in place.
void idsAsText(PlistDict& record, std::initializer_list<const char*> idKeys);

// The same for every record of records, and for the id list under listKey
// of each when one is named.
void recordIdsAsText(const DictRef& records, std::initializer_list<const char*> idKeys, const char* listKey);

} // namespace fb
