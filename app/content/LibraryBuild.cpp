#include "app/content/LibraryBuild.h"

#include "app/content/CsvTable.h"
#include "app/content/LibraryDatabase.h"
#include "app/content/SvgRendering.h"
#include "app/content/YamlSource.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fb::content {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<CsvTable> readTables(const fs::path& source, Diagnostics& errors)
{
    std::vector<CsvTable> tables;
    for (const auto& file : filesIn(source / "tables")) {
        if (file.extension() != ".csv")
            continue;
        const std::string name = file.stem().string();
        const std::string place = "tables/" + file.filename().string();
        if (!isPlainIdentifier(name) || isSearchTableName(name)) {
            errors.push_back({place, "\"" + name + "\" cannot name a table of the library database"});
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        tables.push_back(parseCsvTable(name, text.str(), place, errors));
    }
    return tables;
}

void copyImages(const fs::path& source, const fs::path& out, Diagnostics& errors)
{
    for (const auto& file : filesIn(source / "images")) {
        const std::string name = file.filename().string();
        const std::string place = "images/" + name;
        if (file.extension() == ".svg") {
            if (auto error = renderSvg(file.string(), (out / renderedImageName(name)).string()); !error.empty())
                errors.push_back({place, error});
            continue;
        }
        std::error_code ec;
        fs::copy_file(file, out / name, fs::copy_options::overwrite_existing, ec);
        if (ec)
            errors.push_back({place, "cannot copy: " + ec.message()});
    }
}

} // namespace

Diagnostics buildLibrary(const std::string& sourceFolder, const std::string& outFolder, PropertyListIO& plist)
{
    const fs::path source(sourceFolder), out(outFolder);
    if (!fs::is_directory(source))
        return {{sourceFolder, "no such source folder"}};

    auto content = readYamlSource(sourceFolder);
    Diagnostics errors = std::move(content.errors);
    auto tables = readTables(source, errors);
    if (!errors.empty())
        return errors;

    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec)
        return {{outFolder, "cannot create the folder: " + ec.message()}};
    if (!plist.write((out / "library.plist").string(), PlistValue(content.root)))
        errors.push_back({"library.plist", "cannot write " + (out / "library.plist").string()});
    writeLibraryDatabase((out / "library_v2.db").string(), tables, *content.root, errors);
    copyImages(source, out, errors);
    return errors;
}

} // namespace fb::content
