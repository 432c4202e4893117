// Shared by the page-output tests: UTF-8 views of generated text, rule lookup in a stylesheet,
// menu entries and publish-folder rules, and a temporary publish folder seen through its Windows
// path.
#pragma once

#include <afx.h>
#include <gtest/gtest.h>
#include <winfile.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/OrlenthExtension.h"
#include "tests/support/MenuEntries.h"
#include "tests/support/TempFolder.h"

namespace output_test {

inline std::string U8(const CString& s) {
    return Utf8FromCString(s);
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The text split after every "\r\n"; each line keeps its line break.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        end = end == std::string::npos ? text.size() : end + 2;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// Every rule whose selector lines are exactly `selectors`, as "selectors{\r\n...}\r\n".
inline std::vector<std::string> Rules(const std::string& css, const std::string& selectors) {
    std::vector<std::string> found;
    const std::string head = selectors + "{\r\n";
    for (size_t pos = css.find(head); pos != std::string::npos; pos = css.find(head, pos + 1)) {
        const bool atLineStart = pos == 0 || (pos >= 2 && css.compare(pos - 2, 2, "\r\n") == 0);
        if (!atLineStart) {
            continue;
        }
        // A rule's own selector begins after a closing or opening brace line, or at the start.
        const bool afterBrace = pos == 0 || (pos >= 3 && (css.compare(pos - 3, 3, "}\r\n") == 0 ||
                                                          css.compare(pos - 3, 3, "{\r\n") == 0));
        if (!afterBrace) {
            continue;
        }
        size_t end = css.find("}\r\n", pos + head.size());
        found.push_back(css.substr(pos, end + 3 - pos));
    }
    return found;
}

// The only rule with these selector lines; empty (and a failure) when there is not exactly one.
inline std::string OnlyRule(const std::string& css, const std::string& selectors) {
    std::vector<std::string> rules = Rules(css, selectors);
    return rules.size() == 1 ? rules[0] : std::string();
}

// Reports the first line where two texts part, which a whole-text comparison would bury.
inline void ExpectSameLines(const std::string& actual, const std::string& expected) {
    std::vector<std::string> a = Lines(actual);
    std::vector<std::string> e = Lines(expected);
    for (size_t i = 0; i < std::min(a.size(), e.size()); ++i) {
        ASSERT_EQ(a[i], e[i]) << "line " << i + 1;
    }
    ASSERT_EQ(a.size(), e.size());
    EXPECT_EQ(actual, expected);
}

using test_support::Entry;

// Hands the object publish-folder rules as the host does.
inline void SetRules(COrlenthExtension& menu, std::initializer_list<LPCTSTR> rules) {
    CStringArray list;
    for (LPCTSTR rule : rules) {
        list.Add(rule);
    }
    menu.SetPublishFolders(list);
}

// A fresh temporary publish folder, which the module sees through its Windows path.
class TempFolder : public test_support::TempFolder {
public:
    TempFolder() : test_support::TempFolder("tessaline-out") {}

    // The folder as the module sees it: a Windows path ending with a backslash.
    CString Windows() const { return (WindowsPathFromPosix(Path().string()) + u"\\").c_str(); }
    // A Windows path inside it.
    CString Windows(LPCTSTR lpszInside) const { return Windows() + lpszInside; }
};

} // namespace output_test
