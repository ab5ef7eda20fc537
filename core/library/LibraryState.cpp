// The user state: librarystate.plist.
#include "core/library/Library.h"

namespace fb {

void Library::loadStates()
{
}

} // namespace fb
