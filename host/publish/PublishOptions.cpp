/*
 * Turns command-line words into a checked ParsedArguments. ParseArguments splits each option into
 * name and value and hands both to Apply, which checks the value before storing it; bad input ends
 * in a UsageError, so a caller gets a complete result or none. BreakpointsInOrder works on a copy
 * of the finished list.
 */
#include "host/publish/PublishOptions.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "host/app/Commands.h"
#include "host/publish/FolderRules.h"

namespace host {
namespace {

bool ParseInt(const std::string& text, int& value) {
    // std::from_chars takes a minus sign but no plus sign or leading blank, and reports a value
    // outside int's range. P must reach END, so "12px" is refused.
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end && !text.empty();
}

// The identifier ends up in element ids, class names and selectors: keep it a plain name.
bool IsIdentifier(const std::string& id) {
    if (id.empty() || !((id[0] >= 'a' && id[0] <= 'z') || (id[0] >= 'A' && id[0] <= 'Z'))) {
        return false;
    }
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

HostBreakpoint ParseBreakpoint(const std::string& value) {
    size_t colon = value.find(':');
    HostBreakpoint bp;
    // The first colon divides: "2:480" gives id 2 and width 480, while "1:2:3" fails because "2:3"
    // is no integer. The id may be negative.
    if (colon == std::string::npos || !ParseInt(value.substr(0, colon), bp.id) ||
        !ParseInt(value.substr(colon + 1), bp.minWidth) || bp.minWidth < 0) {
        throw UsageError("--breakpoint " + Shown(value) +
                         ": expected ID:MINWIDTH (integers, MINWIDTH in px, not negative)");
    }
    return bp;
}

void Apply(PublishOptions& options, const std::string& name, const std::string& value) {
    if (name == "--folders") {
        try {
            std::vector<std::string> rules = ParseFolderRules(value);
            options.folderRules.insert(options.folderRules.end(), rules.begin(), rules.end());
        } catch (const std::invalid_argument& e) {
            throw UsageError("--folders: " + std::string(e.what()));
        }
    } else if (name == "--id") {
        if (!IsIdentifier(value)) {
            throw UsageError("--id " + Shown(value) +
                             ": expected a letter followed by letters, digits, '-' or '_'");
        }
        options.id = value;
        options.idGiven = true;
    } else {
        // Any name but --folders and --id lands here, so a newly allowed option needs its own
        // branch above. Repeated --folders add up, a repeated --id replaces the last, and
        // breakpoint ids must differ.
        HostBreakpoint bp = ParseBreakpoint(value);
        for (const HostBreakpoint& other : options.breakpoints) {
            if (other.id == bp.id) {
                throw UsageError("--breakpoint " + Shown(value) + ": breakpoint " +
                                 std::to_string(bp.id) + " is given twice");
            }
        }
        options.breakpoints.push_back(bp);
    }
}

} // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& args,
                               const std::set<std::string>& allowed) {
    ParsedArguments parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            parsed.positional.push_back(arg);
            continue;
        }
        // The first "=" divides, so a value may hold more of them. With none, the whole argument
        // is the name.
        size_t eq = arg.find('=');
        std::string name = arg.substr(0, eq);
        if (allowed.count(name) == 0) {
            throw UsageError("unknown option " + Shown(name));
        }
        std::string value;
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value even if it begins with "--", and the loop
            // then passes over it.
            value = args[++i];
        } else {
            throw UsageError("option " + Shown(name) + " needs a value");
        }
        Apply(parsed.options, name, value);
    }
    return parsed;
}

std::vector<HostBreakpoint> BreakpointsInOrder(const PublishOptions& options) {
    std::vector<HostBreakpoint> list = options.breakpoints;
    // PublishMenu calls front() on this list, so it must not be empty; the default is id -1 from
    // width 0.
    if (list.empty()) {
        list.push_back(HostBreakpoint{});
    }
    // The sort is stable, so breakpoints of equal width keep the order they were given in.
    std::stable_sort(
        list.begin(), list.end(),
        [](const HostBreakpoint& a, const HostBreakpoint& b) { return a.minWidth < b.minWidth; });
    return list;
}

} // namespace host
