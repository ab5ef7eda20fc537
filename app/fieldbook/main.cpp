// fieldbook: the reader with live calculators, in a window.
//
//   fieldbook [--resources DIR] [--documents DIR] [--size WxH] [--open LINK] [--step STEP]... [--stay]
//             [--accelerometer FILE]
//
// With --step the program runs the steps against its window, as a person's
// input would arrive, and quits; see ui/shell/ScriptRunner.h. With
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

constexpr const char* usage =
    "usage: fieldbook [--resources DIR] [--documents DIR] [--size WxH] [--open LINK] [--step STEP]... [--stay]\n"
    "                 [--location LAT,LON | denied | pending | none]\n"
    "                 [--accelerometer FILE]\n";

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

int usageError(const std::string& message)
{
    std::fprintf(stderr, "fieldbook: %s\n%s", message.c_str(), usage);
    return 2;
}

bool hasDisplay()
{
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// Answers the error, empty when the arguments are good.
std::string parseOptions(const std::vector<std::string>& args, Options& options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--stay") {
            options.stay = true;
            continue;
        }
        if (a != "--resources" && a != "--documents" && a != "--size" && a != "--open" && a != "--step"
            && a != "--location"
            && a != "--accelerometer")
            return "unknown option " + a;
        if (i + 1 >= args.size())
            return a + " needs a value";
        const std::string& value = args[++i];
        if (a == "--resources") {
            options.resources = value;
        } else if (a == "--documents") {
            options.documents = value;
        } else if (a == "--open") {
            options.open = value;
        } else if (a == "--accelerometer") {
            options.accelerometer = value;
        } else if (a == "--location") {
            options.location = parseScriptedLocation(value);
            if (!options.location)
                return "--location takes LAT,LON, denied, pending or none";
        } else if (a == "--size") {
            options.size = parseWindowSize(QString::fromStdString(value));
            if (!options.size)
                return "--size takes WIDTHxHEIGHT";
        } else {
            QString error;
            const QString text = QString::fromStdString(value);
            const auto step = parseScriptStep(text, error);
            if (!step)
                return "step " + std::to_string(options.steps.size() + 1) + " (" + value + "): " + error.toStdString();
            options.steps.push_back({text, *step});
        }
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
    Options options;
    if (const std::string error = parseOptions(std::vector<std::string>(argv + 1, argv + argc), options);
        !error.empty())
        return usageError(error);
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
        return usageError(accelerometerError);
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
