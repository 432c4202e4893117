// The tessaline program: new, dump and set, and what it does with bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "host/app/CommandSupport.h"
#include "host/app/Commands.h"
#include "host/menufile/MenuFile.h"
#include "host/module/ExtensionModule.h"
#include "tests/host/support/CommandTest.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

using RunResult = host_test::ProgramRun;
using host_test::ReadText;

// Run takes the words after the program name and returns exit status, output and error text. File
// turns a bare name into the path a test uses for it.
class CommandLine : public host_test::CommandTest {
protected:
    CommandLine() : CommandTest("tessaline-cli") {}
};

// Runs `new`, then checks both the file it wrote and the size it reported.
TEST_F(CommandLine, NewWritesTheRecordOfANewObject) {
    RunResult run = Run({"new", File("m.tsl")});
    ASSERT_EQ(run.status, 0) << run.err;
    Bytes bytes = host::ReadFileBytes(File("m.tsl"));
    // Fatal on a wrong size, since the next check takes an iterator four bytes in and needs at
    // least that many.
    ASSERT_EQ(bytes.size(), 1728u);
    // The record opens with its version number, low byte first: 65 00 00 00 is 0x65, or 101.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0x65, 0, 0, 0}));
    EXPECT_NE(run.out.find("1728 bytes"), std::string::npos) << run.out;
}

TEST_F(CommandLine, DumpShowsSettingsAndEntries) {
    ASSERT_EQ(Run({"new", File("m.tsl")}).status, 0);
    RunResult run = Run({"dump", File("m.tsl")});
    ASSERT_EQ(run.status, 0) << run.err;
    // Each text is looked for on its own, so the order and spacing of the dump are free to change
    // while names, values and quoting are not.
    for (const char* expected :
         {"\"m_strFontName\": \"Arial\"", "\"m_nMode\": 1", "\"m_clrBackground\": \"#222222\"",
          "\"m_clrBackgroundActive\": \"#080808\"", "\"m_strText\": \"Board of Directors\"",
          "\"m_strIcon\": \"video-camera\"", "\"-1\": \"10\""}) {
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected;
    }
}

TEST_F(CommandLine, SetChangesFieldsAndKeepsTheRest) {
    ASSERT_EQ(Run({"new", File("m.tsl")}).status, 0);
    // Four assignments in one run cover a number, a named colour, a text and a #RRGGBB colour. The
    // bytes C3 A9 are é in UTF-8 and must come back unchanged. Pure red shows a swap of red and
    // blue, which would dump as #0000FF.
    RunResult set = Run({"set", File("m.tsl"), "m_nMode=2", "m_clrBackground=transparent",
                         "m_strTitle=Navigation \xc3\xa9", "m_clrText=#FF0000"});
    ASSERT_EQ(set.status, 0) << set.err;
    RunResult dump = Run({"dump", File("m.tsl")});
    // The last text belongs to an entry that `set` was not given, so it shows that the rest of the
    // record was kept.
    for (const char* expected : {"\"m_nMode\": 2", "\"m_clrBackground\": \"transparent\"",
                                 "\"m_strTitle\": \"Navigation \xc3\xa9\"",
                                 "\"m_clrText\": \"#FF0000\"", "\"m_strText\": \"CONTACT US\""}) {
        EXPECT_NE(dump.out.find(expected), std::string::npos) << expected;
    }
}

