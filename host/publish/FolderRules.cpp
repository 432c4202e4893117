/*
 * Turns the comma-separated rule text into a list and looks sub-folders up in it. ParseFolderRules
 * passes each piece through CheckRule before keeping it, so one bad rule rejects the whole text.
 * SubFolderFor takes such a list and compares extensions without regard to case.
 */
#include "host/publish/FolderRules.h"

#include <algorithm>
#include <stdexcept>

#include "host/app/Commands.h"

namespace host {
namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return s;
}

bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Separators are not in the allowed set, and "." and ".." are refused by name because their
// characters would pass.
bool IsPlainFolderName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return IsAlnum(c) || c == '-' || c == '_' || c == '.'; });
}

void CheckRule(const std::string& rule) {
    // The first bar splits the rule; a second one lands in the folder part and is refused there.
    size_t bar = rule.find('|');
    if (bar == std::string::npos) {
        throw std::invalid_argument("bad rule " + Shown(rule) + ": expected EXT|SUBFOLDER");
    }
    std::string ext = rule.substr(0, bar);
    std::string folder = rule.substr(bar + 1);
    if (ext.empty() || !std::all_of(ext.begin(), ext.end(), IsAlnum)) {
        throw std::invalid_argument("bad rule " + Shown(rule) +
                                    ": the extension must be letters and digits, without a dot");
    }
    if (!IsPlainFolderName(folder)) {
        throw std::invalid_argument(
            "bad rule " + Shown(rule) +
            ": the sub-folder must be one folder name (letters, digits, '-', '_', '.')");
    }
}

} // namespace

std::vector<std::string> ParseFolderRules(const std::string& text) {
    std::vector<std::string> rules;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        // The last piece runs to the end of the text. Empty text or a trailing comma yields an
        // empty piece, which CheckRule rejects.
        std::string rule = text.substr(start, comma == std::string::npos ? comma : comma - start);
        CheckRule(rule);
        rules.push_back(rule);
        if (comma == std::string::npos) {
            return rules;
        }
        start = comma + 1;
    }
}

std::string SubFolderFor(const std::vector<std::string>& rules, const std::string& extension) {
    std::string wanted = Lower(extension);
    std::string found;
    for (const std::string& rule : rules) {
        size_t bar = rule.find('|');
        if (bar != std::string::npos && Lower(rule.substr(0, bar)) == wanted) {
            // No break here, so a later match overwrites an earlier one: "js|a,JS|B" gives "b" for
            // "js".
            found = Lower(rule.substr(bar + 1));
        }
    }
    return found;
}

} // namespace host
