// Settings by name: what `tessaline help settings` lists, the value names `set` takes, and the
// values it refuses because the editor or the page could not show them.
#include <gtest/gtest.h>

#include <sstream>

#include "host/menufile/MenuFile.h"
#include "host/menufile/MenuRecord.h"
#include "tests/host/support/CommandTest.h"

namespace {

using host_test::ProgramRun;
using host_test::ReadText;

// Runs help, set, dump and publish through the fixture's Run and judges them by exit status, by
// the text they print and by what the menu file then holds. Record decodes the file afresh on each
// call, so an expectation sees what the command stored and not a copy kept by the test. Checks
// over whole groups of fields walk host::RecordFields, while literal tables pin single names,
// numbers and messages. Commands in one test build on the file the earlier ones left, so their
// order matters wherever a case does not reset it first.
class Settings : public host_test::MenuCommandTest {
protected:
    Settings() : MenuCommandTest("tessaline-settings") {}

    host::MenuRecord Record() { return host::DecodeRecord(host::ReadFileBytes(menu_)); }
};

// The block of the help text that starts with NAME's own line.
std::string BlockOf(const std::string& help, const std::string& name) {
    // The newlines on both sides make NAME match a whole line, so m_clrBackground does not stop at
    // m_clrBackgroundHover.
    const size_t start = help.find("\n" + name + "\n");
    if (start == std::string::npos) {
        return "";
    }
    // A blank line ends the block. The last block may have none, and then npos goes on to substr
    // as the length, which takes the rest of the text.
    const size_t end = help.find("\n\n", start + 1);
    // The leading newline is skipped and the one that ends the block is left out: in "\nab\nx\n\n"
    // start is 0 and end is 5, so 4 characters from 1 give "ab\nx".
    return help.substr(start + 1, end == std::string::npos ? end : end - start - 1);
}

TEST_F(Settings, HelpListsEveryFieldWithItsMeaningValuesAndDefault) {
    const ProgramRun run = Run({"help", "settings"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const host::FieldInfo& field : host::RecordFields()) {
        SCOPED_TRACE(field.name);
        const std::string block = BlockOf(run.out, field.name);
        // An empty block ends the test here, before the searches below could report the same gap
        // several times.
        ASSERT_FALSE(block.empty()) << "not listed";
        EXPECT_NE(block.find(field.meaning), std::string::npos) << block;
        EXPECT_NE(block.find("default: "), std::string::npos) << block;
        // Fields of kind Entries are held to a default but not to a "values: " line.
        if (field.kind != host::FieldKind::Entries) {
            EXPECT_NE(block.find("values: "), std::string::npos) << block;
        }
        for (const host::NamedValue& value : field.values) {
            EXPECT_NE(block.find(value.name), std::string::npos) << block;
        }
    }
    // The defaults are a new menu's.
    const struct {
        const char* field;
        const char* shown;
    } defaults[] = {
        {"m_nMode", "default: slide from left (1)"},
        {"m_nFontStyle", "default: normal (0)"},
        {"m_bFullWidth", "default: true (1)"},
        {"m_nBreakpoint", "default: 480"},
        {"m_clrBackgroundActive", "default: #080808"},
        {"m_strTitle", "default: \"Menu\""},
        {"m_clrBackground", "values: #RRGGBB or transparent"},
        {"m_clrText", "values: #RRGGBB\n"},
        {"m_nFontSize", "from 1 to 72"},
        {"m_mapBreakpoints.ID", "default: -1 = 10"},
    };
    // BlockOf drops the block's final newline, so one is put back. With it "values: #RRGGBB\n" can
    // match on a last line too, and shows that "or transparent" does not follow.
    for (const auto& d : defaults) {
        EXPECT_NE((BlockOf(run.out, d.field) + "\n").find(d.shown), std::string::npos)
            << d.field << ": " << BlockOf(run.out, d.field);
    }
}

TEST_F(Settings, EnumeratedSettingsTakeTheNamesOfTheirValues) {
    const struct {
        const char* assignment;
        const char* field;
        int64_t value;
    } cases[] = {
        {"m_nMode=panel", "m_nMode", 2},
        {"m_nMode=slide from left", "m_nMode", 1},
        {"m_nMode=slide-from-left", "m_nMode", 1},
        {"m_nMode=Default", "m_nMode", 0},
        {"m_nMode=2", "m_nMode", 2},
        {"m_nFontStyle=bold italic", "m_nFontStyle", 3},
        {"m_nFontStyle=italic", "m_nFontStyle", 1},
        {"m_nTextAlign=right", "m_nTextAlign", 2},
        {"m_nTextAlign=center", "m_nTextAlign", 1},
        {"m_nTogglePosition=right", "m_nTogglePosition", 1},
        {"m_bFullWidth=false", "m_bFullWidth", 0},
        {"m_bFixedPosition=false", "m_bFixedPosition", 0},
        {"m_bFixedPosition=true", "m_bFixedPosition", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assignment);
        // Resets the six fields before each case. Otherwise "m_nMode=slide-from-left" could pass
        // on the 1 that the case before it stored.
        ASSERT_EQ(Run({"set", menu_, "m_nMode=0", "m_nFontStyle=0", "m_nTextAlign=0",
                       "m_nTogglePosition=0", "m_bFullWidth=1", "m_bFixedPosition=0"})
                      .status,
                  0);
        const ProgramRun run = Run({"set", menu_, c.assignment});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Record().Number(c.field), c.value);
    }
}

TEST_F(Settings, ValuesTheEditorOrThePageCannotShowAreRefusedNamingTheAllowedOnes) {
    const std::string before = ReadText(menu_);
    const struct {
        const char* assignment;
        const char* allowed;
    } cases[] = {
        {"m_nMode=5", "default (0), slide from left (1) or panel (2)"},
        {"m_nMode=-1", "default (0), slide from left (1) or panel (2)"},
        {"m_nMode=sideways", "default (0), slide from left (1) or panel (2)"},
        {"m_nFontStyle=4", "normal (0), italic (1), bold (2) or bold italic (3)"},
        {"m_nTextAlign=3", "left (0), center (1) or right (2)"},
        {"m_nTogglePosition=center", "left (0) or right (1)"},
        {"m_bFullWidth=2", "false (0) or true (1)"},
        {"m_clrTextHover=transparent",
         "only m_clrBackground, m_clrBackgroundHover, m_clrBackgroundActive, "
         "m_clrDropdownBackground, m_clrDropdownBackgroundHover or m_clrDropdownShadow"},
        {"m_clrBorder=transparent", "only m_clrBackground"},
        {"m_nFontSize=80", "from 1 to 72"},
        {"m_nFontSize=0", "from 1 to 72"},
        {"m_mapBreakpoints.3=96", "from 1 to 72"},
        {"m_nPaddingTop=-4", "from 0"},
        {"m_nBreakpoint=-1", "from 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assignment);
        // The valid title goes first, so an unchanged file shows that one refused value cancels
        // the whole command and not just its own assignment.
        const ProgramRun run = Run({"set", menu_, "m_strTitle=changed", c.assignment});
        ExpectUsageError(run, c.allowed);
        EXPECT_NE(run.err.find("bad value for"), std::string::npos) << run.err;
        EXPECT_EQ(ReadText(menu_), before);
    }
    // The six colours whose pickers offer it take "transparent".
    for (const host::FieldInfo& field : host::RecordFields()) {
        // The field table's own flag picks the fields, so help, refusals and this loop have to
        // agree on which colours offer it.
        if (field.transparent) {
            SCOPED_TRACE(field.name);
            EXPECT_EQ(Run({"set", menu_, std::string(field.name) + "=transparent"}).status, 0);
            // Transparent has its top byte set, beyond the 24 bits of #RRGGBB, so it stays
            // distinct from black, which is 0.
            EXPECT_EQ(Record().Number(field.name), 0xFF000000);
        }
    }
}

TEST_F(Settings, WhatAFileHoldsIsKeptAndRawSetsIt) {
    // --raw stores what a file may hold, and every command still reads it as it is.
    ASSERT_EQ(
        Run({"set", menu_, "--raw", "m_nMode=5", "m_clrTextHover=transparent", "m_nFontSize=96"})
            .status,
        0);
    EXPECT_EQ(Record().Number("m_nMode"), 5);
    EXPECT_EQ(Record().Number("m_clrTextHover"), 0xFF000000);
    const ProgramRun dump = Run({"dump", menu_});
    EXPECT_NE(dump.out.find("\"m_nMode\": 5"), std::string::npos) << dump.out;
    EXPECT_EQ(Run({"publish", menu_, File("site")}).status, 0);
    // A set of another field leaves them as they were.
    ASSERT_EQ(Run({"set", menu_, "m_strTitle=Other"}).status, 0);
    EXPECT_EQ(Record().Number("m_nMode"), 5);
    EXPECT_EQ(Record().Number("m_nFontSize"), 96);
}

TEST_F(Settings, AnEmptyBreakpointValueRemovesTheEntry) {
    ASSERT_EQ(Run({"set", menu_, "m_mapBreakpoints.7=12", "m_mapBreakpoints.12=14"}).status, 0);
    // The two entries just added and the menu's own -1 make three.
    ASSERT_EQ(Record().breakpoints.size(), 3u);
    const ProgramRun run = Run({"set", menu_, "m_mapBreakpoints.7="});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto breakpoints = Record().breakpoints;
    EXPECT_EQ(breakpoints.size(), 2u);
    // The size alone would not tell which entry went, so the keys are checked too.
    for (const auto& [key, value] : breakpoints) {
        EXPECT_NE(key, u"7");
    }
    // The menu's own breakpoint comes back whenever a menu is loaded: removing it would not last,
    // so it is refused rather than reported done.
    const std::string before = ReadText(menu_);
    ExpectOneLineError(Run({"set", menu_, "m_mapBreakpoints.-1="}), menu_,
                       "m_mapBreakpoints.-1 cannot be removed");
    EXPECT_EQ(ReadText(menu_), before);
}

} // namespace
