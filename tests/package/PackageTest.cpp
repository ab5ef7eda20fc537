// The .deb made from this build tree: what it holds, what it declares, and
// that its programs, unpacked anywhere, start on the library they brought.
// Making the package is the costly part, so one test makes it once and
// checks it step by step.
#include "tests/support/ContentBuilder.h"
#include "tests/support/RunFieldbook.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonDocument>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

namespace fb::test {
namespace {

namespace fs = std::filesystem;

const std::string appId = FIELDBOOK_APP_ID;
const int iconSides[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

std::string trimmed(const std::string& text)
{
    const auto start = text.find_first_not_of(" \n");
    return start == std::string::npos ? "" : text.substr(start, text.find_last_not_of(" \n") - start + 1);
}

// The package's files, as "./usr/bin/fieldbook".
std::set<std::string> packageFiles(const std::string& deb)
{
    const CliResult listing = runProgram(DPKG_DEB, {"--contents", deb});
    EXPECT_EQ(listing.status, 0) << listing.err;
    std::set<std::string> files;
    std::istringstream lines(listing.out);
    for (std::string line; std::getline(lines, line);) {
        // "-rw-r--r-- root/root 1234 2026-12-13 20:00 ./usr/..." ("x -> y" for links)
        const auto path = line.find(" ./");
        if (path != std::string::npos)
            files.insert(line.substr(path + 1, line.find(" -> ") == std::string::npos ? std::string::npos
                                                                                        : line.find(" -> ") - path - 1));
    }
    return files;
}

std::string controlField(const std::string& deb, const std::string& field)
{
    return trimmed(runProgram(DPKG_DEB, {"--field", deb, field}).out);
}

// "libc6 (>= 2.34), libqt6core6 (>= 6.4) | libfoo" → every package named.
std::vector<std::string> packageNames(const std::string& relations)
{
    std::vector<std::string> names;
    std::istringstream items(relations);
    for (std::string item; std::getline(items, item, ',');) {
        std::istringstream alternatives(item);
        for (std::string alternative; std::getline(alternatives, alternative, '|');)
            names.push_back(trimmed(alternative.substr(0, alternative.find('('))));
    }
    return names;
}

bool isInstalledPackage(const std::string& name)
{
    return runProgram("/usr/bin/dpkg-query", {"--show", "--showformat=${Status}", name}).out.find("installed")
        != std::string::npos;
}

void expectHoldsTheProgramsLibraryAndDesktopFiles(const std::string& deb, const std::string& root)
{
    const std::set<std::string> files = packageFiles(deb);
    std::vector<std::string> wanted = {
        "./usr/bin/fieldbook",
        "./usr/bin/fieldbook-cli",
        "./usr/share/fieldbook/library.plist",
        "./usr/share/fieldbook/library_v2.db",
        "./usr/share/fieldbook/Icon-Nav.png",
        "./usr/share/applications/" + appId + ".desktop",
        "./usr/share/metainfo/" + appId + ".metainfo.xml",
        "./usr/share/icons/hicolor/scalable/apps/" + appId + ".svg",
        "./usr/share/man/man1/fieldbook.1.gz",
        "./usr/share/man/man1/fieldbook-cli.1.gz",
        "./usr/share/doc/fieldbook/copyright",
        "./usr/share/doc/fieldbook/changelog.gz",
    };
    for (int side : iconSides)
        wanted.push_back("./usr/share/icons/hicolor/" + std::to_string(side) + "x" + std::to_string(side) + "/apps/"
                         + appId + ".png");
    for (const std::string& file : wanted)
        EXPECT_TRUE(files.count(file)) << file << " is not in the package";
    for (const std::string& file : files)
        EXPECT_TRUE(file.starts_with("./usr/") || file == "./") << file << " is outside /usr";

    // Each picture is drawn at the size of the folder it is filed under.
    for (int side : iconSides) {
        const std::string dir = std::to_string(side) + "x" + std::to_string(side);
        const QImage icon(QString::fromStdString(root + "/usr/share/icons/hicolor/" + dir + "/apps/" + appId + ".png"));
        EXPECT_EQ(icon.size(), QSize(side, side)) << dir;
    }

    const std::string desktop = root + "/usr/share/applications/" + appId + ".desktop";
    const std::string metainfo = root + "/usr/share/metainfo/" + appId + ".metainfo.xml";
    if (std::string(DESKTOP_FILE_VALIDATE).empty()) {
        std::fprintf(stderr, "note: desktop-file-validate missing, the desktop entry is not checked\n");
    } else {
        const CliResult valid = runProgram(DESKTOP_FILE_VALIDATE, {desktop});
        EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
    }
    if (std::string(APPSTREAMCLI).empty()) {
        std::fprintf(stderr, "note: appstreamcli missing, the metainfo is not checked\n");
    } else {
        const CliResult valid = runProgram(APPSTREAMCLI, {"validate", "--no-net", metainfo});
        EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
    }
}

void expectDeclaresItselfAndWhatItNeeds(const std::string& deb)
{
    EXPECT_EQ(controlField(deb, "Package"), "fieldbook");
    EXPECT_EQ(controlField(deb, "Version"), FIELDBOOK_VERSION);
    EXPECT_EQ(controlField(deb, "Architecture"), trimmed(runProgram("/usr/bin/dpkg", {"--print-architecture"}).out));
    EXPECT_FALSE(controlField(deb, "Maintainer").empty());
    EXPECT_FALSE(controlField(deb, "Description").empty());

    // The libraries read off the binaries, and the font loaded by name;
    // every name must be a package this machine has, the one the program was
    // built and runs on.
    const std::vector<std::string> depends = packageNames(controlField(deb, "Depends"));
    const std::set<std::string> named(depends.begin(), depends.end());
    for (const char* needed : {"libc6", "libqt6widgets6", "libqt6gui6", "libsqlite3-0", "fonts-dejavu-core"})
        EXPECT_TRUE(named.count(needed)) << needed << " is not among the dependencies";
    for (const std::string& name : depends)
        EXPECT_TRUE(isInstalledPackage(name)) << name << " names no package installed here";
}

// The topic the program shows at start-up, read from its dump.
std::string shownTopic(const std::string& program)
{
    TempDir documents;
    TempDir io;
    const CliResult run = runProgram(program, {"--documents", documents.path(), "--step", "dump:" + io.file("d.json")});
    EXPECT_EQ(run.status, 0) << run.err;
    return readDump(io.file("d.json"))["screen"].toObject()["topicId"].toString().toStdString();
}

std::string libraryTitle(const std::string& cli)
{
    TempDir documents;
    const CliResult outline = runProgram(cli, {"--documents", documents.path(), "--json", "outline"});
    EXPECT_EQ(outline.status, 0) << outline.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(outline.out)).object()["title"].toString().toStdString();
}

void expectProgramsReadTheLibraryInstalledWithThem(const std::string& root)
{
    const std::string fieldbook = root + "/usr/bin/fieldbook";
    const std::string cli = root + "/usr/bin/fieldbook-cli";
    const std::string shown = shownTopic(fieldbook);
    EXPECT_FALSE(shown.empty());
    EXPECT_NE(shown, "???");
    EXPECT_NE(libraryTitle(cli), "");

    // The build tree's sample is there too: only a library of their own in
    // the unpacked tree shows that the programs read that one.
    const std::string data = root + "/usr/share/fieldbook";
    fs::remove(data + "/library_v2.db");
    ContentBuilder()
        .book("1", "Installed", {"c"})
        .chapter("c", {"77"})
        .topic("77", "c", "content", "Installed Topic")
        .writeTo(data);
    EXPECT_EQ(shownTopic(fieldbook), "77");
    EXPECT_EQ(libraryTitle(cli), "Test Library");
}

TEST(Package, DebHoldsWhatADesktopNeedsAndRunsWhereverUnpacked)
{
    // A display of the machine running the tests is never used.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TempDir out;
    // Under Ninja cpack builds nothing: it installs what the build has and packs it.
    const CliResult made = runProgram(FIELDBOOK_CPACK, {"-G", "DEB", "--config", FIELDBOOK_CPACK_CONFIG, "-B", out.path()});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    std::string deb;
    for (const auto& entry : fs::directory_iterator(out.path()))
        if (entry.path().extension() == ".deb")
            deb = entry.path().string();
    ASSERT_FALSE(deb.empty()) << made.out;

    // Unpacked somewhere else than /usr: the programs find their library
    // from their own folder.
    TempDir root;
    const CliResult unpacked = runProgram(DPKG_DEB, {"-x", deb, root.path()});
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;

    {
        SCOPED_TRACE("contents");
        expectHoldsTheProgramsLibraryAndDesktopFiles(deb, root.path());
    }
    {
        SCOPED_TRACE("control fields");
        expectDeclaresItselfAndWhatItNeeds(deb);
    }
    {
        SCOPED_TRACE("installed programs");
        expectProgramsReadTheLibraryInstalledWithThem(root.path());
    }
    if (std::string(LINTIAN).empty()) {
        std::fprintf(stderr, "note: lintian missing, the package is not checked against Debian's policy\n");
    } else {
        // Errors only: a test build's binaries are not hardened as a release's are.
        const CliResult checked = runProgram(LINTIAN, {"--fail-on", "error", deb});
        EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
        EXPECT_EQ(checked.out.find("E: "), std::string::npos) << checked.out;
    }
}

} // namespace
} // namespace fb::test
