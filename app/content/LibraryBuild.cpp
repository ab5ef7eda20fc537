/*
 * Builds a library output folder from a source folder. The YAML source, the CSV tables and the SVG
 * drawings are read and rendered first, and every problem goes into one Diagnostics list. Only
 * when that list is empty is anything written. The drawings are rendered into a StagingFolder that
 * lives for the whole build, so installImages can later copy them next to the plain images, where
 * they replace any image of the same name. The plist, the database and the images are then written
 * in that order, and later steps still run when an earlier write fails.
 */
#include "app/content/LibraryBuild.h"

#include "app/content/CsvTable.h"
#include "app/content/LibraryDatabase.h"
#include "app/content/SvgRendering.h"
#include "app/content/YamlSource.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fb::content {
namespace {

namespace fs = std::filesystem;

// Only regular files are taken, and names starting with "." are skipped. They are sorted by path
// so every build visits them in the same order. A missing or unreadable folder gives an empty list
// instead of throwing.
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
        // The stem becomes a table name in the database, so it must be a plain identifier and must
        // not collide with the tables the search writes.
        if (!isPlainIdentifier(name) || isSearchTableName(name)) {
            errors.push_back({place, "\"" + name + "\" cannot name a table of the library database"});
            continue;
        }
        // Binary mode hands the bytes to the CSV parser as they are, line endings included.
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        tables.push_back(parseCsvTable(name, text.str(), place, errors));
    }
    return tables;
}

// A private folder under the system's temporary folder, removed with its
// contents when the object goes.
class StagingFolder {
public:
    // mkdtemp creates the folder and fills in the XXXXXX in place. On any failure path_ stays
    // empty, which buildLibrary takes as the sign that there is no staging folder.
    StagingFolder()
    {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "fieldbook-build-XXXXXX").string();
        if (!ec && mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~StagingFolder()
    {
        std::error_code ec;
        if (!path_.empty())
            fs::remove_all(path_, ec);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Drawings are rendered before anything is written, so that one that fails
// leaves the output folder as it was.
void renderDrawings(const fs::path& source, const fs::path& staging, Diagnostics& errors)
{
    for (const auto& file : filesIn(source / "images")) {
        const std::string name = file.filename().string();
        if (file.extension() != ".svg")
            continue;
        if (auto error = renderSvg(file.string(), (staging / renderedImageName(name)).string()); !error.empty())
            errors.push_back({"images/" + name, error});
    }
}

void copyFiles(const std::vector<fs::path>& files, const fs::path& out, Diagnostics& errors)
{
    for (const auto& file : files) {
        std::error_code ec;
        fs::copy_file(file, out / file.filename(), fs::copy_options::overwrite_existing, ec);
        if (ec)
            errors.push_back({"images/" + file.filename().string(), "cannot copy: " + ec.message()});
    }
}

// The images as they are, then the rendered drawings, which win over an
// image of the same name.
void installImages(const fs::path& source, const fs::path& staging, const fs::path& out, Diagnostics& errors)
{
    auto images = filesIn(source / "images");
    images.erase(std::remove_if(images.begin(), images.end(), [](const fs::path& f) { return f.extension() == ".svg"; }),
                 images.end());
    copyFiles(images, out, errors);
    // The staging folder holds only rendered drawings. They are copied second, so
    // overwrite_existing lets them replace a same-named image.
    copyFiles(filesIn(staging), out, errors);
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
    // It stays alive until the function returns, because installImages copies from it after the
    // database is written.
    StagingFolder staging;
    if (staging.path().empty())
        errors.push_back({"images", "cannot create a temporary folder to render the drawings in"});
    else
        renderDrawings(source, staging.path(), errors);
    // Up to here only the staging folder has been touched, so any source error stops the build
    // before the output folder is created.
    if (!errors.empty())
        return errors;

    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec)
        return {{outFolder, "cannot create the folder: " + ec.message()}};
    // Failures from here on are collected but do not stop the later steps, so the output can end
    // up partly written.
    if (!plist.write((out / "library.plist").string(), PlistValue(content.root)))
        errors.push_back({"library.plist", "cannot write " + (out / "library.plist").string()});
    writeLibraryDatabase((out / "library_v2.db").string(), tables, *content.root, errors);
    installImages(source, staging.path(), out, errors);
    return errors;
}

} // namespace fb::content
