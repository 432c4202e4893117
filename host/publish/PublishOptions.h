// The options of the commands that hand the object what a host hands it before publishing: the
// publish-folder rules, the object's identifier and the host's breakpoints.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace host {

struct HostBreakpoint {
    int id = -1;
    int minWidth = 0; // the width in px from which the breakpoint's rule applies
};

struct PublishOptions {
    std::vector<std::string> folderRules; // "EXT|SUBFOLDER", as the user wrote them
    std::string id = "menu1";
    bool idGiven = false;
    // Without --breakpoint the page has one layout, the object's own identifier -1.
    std::vector<HostBreakpoint> breakpoints;
};

struct ParsedArguments {
    std::vector<std::string> positional;
    PublishOptions options;
};

// Splits ARGS into positional arguments and the options in ALLOWED ("--folders", "--id",
// "--breakpoint"), each given as "--name VALUE" or "--name=VALUE". Throws CommandError naming
// the option and what is wrong with it.
ParsedArguments ParseArguments(const std::vector<std::string>& args,
                               const std::set<std::string>& allowed);

// The breakpoints in the order a host applies them: ascending width, so wider ones win.
std::vector<HostBreakpoint> BreakpointsInOrder(const PublishOptions& options);

} // namespace host
