// show: one answer of the object, as it stands, for scripts and for people.
#include <charconv>
#include <iostream>

#include "host/app/CommandSupport.h"
#include "host/app/Commands.h"
#include "host/module/ObjectText.h"
#include "host/publish/PublishOptions.h"

namespace host {
namespace {

// Prints a single answer of a menu object to standard output, chosen by the second positional
// argument. RunShow opens the object, hands it any folder rules, then calls the one getter that
// matches. Page texts go through PageText with the id, while resources, fonts and links print one
// per line. Wrong usage leaves by a thrown UsageError, not by a return code.
const char kUsage[] = "usage: tessaline show FILE html|css|head|ready|breakpoint:ID|resources|"
                      "fonts|urls [--id ID] [--folders EXT|SUBFOLDER,...]";

void PrintList(const CStringArray& list) {
    for (const std::string& line : Utf8List(list)) {
        std::cout << line << '\n';
    }
}

// The whole rest after the prefix must be a decimal int: "breakpoint:768" gives 768 and
// "breakpoint:-1" gives -1, while "breakpoint:" and "breakpoint:768px" return false. Use id only
// on true, since "768px" still stores 768 in it.
bool ParseBreakpointId(const std::string& what, int& id) {
    const std::string prefix = "breakpoint:";
    if (what.compare(0, prefix.size(), prefix) != 0 || what.size() == prefix.size()) {
        return false;
    }
    const char* begin = what.data() + prefix.size();
    const char* end = what.data() + what.size();
    auto [p, ec] = std::from_chars(begin, end, id);
    return ec == std::errc() && p == end;
}

int RunShow(CommandContext& ctx) {
    ParsedArguments parsed = ParseArguments(ctx.args, {"--id", "--folders"});
    if (parsed.positional.size() != 2) {
        throw UsageError(kUsage);
    }
    const std::string& what = parsed.positional[1];
    // Without --id the placeholder stays, as the object writes it.
    const std::string id = parsed.options.idGiven ? parsed.options.id : std::string();
    // Opened before the answer's name is checked, so a file that fails to open is reported ahead
    // of an unknown name.
    ObjectPtr object = OpenMenuOrFail(ctx.module, parsed.positional[0]);
    if (!parsed.options.folderRules.empty()) {
        CStringArray rules;
        for (const std::string& rule : parsed.options.folderRules) {
            rules.Add(CStringFromUtf8(rule));
        }
        // Set ahead of every getter below, so whichever answer is asked for comes from an object
        // that already has the rules.
        object->SetPublishFolders(rules);
    }

    int breakpoint = 0;
    if (what == "html") {
        PrintLine(PageText(object->GetHtml(u""), id));
    } else if (what == "css") {
        PrintLine(PageText(object->GetCSS(), id));
    } else if (what == "head") {
        PrintLine(PageText(object->GetHeaderHtml(), id));
    } else if (what == "ready") {
        PrintLine(PageText(object->GetDocumentReadyScript(), id));
    } else if (ParseBreakpointId(what, breakpoint)) {
        PrintLine(PageText(object->GetBreakPointCSS(0, 0, breakpoint, 0), id));
    } else if (what == "resources") {
        CStringArray list;
        object->IncludeResource(list);
        PrintList(list);
    } else if (what == "fonts") {
        CStringArray list;
        object->IncludeFonts(list);
        PrintList(list);
    } else if (what == "urls") {
        // One line per link, so that line N is link N: a line break inside a link is shown
        // escaped.
        for (int i = 0, n = object->GetURLCount(); i < n; ++i) {
            std::cout << OneLine(Utf8FromCString(object->GetURL(i))) << '\n';
        }
    } else {
        // A malformed breakpoint also ends here, because ParseBreakpointId returning false just
        // moves on to the next name.
        throw UsageError("show: unknown answer " + Shown(what) + " (" + kUsage + ")");
    }
    return 0;
}

const CommandRegistration kShow(
    {"show", "FILE WHAT [--id ID] [--folders EXT|SUBFOLDER,...]",
     "print one answer of the menu: html, css, head, ready, breakpoint:ID, resources, fonts or "
     "urls",
     RunShow});

} // namespace
} // namespace host
