// The YAML content source: the input is a source folder written as one text,
// whose lines "#> books" and "#> chapters" start a file in that subfolder
// (and "#> root" another file at the top); the text before the first such
// line is library.yaml. The folder is read into the content tree, which is
// then written as a property list, as the build does.
#include "app/content/YamlSource.h"
#include "fuzz/FuzzSupport.h"
#include "platform/plist/LibplistIO.h"

#include <filesystem>
#include <fstream>
#include <string>

using namespace fb;

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, std::string_view text)
{
    std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path folder = fs::path(fuzz::scratchFolder()) / "yaml";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder / "books");
    fs::create_directories(folder / "chapters");

    const auto files = fuzz::split(fuzz::asText(data, size), "\n#> ");
    writeFile(folder / "library.yaml", files[0]);
    for (std::size_t i = 1; i < files.size() && i < 16; ++i) {
        std::string_view file = files[i];
        const std::size_t end = std::min(file.find('\n'), file.size());
        const std::string_view where = file.substr(0, end);
        file.remove_prefix(std::min(end + 1, file.size()));
        const fs::path sub = where == "books" ? folder / "books" : where == "chapters" ? folder / "chapters" : folder;
        writeFile(sub / ("f" + std::to_string(i) + ".yaml"), file);
    }

    const auto result = content::readYamlSource(folder.string());
    LibplistIO::toXml(PlistValue(result.root));
    return 0;
}
