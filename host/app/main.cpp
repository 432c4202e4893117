// tessaline: a stand-in for the host application, driving the menu module from the command line.
#include <iostream>

#include "host/app/Commands.h"
#include "host/module/ExtensionModule.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: tessaline COMMAND ARGS...\n\ncommands:\n";
    for (const host::Command& c : host::CommandTable()) {
        out << "  tessaline " << c.name << " " << c.usage << "\n      " << c.summary << "\n";
    }
    std::string guide = host::ExtensionModule::DefaultPath();
    guide = guide.substr(0, guide.rfind('.')) + ".pdf";
    out << "\nthe user guide: " << guide << " (Help opens it), and man tessaline\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "help") {
        PrintUsage(argc < 2 ? std::cerr : std::cout);
        return argc < 2 ? 1 : 0;
    }
    std::string name = argv[1];
    for (const host::Command& command : host::CommandTable()) {
        if (command.name != name) {
            continue;
        }
        try {
            host::ExtensionModule module(host::ExtensionModule::DefaultPath());
            host::CommandContext ctx{{argv + 2, argv + argc}, module};
            return command.run(ctx);
        } catch (const std::exception& e) {
            std::cerr << "tessaline: " << host::OneLine(e.what()) << "\n";
            return 1;
        }
    }
    std::cerr << "tessaline: unknown command " << host::Shown(name) << " (see tessaline --help)\n";
    return 1;
}