TEST_F(CommandLine, BadInputFailsInOneLineAndLeavesTheFile) {
    ASSERT_EQ(Run({"new", File("m.tsl")}).status, 0);
    const std::string before = ReadText(File("m.tsl"));
    struct Case {
        std::vector<std::string> args;
        std::string what;
    };
    // 99999999999 is a well-formed number but exceeds a 32-bit int, and #12345 is one digit short.
    // The last case puts a valid assignment before a bad one: m_nMode=0 must not reach the file
    // when a later argument fails.
    const Case cases[] = {
        {{"set", File("m.tsl"), "m_nColour=3"}, "unknown field m_nColour"},
        {{"set", File("m.tsl"), "m_nMode=two"}, "bad value for m_nMode"},
        {{"set", File("m.tsl"), "m_nMode=99999999999"}, "bad value for m_nMode"},
        {{"set", File("m.tsl"), "m_clrText=#12345"}, "bad value for m_clrText"},
        {{"set", File("m.tsl"), "m_clrText=red"}, "bad value for m_clrText"},
        {{"set", File("m.tsl"), "m_items=1"}, "cannot be set"},
        {{"set", File("m.tsl"), "m_nMode=0", "nonsense"}, "expected FIELD=VALUE"},
    };
    // Each is wrong on the command line alone: status 2.
    for (const Case& c : cases) {
        // In each case the faulty argument is the last one, so it identifies the case in a failure
        // message.
        SCOPED_TRACE(c.args.back());
        const RunResult run = Run(c.args);
        ExpectUsageError(run, c.what);
        EXPECT_NE(run.err.find(File("m.tsl")), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        // The cases share one file, so it is compared after each run, which ties a change to the
        // case that made it.
        EXPECT_EQ(ReadText(File("m.tsl")), before);
    }
    // From here the arguments are well formed and the file or its path is at fault, hence the
    // other helper, which is also given the path.
    ExpectOneLineError(Run({"dump", File("missing.tsl")}), File("missing.tsl"), "cannot open");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // dump runs. Binary mode keeps the line endings of the PNG signature as written.
    std::ofstream(File("page.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n0000000000000000";
    ExpectOneLineError(Run({"dump", File("page.png")}), File("page.png"), "not a menu record");
    ExpectOneLineError(Run({"new", File("no/such/folder/m.tsl")}), File("no/such/folder/m.tsl"),
                       "cannot write");
}

TEST_F(CommandLine, TrailingBytesAreNotAMenuRecord) {
    ASSERT_EQ(Run({"new", File("m.tsl")}).status, 0);
    // Append mode leaves the valid record whole and adds one byte, making 1729. A reader that
    // stopped at the end of the record would miss it.
    std::ofstream(File("m.tsl"), std::ios::binary | std::ios::app) << "x";
    ExpectOneLineError(Run({"dump", File("m.tsl")}), File("m.tsl"), "not a menu record");
}

// Every truncation is loaded in this process, through the host's own loading of a menu file; two
// of them also through the program, for the message and the exit status it ends with.
TEST_F(CommandLine, DamagedRecordsFailCleanlyAtEveryLength) {
    ASSERT_EQ(Run({"new", File("m.tsl")}).status, 0);
    Bytes good = host::ReadFileBytes(File("m.tsl"));
    const host::ExtensionModule module(TESSALINE_MODULE_FILE);
    // Stops one short of the full size, because the whole record is valid and would load. Length 0
    // covers the empty file.
    for (size_t length = 0; length < good.size(); ++length) {
        Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        // Written plainly: the host's replacement waits for the disk each time.
        std::ofstream(File("cut.tsl"), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(length));
        // Stays empty if the load succeeds, which the first assertion below relies on. Only
        // CommandError is caught, so another kind of exception fails the test.
        std::string message;
        try {
            host::OpenMenuOrFail(module, File("cut.tsl"));
        } catch (const host::CommandError& e) {
            message = e.what();
        }
        // These checks are fatal so that a fault stops at the first bad length instead of
        // repeating for up to 1728 of them.
        ASSERT_FALSE(message.empty()) << "cut at " << length << " loaded";
        ASSERT_EQ(host::OneLine(message), message) << message;
        ASSERT_NE(message.find(File("cut.tsl")), std::string::npos) << message;
        ASSERT_EQ(host::ReadFileBytes(File("cut.tsl")), cut);
        // With fewer than four bytes there is no whole version number and the wording differs.
        // From four on the message gives the length, such as "ends after 500 bytes".
        if (length >= 4) {
            ASSERT_NE(message.find("ends after " + std::to_string(length) + " bytes"),
                      std::string::npos)
                << message;
        }
    }
    // One length for each wording: 2 bytes, too short for the version, and half the record, 864
    // bytes.
    for (size_t length : {size_t{2}, good.size() / 2}) {
        SCOPED_TRACE(length);
        host::WriteFileAtomically(File("cut.tsl"), Bytes(good.begin(), good.begin() + length));
        RunResult run = Run({"dump", File("cut.tsl")});
        ExpectOneLineError(run, File("cut.tsl"),
                           length < 4 ? "too short for a version number"
                                      : "ends after " + std::to_string(length) + " bytes");
    }
}

TEST_F(CommandLine, DamagedCountsFailCleanly) {
    ASSERT_EQ(Run({"new", File("m.tsl")}).status, 0);
    Bytes good = host::ReadFileBytes(File("m.tsl"));
    for (Bytes count :
         {Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}) {
        // Keeps the first 8 bytes, puts six bytes in place of the two at offsets 8 and 9, then
        // carries on from offset 10. The file grows from 1728 to 1732 bytes, and everything after
        // the count is intact.
        Bytes bad(good.begin(), good.begin() + 8);
        bad.insert(bad.end(), count.begin(), count.end());
        bad.insert(bad.end(), good.begin() + 10, good.end());
        host::WriteFileAtomically(File("bad.tsl"), bad);
        RunResult run = Run({"dump", File("bad.tsl")});
        // An oversized count must end as an ordinary failure, status 1, with the reader reporting
        // that the bytes ran out.
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("ends after"), std::string::npos) << run.err;
        EXPECT_EQ(host::ReadFileBytes(File("bad.tsl")), bad);
    }
}

} // namespace
