// fieldbook: the reader with live calculators, in a window.
//
//   fieldbook [--resources DIR] [--documents DIR] [--size WxH] [--open LINK] [--step STEP]... [--stay]
//             [--accelerometer FILE]
//
// With --step the program runs the steps against its window, as a person's
// input would arrive, and quits; see ui/script/ScriptRunner.h. With
// --accelerometer the angle keypad reads its samples ("x y z" in g, one a
// line) from the file instead of the device, and "sample:N" steps hand
// them out.

#include "app/fieldbook/BrindleAppDelegate.h"
#include "platform/qt/StandardPaths.h"
#include "ui/script/ScriptRunner.h"
#include "ui/shell/CalcLibraryController.h"
#include "ui/tools/MapKeypadController.h"
#include "ui/tools/MapLocation.h"
#include "ui/tools/AccelerometerReplay.h"
#include "ui/tools/AngleKeypadController.h"
#include "ui/tools/SystemAccelerometer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QIcon>
#include <QUrl>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace fb;

namespace {

struct Options {
    std::string resources;
    std::string documents;
    std::optional<QSize> size;
    std::string open;
    std::vector<ScriptRunner::Step> steps;
    bool stay = false;
    // The map's position source in place of the system's.
    std::optional<ScriptedLocation> location;
    std::string accelerometer;
};

// The options as --help lists them. The parser runs before the application
// object exists: without a display only the scripted mode may start one.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{QStringList{"h", "help"}, "Shows this help and quits."};
    QCommandLineOption version{"version", "Shows the version and quits."};
    QCommandLineOption resources{"resources", "The folder of the library: library.plist, library_v2.db, images.", "DIR"};
    QCommandLineOption documents{"documents", "The folder of the user's state (librarystate.plist).", "DIR"};
    QCommandLineOption size{"size", "The window's size in points (375x667 with --step).", "WxH"};
    QCommandLineOption open{"open", "Follows LINK after start-up (cc:ID, cc:ID@field=value, back).", "LINK"};
    QCommandLineOption step{"step", "Runs STEP against the window, as input would arrive; repeatable. "
                                    "After the last step the program quits.", "STEP"};
    QCommandLineOption stay{"stay", "Keeps the window open after the last step."};
    QCommandLineOption location{"location", "The map's position source: LAT,LON, denied, pending or none.", "WHERE"};
    QCommandLineOption accelerometer{"accelerometer", "Reads the angle sensor's samples (\"x y z\" in g, one a "
                                                      "line) from FILE; \"sample:N\" steps hand them out.", "FILE"};

    CommandLine()
    {
        parser.setApplicationDescription("Fieldbook: a reference reader with live calculators.");
        for (const auto* option : {&help, &version, &resources, &documents, &size, &open, &step, &stay, &location,
                                   &accelerometer})
            parser.addOption(*option);
    }
};

std::string usageText(const CommandLine& line)
{
    // Without an application object the parser cannot name the program.
    return line.parser.helpText().replace("<executable_name>", "fieldbook").toStdString();
}

int usageError(const CommandLine& line, const std::string& message)
{
    std::fprintf(stderr, "fieldbook: %s\n%s", message.c_str(), usageText(line).c_str());
    return 2;
}

