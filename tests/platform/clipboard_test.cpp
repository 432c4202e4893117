// Clipboard format registration: numbers in the registered range, one per name whatever its
// case, and nothing for names that cannot be registered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "afx.h"

namespace {

TEST(ClipboardTest, RegisteredFormatsAreNumberedByName) {
    const UINT first = RegisterClipboardFormat(u"Clipboard test: first");
    const UINT second = RegisterClipboardFormat(u"Clipboard test: second");
    for (UINT format : {first, second}) {
        EXPECT_GE(format, 0xC000u);
        EXPECT_LE(format, 0xFFFFu);
    }
    EXPECT_NE(first, second);
    EXPECT_EQ(RegisterClipboardFormat(u"Clipboard test: first"), first) << "registered once";
    EXPECT_EQ(RegisterClipboardFormat(u"CLIPBOARD TEST: FIRST"), first) << "case is ignored";
    EXPECT_EQ(RegisterClipboardFormat(u"clipboard test: \u00e9"),
              RegisterClipboardFormat(u"CLIPBOARD TEST: \u00c9"));
    EXPECT_NE(RegisterClipboardFormat(u"Clipboard test: first "), first) << "blanks count";
}

TEST(ClipboardTest, NamesThatCannotBeRegisteredGiveZero) {
    EXPECT_EQ(RegisterClipboardFormat(nullptr), 0u);
    EXPECT_EQ(RegisterClipboardFormat(u""), 0u);
}

// The range holds 16384 formats; the table is filled in a child process of its own.
TEST(ClipboardTest, FullTableGivesZero) {
#ifdef _WIN32
    // Wine's table is the session's, not the process's: a full one would leave every later
    // program of the tests' session without new formats.
    GTEST_SKIP() << "fills the table of the whole Wine session";
#endif
    auto fill = [] {
        std::set<UINT> seen;
        for (int i = 0;; ++i) {
            UINT format = RegisterClipboardFormat(CStringFromUtf8("format " + std::to_string(i)));
            if (format == 0) {
                // The last number was handed out, and the names before still answer.
                bool ok = seen.count(0xFFFF) == 1 &&
                          RegisterClipboardFormat(u"format 0") == *seen.begin();
                std::exit(ok ? 0 : 1);
            }
            if (format < 0xC000 || format > 0xFFFF || !seen.insert(format).second) {
                std::exit(2);
            }
        }
    };
    EXPECT_EXIT(fill(), testing::ExitedWithCode(0), "");
}

} // namespace
