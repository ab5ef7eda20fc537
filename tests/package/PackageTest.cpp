// The .deb made from this build tree: what it holds, what it declares, and
// that its programs, unpacked anywhere, start on the library they brought.
// Making the package is the costly part, so one test makes it once and
// checks it step by step.
#include "tests/support/ContentBuilder.h"
#include "tests/support/RunFieldbook.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QXmlStreamReader>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace fb::test {
namespace {

namespace fs = std::filesystem;

const std::string appId = FIELDBOOK_APP_ID;
const int iconSides[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
// The packages of Qt's plugins, loaded by name: Wayland, the SVG image
// format, position sources and accelerometer drivers (these come with the
// Sensors library). No binary names most of them, and the machine that
// builds the package need not have them.
const char* const qtPluginPackages[] = {"qt6-wayland", "libqt6svg6", "libqt6positioning6-plugins", "libqt6sensors6"};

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

bool isKnownPackage(const std::string& name)
{
    const CliResult shown = runProgram("/usr/bin/apt-cache", {"show", "--no-all-versions", name});
    return shown.status == 0 && shown.out.find("Package: " + name + "\n") != std::string::npos;
}

// The desktop entry's "Key=value" lines.
std::map<std::string, std::string> desktopEntry(const std::string& path)
{
    std::map<std::string, std::string> entries;
    std::ifstream lines(path);
    for (std::string line; std::getline(lines, line);)
        if (const auto equals = line.find('='); equals != std::string::npos && !line.starts_with('#'))
            entries[line.substr(0, equals)] = line.substr(equals + 1);
    return entries;
}

// What the metainfo's relations say of a phone: the smallest display length
// asked for ("ge" by default) in a requires or recommends block, and
// whether touch is among the controls of any relation block.
struct PhoneRelations {
    std::optional<int> smallestDisplay;
    bool touch = false;
};

PhoneRelations phoneRelations(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    QXmlStreamReader xml(&file);
    PhoneRelations relations;
    QString block;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == block)
            block.clear();
        if (!xml.isStartElement())
            continue;
        const QString name = xml.name().toString();
        if (name == "requires" || name == "recommends" || name == "supports") {
            block = name;
        } else if (!block.isEmpty() && name == "control") {
            relations.touch = relations.touch || xml.readElementText().trimmed() == "touch";
        } else if (block != "supports" && !block.isEmpty() && name == "display_length") {
            const QString compare = xml.attributes().value("compare").toString();
            bool number = false;
            const int length = xml.readElementText().trimmed().toInt(&number);
            if (number && (compare.isEmpty() || compare == "ge"))
                relations.smallestDisplay = length;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return relations;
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
    // A phone's shell lists the program, and nothing in how it is started
    // picks Qt's platform: Wayland is used where it runs.
    const std::map<std::string, std::string> entry = desktopEntry(desktop);
    EXPECT_EQ(entry.count("X-Purism-FormFactor") ? entry.at("X-Purism-FormFactor") : "", "Workstation;Mobile;");
    EXPECT_EQ(entry.count("Exec") ? entry.at("Exec") : "", "fieldbook");
    // Phones are 360 logical pixels across and worked with fingers.
    const PhoneRelations phone = phoneRelations(metainfo);
    ASSERT_TRUE(phone.smallestDisplay) << "no display length is declared: AppStream then assumes a medium screen";
    EXPECT_LE(*phone.smallestDisplay, 360);
    EXPECT_TRUE(phone.touch) << "touch is not among the controls";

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
    const std::set<std::string> plugins(std::begin(qtPluginPackages), std::end(qtPluginPackages));
    for (const std::string& plugin : plugins)
        EXPECT_TRUE(named.count(plugin)) << plugin << " is not among the dependencies";
    for (const std::string& name : depends) {
        if (plugins.count(name))
            EXPECT_TRUE(isInstalledPackage(name) || isKnownPackage(name)) << name << " names no Debian package";
        else
            EXPECT_TRUE(isInstalledPackage(name)) << name << " names no package installed here";
    }
}

// Where a Wayland display is named, the installed program asks Qt for the
// Wayland platform: it never forces another. The display named here does
// not exist, so the program cannot start, and what it says names Wayland.
void expectProgramLeavesThePlatformToQt(const std::string& root)
{
    TempDir runtime;
    TempDir documents;
    CliResult run;
    {
        const ScopedEnv noPlatform("QT_QPA_PLATFORM", nullptr);
        const ScopedEnv noX("DISPLAY", nullptr);
        const ScopedEnv wayland("WAYLAND_DISPLAY", "no-compositor");
        const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.path().c_str());
        run = runProgram(root + "/usr/bin/fieldbook",
                         {"--documents", documents.path(), "--step", "dump:" + runtime.file("d.json")});
    }
    EXPECT_NE(run.status, 0);
    EXPECT_FALSE(fs::exists(runtime.file("d.json"))) << "the program ran without the display it was given";
    EXPECT_NE(run.err.find("wayland"), std::string::npos) << run.err;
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
    {
        SCOPED_TRACE("platform");
        expectProgramLeavesThePlatformToQt(root.path());
    }
}

} // namespace
} // namespace fb::test
