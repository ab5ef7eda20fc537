// fieldbook-cli: runs the engine without a screen, for content authors and tests.
//
//   fieldbook-cli [--resources DIR] [--documents DIR] [--json] COMMAND [ARGS...]
//   fieldbook-cli --help | --version

#include "app/cli/Command.h"
#include "core/base/Clock.h"
#include "platform/icu/IcuCalendarService.h"
#include "platform/icu/IcuDateFormatter.h"
#include "platform/plist/LibplistIO.h"
#include "platform/qt/StandardPaths.h"

#include <QGuiApplication>

#include <algorithm>
#include <filesystem>
#include <iostream>

using namespace fb;
using namespace fb::cli;

namespace {

// Commands are sorted on a copy, since auto deduces a value, so the order of the registry itself
// stays unchanged; a command's usage text is printed only when it is not empty.
void printHelp(std::ostream& out)
{
    out << "usage: fieldbook-cli [--resources DIR] [--documents DIR] [--json] COMMAND [ARGS...]\n"
           "       fieldbook-cli --help | --version\n\n"
           "  --resources DIR  the folder holding library.plist, library_v2.db and images\n"
           "                   (default: the bundled sample library)\n"
           "  --documents DIR  the folder holding the user's librarystate.plist\n"
           "                   (default: the per-user data folder)\n"
           "  --json           machine-readable output\n\ncommands:\n";
    auto sorted = commands();
    std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.name < b.name; });
    for (const auto& c : sorted)
        out << "  " << c.name << (c.usage.empty() ? "" : " " + c.usage) << "\n      " << c.summary << "\n";
}

// Exit status 2 marks a usage error, whether from the options or from a command.
int usageError(const std::string& message)
{
    std::cerr << "fieldbook-cli: " << message << "\n(see fieldbook-cli --help)\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt supplies the standard paths and, for rendering commands, fonts;
    // it needs an application object but never a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application name is set before the application object is built and before anything asks
    // Qt for per-user folders.
    QCoreApplication::setApplicationName("Fieldbook");
    QGuiApplication app(argc, argv);

    // The program name is left out; args holds only what follows it.
    std::vector<std::string> args(argv + 1, argv + argc);
    CliContext ctx;
    ctx.out = &std::cout;
    ctx.err = &std::cerr;
    std::string resources = defaultResourceFolder(FIELDBOOK_INSTALLED_RESOURCES, FIELDBOOK_DEFAULT_RESOURCES);
    std::string documents;

    // i outlives the loop: when option parsing stops, it indexes the command name, so options are
    // only taken before the command.
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            printHelp(std::cout);
            return 0;
        } else if (a == "--version") {
            std::cout << "fieldbook-cli " << FIELDBOOK_SHORT_VERSION << "\n";
            return 0;
        } else if (a == "--json") {
            ctx.json = true;
        } else if (a == "--resources" || a == "--documents") {
            if (i + 1 >= args.size())
                return usageError(a + " needs a folder");
            (a == "--resources" ? resources : documents) = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            return usageError("unknown option " + a);
        } else {
            // The first word that is not an option is the command; everything after it belongs to
            // the command.
            break;
        }
    }
    if (i >= args.size())
        return usageError("no command given");

    const std::string name = args[i];
    auto& all = commands();
    auto command = std::find_if(all.begin(), all.end(), [&](auto& c) { return c.name == name; });
    if (command == all.end())
        return usageError("unknown command '" + name + "'");

    // The default documents folder is used as it is; a folder given with --documents is created
    // when missing, and any failure of that is ignored through ec.
    if (documents.empty()) {
        documents = documentsFolder();
    } else {
        std::error_code ec;
        std::filesystem::create_directories(documents, ec);
    }

    // These services live on main's stack and ctx.env holds only pointers to them, so they stay
    // valid through command->run.
    LibplistIO plist;
    SystemClock clock;
    IcuCalendarService calendar;
    IcuDateFormatter dateFormatter;
    ctx.env.resourceDir = resources;
    ctx.env.documentsDir = documents;
    ctx.env.temporaryDir = temporaryFolder();
    ctx.env.buildVersion = FIELDBOOK_BUILD_VERSION;
    ctx.env.plist = &plist;
    ctx.env.clock = &clock;
    ctx.env.calendar = &calendar;
    ctx.env.dateFormatter = &dateFormatter;

    // rest holds the command's own arguments, after its name.
    std::vector<std::string> rest(args.begin() + std::ptrdiff_t(i) + 1, args.end());
    // --json may also follow the command.
    if (auto j = std::find(rest.begin(), rest.end(), "--json"); j != rest.end()) {
        // Only the first --json after the command is taken as the option and removed; any later
        // one reaches the command unchanged.
        ctx.json = true;
        rest.erase(j);
    }
    try {
        const int status = command->run(ctx, rest);
        // A command that succeeds but leaves stateNotSaved set makes the program exit with 1.
        return status == 0 && ctx.stateNotSaved ? 1 : status;
    } catch (const UsageError& e) {
        // A UsageError from a command is printed with that command's usage line and exits with 2,
        // the same status as usageError.
        std::cerr << "fieldbook-cli " << name << ": " << e.message << "\nusage: fieldbook-cli " << name << " "
                  << command->usage << "\n";
        return 2;
    }
}
