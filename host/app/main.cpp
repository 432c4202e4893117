// tessaline: a stand-in for the host application, driving the menu module from the command line.
// Exit status: 0 done, 1 failed, 2 the command line was wrong.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "host/app/Commands.h"
#include "host/menufile/MenuFile.h"
#include "host/menufile/MenuRecord.h"
#include "host/module/ExtensionModule.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr char kHelpHelp[] =
    "usage: tessaline help [COMMAND|settings]\n\nthe commands, one command's usage (as "
    "tessaline COMMAND --help), or every setting that set takes\n";

void PrintUsage(std::ostream& out) {
    out << "usage: tessaline COMMAND ARGS...\n\ncommands:\n";
    // Commands are listed in the order their registrations ran.
    for (const host::Command& c : host::CommandTable()) {
        out << "  tessaline " << c.name << " " << c.usage << "\n      " << c.summary << "\n";
    }
    out << "  tessaline help [COMMAND|settings]\n"
           "      this text, one command's usage (as COMMAND --help), or every setting that set "
           "takes\n"
           "  tessaline --version\n"
           "      the version of tessaline\n";
    // The guide's name is the module's path with its last extension replaced, as in dir/menu.dll
    // giving dir/menu.pdf.
    std::string guide = host::ExtensionModule::DefaultPath();
    guide = guide.substr(0, guide.rfind('.')) + ".pdf";
    out << "\nthe user guide: " << guide << " (Help opens it), and man tessaline\n";
}

int Help(const std::vector<std::string>& args) {
    if (args.empty()) {
        PrintUsage(std::cout);
        return 0;
    }
    if (args.size() > 1) {
        throw host::UsageError("usage: tessaline help [COMMAND|settings]");
    }
    // Help on help is answered here, before the table lookup, because Run handles that word
    // itself.
    if (args[0] == "help" || args[0] == "--help") {
        std::cout << kHelpHelp;
        return 0;
    }
    if (args[0] == "settings") {
        // The settings are read from the record that a newly created object stores, so the list
        // follows the module in use. The object is declared after the module and is therefore
        // destroyed before it.
        host::ExtensionModule module(host::ExtensionModule::DefaultPath());
        host::ObjectPtr object = module.Create();
        std::cout << host::SettingsHelp(host::DecodeRecord(host::StoreObject(*object)));
        return 0;
    }
    const host::Command* command = host::FindCommand(args[0]);
    if (command == nullptr) {
        throw host::UsageError("help: unknown command " + host::Shown(args[0]) +
                               " (see tessaline --help)");
    }
    std::cout << host::CommandHelp(*command);
    return 0;
}

int Run(const std::vector<std::string>& args) {
    if (args.empty()) {
        // A missing command is an error, so the list goes to the error stream here, while a
        // request for help prints it to standard output.
        PrintUsage(std::cerr);
        return kUsage;
    }
    const std::string& name = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (name == "--help" || name == "-h") {
        return Help({});
    }
    if (name == "help") {
        // With --help among its arguments, help describes itself: "help x --help" becomes
        // Help({"help"}), and x is not looked up.
        const bool asked = std::find(rest.begin(), rest.end(), "--help") != rest.end();
        return Help(asked ? std::vector<std::string>{"help"} : rest);
    }
    if (name == "--version") {
        std::cout << "tessaline " << TESSALINE_VERSION << "\n";
        return 0;
    }
    const host::Command* command = host::FindCommand(name);
    if (command == nullptr) {
        throw host::UsageError("unknown command " + host::Shown(name) + " (see tessaline --help)");
    }
    // Asked anywhere among the arguments, help comes first: nothing is read or written.
    for (const std::string& arg : rest) {
        if (arg == "--help") {
            std::cout << host::CommandHelp(*command);
            return 0;
        }
    }
    // Constructed only once the command is known and no help was asked for, so the answers above
    // do not depend on it. The context refers to this local module, so a command must not keep
    // that reference after it returns.
    host::ExtensionModule module(host::ExtensionModule::DefaultPath());
    host::CommandContext ctx{rest, module};
    return command->run(ctx);
}

} // namespace

int main(int argc, char** argv) {
    int status = 0;
    try {
        // The program name is left out, so args[0] in Run is the command. UsageError is also a
        // std::exception, so its handler has to stand first; otherwise a wrong command line would
        // end with status 1 instead of 2.
        status = Run({argv + 1, argv + argc});
    } catch (const host::UsageError& e) {
        std::cerr << "tessaline: " << host::OneLine(e.what()) << "\n";
        status = kUsage;
    } catch (const std::exception& e) {
        std::cerr << "tessaline: " << host::OneLine(e.what()) << "\n";
        status = kFailed;
    }
    // What the command printed is part of its result: output that could not be written (a full
    // disk, a closed pipe) fails the command, even after its files were written.
    std::cout.flush();
    const bool streamFailed = !std::cout;
    // Read straight after the flush, before a later call can change it; the fflush below replaces
    // it if that fails too.
    int error = errno;
    if (std::fflush(stdout) != 0) {
        error = errno;
    }
    // ferror also catches a write that failed earlier, when the last flush had nothing left to
    // report.
    if (streamFailed || std::ferror(stdout) != 0) {
        std::cerr << "tessaline: cannot write the output"
                  << (error != 0 ? std::string(": ") + std::strerror(error) : std::string())
                  << "\n";
        // An earlier failure keeps its own status: 2 stays 2, and only 0 turns into 1.
        return status == 0 ? kFailed : status;
    }
    return status;
}
