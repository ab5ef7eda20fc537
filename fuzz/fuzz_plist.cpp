// Property-list reading through libplist: any bytes, XML or binary, either
// give no tree or a tree that can be written out as XML and read back.
#include "fuzz/FuzzSupport.h"
#include "platform/plist/LibplistIO.h"

#include <cstdlib>
#include <string>

using namespace fb;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto root = LibplistIO::parse(std::string(fuzz::asText(data, size)));
    if (!root)
        return 0;
    // A copy writes the same (== would not do: a real may be NaN).
    const std::string xml = LibplistIO::toXml(*root);
    if (LibplistIO::toXml(root->deepCopy()) != xml)
        std::abort();
    if (!LibplistIO::parse(xml))
        std::abort();
    return 0;
}