bool hasDisplay()
{
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// Answers the error, empty when the arguments are good.
std::string parseOptions(CommandLine& line, Options& options)
{
    const QCommandLineParser& parser = line.parser;
    if (!parser.positionalArguments().isEmpty())
        return "unexpected argument " + parser.positionalArguments().front().toStdString();
    options.stay = parser.isSet(line.stay);
    options.resources = parser.value(line.resources).toStdString();
    options.documents = parser.value(line.documents).toStdString();
    options.open = parser.value(line.open).toStdString();
    options.accelerometer = parser.value(line.accelerometer).toStdString();
    if (parser.isSet(line.location)) {
        options.location = parseScriptedLocation(parser.value(line.location).toStdString());
        if (!options.location)
            return "--location takes LAT,LON, denied, pending or none";
    }
    if (parser.isSet(line.size)) {
        options.size = parseWindowSize(parser.value(line.size));
        if (!options.size)
            return "--size takes WIDTHxHEIGHT";
    }
    for (const QString& text : parser.values(line.step)) {
        QString error;
        const auto step = parseScriptStep(text, error);
        if (!step)
            return "step " + std::to_string(options.steps.size() + 1) + " (" + text.toStdString()
                + "): " + error.toStdString();
        options.steps.push_back({text, *step});
    }
    return {};
}

// Without a desktop that sets a font (the off-screen platform, a bare X
// server) the screens show the font their tests pin, with P = 15, so that
// scripted runs look the same on every machine.
void pinFont()
{
    if (QGuiApplication::platformName() != "offscreen" && qEnvironmentVariableIsSet("XDG_CURRENT_DESKTOP"))
        return;
    QFont font("DejaVu Sans");
    font.setPointSizeF(15);
    QApplication::setFont(font);
}

// The device's accelerometer, or the samples of the file named.
std::unique_ptr<Accelerometer> makeAccelerometer(const std::string& path, std::string& error)
{
    if (path.empty())
        return systemAccelerometer();
    std::ifstream in(path);
    if (!in) {
        error = "--accelerometer: cannot read " + path;
        return nullptr;
    }
    auto samples = readAccelerationSamples(in, error);
    if (!samples) {
        error = "--accelerometer " + path + ": " + error;
        return nullptr;
    }
    return std::make_unique<AccelerometerReplay>(std::move(*samples));
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine line;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!line.parser.parse(arguments))
        return usageError(line, line.parser.errorText().toStdString());
    if (line.parser.isSet(line.help)) {
        std::fputs(usageText(line).c_str(), stdout);
        return 0;
    }
    if (line.parser.isSet(line.version)) {
        std::printf("fieldbook %s\n", FIELDBOOK_SHORT_VERSION);
        return 0;
    }
    Options options;
    if (const std::string error = parseOptions(line, options); !error.empty())
        return usageError(line, error);
    const bool scripted = !options.steps.empty();
    if (!hasDisplay()) {
        if (!scripted) {
            std::fprintf(stderr, "fieldbook: no display; the scripted mode runs without one "
                                 "(fieldbook --step shot:FILE.png)\n");
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QApplication::setApplicationName("Fieldbook");
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(FIELDBOOK_APP_ID);
    QApplication::setWindowIcon(QIcon::fromTheme(FIELDBOOK_APP_ID));
    pinFont();
    if (options.resources.empty())
        options.resources = defaultResourceFolder(FIELDBOOK_INSTALLED_RESOURCES, FIELDBOOK_DEFAULT_RESOURCES);
    if (options.documents.empty())
        options.documents = documentsFolder();
    std::error_code ec;
    std::filesystem::create_directories(options.documents, ec);

    // A scripted run has a size of its own and leaves the remembered frame alone.
    const std::optional<QSize> size = scripted ? options.size.value_or(QSize(375, 667)) : options.size;
    std::string accelerometerError;
    const std::unique_ptr<Accelerometer> accelerometer = makeAccelerometer(options.accelerometer, accelerometerError);
    if (!accelerometer)
        return usageError(line, accelerometerError);
    registerAngleKeypad(accelerometer.get());
    ScriptRunner runner;
    if (auto* replay = dynamic_cast<AccelerometerReplay*>(accelerometer.get()))
        runner.setSampleSource([replay] { return replay->deliverNext(); });
    if (options.location)
        setScriptedLocation(*options.location);
    registerMapKeypads();
    BrindleAppDelegate delegate(options.resources, options.documents);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&delegate] { delegate.applicationWillTerminate(); });
    delegate.finishedLaunching(size);
    if (scripted) {
        // A scripted run hands no URL to the desktop: it names each on
        // standard output, where the script sees what a link opened.
        delegate.libraryController()->urlOpener = [](const QUrl& url) {
            std::printf("open %s\n", url.toEncoded().constData());
            std::fflush(stdout);
            return true;
        };
    }
    if (!options.open.empty())
        delegate.libraryController()->goToLink(options.open);
    if (scripted) {
        if (!runner.run(delegate.window(), delegate.libraryController(), options.steps))
            return 2;
        if (!options.stay) {
            delegate.applicationWillTerminate();
            return 0;
        }
    }
    return app.exec();
}
