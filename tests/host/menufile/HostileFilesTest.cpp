// What the commands do with menu files that are not what they seem: devices, pipes, huge and
// sparse files, links planted where a file is written, concurrent edits, and values that would
// break a message or a listing apart. Publish folders of that kind: HostilePublishFolderTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <winfile.h>

#include "host/menufile/MenuFile.h"
#include "host/menufile/MenuRecord.h"
#include "tests/host/support/CommandTest.h"

namespace {

namespace fs = std::filesystem;
using Outcome = host_test::ProgramRun;
using host_test::ReadText;

class HostileFiles : public host_test::MenuCommandTest {
protected:
    HostileFiles() : MenuCommandTest("tessaline-hostile") {}

    // Gives the standard output alone, without the exit status: a dump that fails shows up in the
    // tests as a text that is not found.
    std::string Dump(const std::string& file) { return Run({"dump", file}).out; }
};

// The pipe has no writer, so a command that opened it for plain blocking reading would hang here
// instead of failing.
TEST_F(HostileFiles, OnlyRegularFilesOfBoundedSizeAreRead) {
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    const std::string sparse = (dir_ / "sparse.tsl").string();
    {
        // Past 4 GiB by the size of a new menu: a size cut to 32 bits would look like a menu.
        std::vector<uint8_t> bytes = host::ReadFileBytes(menu_);
        std::ofstream(sparse, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // Growing a file with truncate leaves a hole, so the 4 GiB take no room on the disk. The
        // size is 4294967296 + 1728 bytes, of which the low 32 bits are just 1728.
        ASSERT_EQ(::truncate(sparse.c_str(), (off_t{1} << 32) + 1728), 0);
    }
    struct Case {
        std::string file, what;
    };
    const Case cases[] = {
        {"/dev/zero", "not a regular file"},
        {(dir_ / "pipe").string(), "not a regular file"},
        {dir_.string(), "is a folder"},
        {sparse, "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ExpectOneLineError(Run({"dump", c.file}), c.file + ": " + c.what);
        // set has to refuse the same files before it writes; the size check after the loop shows
        // that the sparse file was not replaced by a short one.
        ExpectOneLineError(Run({"set", c.file, "m_nMode=2"}), c.file + ": " + c.what);
    }
    EXPECT_EQ(fs::file_size(sparse), (uintmax_t{1} << 32) + 1728);
    // Nor is anything but a regular file replaced.
    ExpectOneLineError(Run({"new", (dir_ / "pipe").string()}), "pipe: not a regular file");
    EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
    ExpectOneLineError(Run({"new", dir_.string()}), "is a folder");
}

TEST_F(HostileFiles, ReplacingKeepsPermissionsAndLinks) {
    ASSERT_EQ(::chmod(menu_.c_str(), 0600), 0);
    ASSERT_EQ(Run({"set", menu_, "m_nMode=2"}).status, 0);
    struct stat st {};
    ASSERT_EQ(::stat(menu_.c_str(), &st), 0);
    // The mask drops the file type and keeps the permission bits together with set-user, set-group
    // and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // Through a link, the link stays and its target changes.
    const fs::path link = dir_ / "link.tsl";
    // The target is relative, so it is looked up in the link's own folder and not in the working
    // folder of the program.
    fs::create_symlink("m.tsl", link);
    ASSERT_EQ(Run({"set", link.string(), "m_nMode=0"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(Dump(menu_).find("\"m_nMode\": 0"), std::string::npos);
    ASSERT_EQ(Run({"link", link.string(), "2=page.html"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(Dump(menu_).find("\"m_strURL\": \"page.html\""), std::string::npos);
    // The mode was 0 after the set through the link, so finding 1, a new menu's value, proves that
    // the target itself was made anew.
    ASSERT_EQ(Run({"new", link.string(), "--force"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(Dump(menu_).find("\"m_nMode\": 1"), std::string::npos);
    // Nothing else is left in the folder: no temporary file survives.
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        // A name with "tmp" in it counts 100, so one leftover turns the expected 4 into 104 and
        // cannot be mistaken for another missing file.
        entries += entry.path().filename().string().find("tmp") != std::string::npos ? 100 : 1;
    }
    EXPECT_EQ(entries, 4u); // m.tsl, link.tsl, stdout.txt, stderr.txt
}

TEST_F(HostileFiles, FieldsNotNamedKeepEveryCodeUnit) {
    host::MenuRecord record = host::DecodeRecord(host::ReadFileBytes(menu_));
    // The literal is in two pieces because B is a hexadecimal digit and would otherwise be read as
    // part of the escape.
    record.SetText("m_strTitle", u"A\xD800"
                                 u"B"); // a lone surrogate, as a crafted record may hold
    record.entries[1].text = u"\xDC00"
                             u"x"; // and one in an entry
    host::WriteFileAtomically(menu_, host::EncodeRecord(record));
    // The two fields named here are unrelated to the odd texts. A set that passed the whole record
    // through UTF-8 with replacement characters would lose the lone surrogates in the title and
    // the entry.
    ASSERT_EQ(Run({"set", menu_, "m_nMode=2", "m_strFontName=Verdana"}).status, 0);
    const host::MenuRecord after = host::DecodeRecord(host::ReadFileBytes(menu_));
    EXPECT_TRUE(after.Text("m_strTitle") == u"A\xD800"
                                            u"B");
    EXPECT_TRUE(after.entries[1].text == u"\xDC00"
                                         u"x");
    EXPECT_EQ(after.Number("m_nMode"), 2);
}

TEST_F(HostileFiles, APlantedLinkAtATemporaryNameIsNotWrittenThrough) {
    const fs::path victim = dir_ / "victim";
    std::ofstream(victim) << "keep me";
    // The name a replacement through "FILE.tmp-PID" would use, planted beforehand.
    const std::string file = (dir_ / "out.tsl").string();
    // The write below runs in this very process, so its own process number is the one to plant.
    fs::create_symlink(victim, file + ".tmp-" + std::to_string(::getpid()));
    host::WriteFileAtomically(file, {1, 2, 3});
    EXPECT_EQ(ReadText(victim), "keep me");
    EXPECT_EQ(host::ReadFileBytes(file), (std::vector<uint8_t>{1, 2, 3}));
    // The rename puts a regular file at the name; had the planted link been used as the temporary
    // file, the link itself would have been moved here.
    EXPECT_FALSE(fs::is_symlink(file));
}

TEST_F(HostileFiles, ConcurrentSetsAllSurvive) {
    // Twenty programs at once, each setting a field of its own.
    const char* const fields[] = {
        "m_nReserved1",
        "m_nReserved2",
        "m_nBorderWidth",
        "m_nDropdownPaddingLeft",
        "m_nDropdownPaddingTop",
        "m_nDropdownPaddingRight",
        "m_nDropdownPaddingBottom",
        "m_nPaddingLeft",
        "m_nPaddingTop",
        "m_nPaddingRight",
        "m_nPaddingBottom",
        "m_nBreakpoint",
        "m_nMaxHeight",
        "m_nItemHeight",
        "m_nArrowOffset",
        "m_nIconOffset",
        "m_nItemSpacing",
        "m_nBorderRadius",
        "m_nDropdownBorderRadius",
        "m_nIconSize",
    };
    std::vector<pid_t> pids;
    std::vector<std::string> outputs;
    // All the programs are started before the first is waited for, otherwise they would run one
    // after the other and never meet at the file.
    for (size_t i = 0; i < std::size(fields); ++i) {
        std::string program = TESSALINE_EXE, command = "set";
        // Each field gets a value of its own, from 500 for the first to 519 for the last, so a
        // value that landed in the wrong field would show.
        std::string field = std::string(fields[i]) + "=" + std::to_string(500 + i);
        char* argv[] = {program.data(), command.data(), menu_.data(), field.data(), nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        outputs.push_back((dir_ / ("out" + std::to_string(i))).string());
        // Descriptor 1 of each program goes to a file of its own, so that its message can be
        // checked apart from the others.
        posix_spawn_file_actions_addopen(&files, 1, outputs.back().c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), &files, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&files);
        pids.push_back(pid);
    }
    for (pid_t pid : pids) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string dump = Dump(menu_);
    for (size_t i = 0; i < std::size(fields); ++i) {
        EXPECT_NE(ReadText(outputs[i]).find("1 field set"), std::string::npos);
        // A set that started from the record as it was before another's write would put back that
        // field's old value, and the entry looked for here would be missing.
        const std::string entry = "\"" + std::string(fields[i]) + "\": " + std::to_string(500 + i);
        EXPECT_NE(dump.find(entry), std::string::npos) << entry << " lost";
    }
}

// Edits killed at moments spread over their run leave the menu whole and no temporary file behind.
TEST_F(HostileFiles, KilledEditsLeaveNothingBehind) {
    // A folder apart from dir_, where the runs' output files lie, so that the listing at the end
    // can demand the menu and nothing else.
    const fs::path folder = dir_ / "menus";
    fs::create_directories(folder);
    std::string menu = (folder / "m.tsl").string();
    ASSERT_EQ(Run({"new", menu}).status, 0);
    // The delay before the kill is i * 7919 modulo 9000 microseconds: 0, 7919, 6838, 5757 and so
    // on. The sixty delays all differ and lie below 9 milliseconds, which scatters the kills
    // without randomness.
    for (int i = 0; i < 60; ++i) {
        std::string program = TESSALINE_EXE, command = "set",
                    field = "m_nMode=" + std::to_string(i % 3);
        char* argv[] = {program.data(), command.data(), menu.data(), field.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
        ::usleep(static_cast<useconds_t>((i * 7919) % 9000));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Reaping the program makes its process number really disappear, so that a later writer
        // can see its owner as gone. The status is not checked, as a quick run may have ended
        // before the kill.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
    }
    // A writer killed between naming its file and the rename leaves it; the next writer removes it.
    ASSERT_EQ(Run({"set", menu, "m_nMode=1"}).status, 0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"m.tsl"});
    EXPECT_EQ(Run({"dump", menu}).status, 0);
}

// A writer removes the temporaries that writers now gone left beside the file, known by the exact
// name form they are made under; a person's files that merely look alike stay, whatever they hold.
TEST_F(HostileFiles, OnlyLeftoversOfGoneWritersAreRemoved) {
    // A process that has run and been reaped gives a number that belonged to a real program and is
    // no longer in use.
    pid_t gone = 0;
    {
        char program[] = "/bin/true";
        char* argv[] = {program, nullptr};
        ASSERT_EQ(posix_spawn(&gone, program, nullptr, nullptr, argv, environ), 0);
        ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    }
    const std::string leftover = host::TemporaryName("m.tsl", gone);
    std::string altered = leftover;
    // The replacement digit always differs from the one it replaces: 0 becomes 1, and anything
    // else becomes 0.
    altered.back() = altered.back() == '0' ? '1' : '0'; // the check no longer holds
    // Each name departs from the exact form in one way or belongs to another file. The last one
    // puts a zero before the process number, so 1234 would read 01234.
    const std::string others[] = {
        "m.tsl.tmp-4000000-notes.txt",
        "m.tsl.tmp-" + std::to_string(gone) + "-0123456789abcdef",
        altered,
        leftover + "0",
        leftover + ".txt",
        "x" + leftover,
        host::TemporaryName("other.tsl", gone),
        "m.tsl.tmp-0" + leftover.substr(std::string("m.tsl.tmp-").size()),
    };
    std::ofstream(dir_ / leftover) << "half a record";
    for (const std::string& name : others) {
        std::ofstream(dir_ / name) << "notes";
    }
    // A link in the writer's own form is not a file the writer made: it stays too.
    const std::string link = host::TemporaryName("m.tsl", gone);
    // create_symlink fails on a name that exists, so this second TemporaryName for the same file
    // and process must differ from leftover.
    fs::create_symlink("m.tsl", dir_ / link);
    EXPECT_TRUE(host::IsTemporaryName("m.tsl", leftover));
    ASSERT_EQ(Run({"set", menu_, "m_strTitle=Kept"}).status, 0);

    EXPECT_FALSE(fs::exists(dir_ / leftover)) << leftover;
    for (const std::string& name : others) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(host::IsTemporaryName("m.tsl", name));
        EXPECT_EQ(ReadText(dir_ / name), "notes");
    }
    EXPECT_TRUE(fs::is_symlink(dir_ / link));
    EXPECT_NE(Dump(menu_).find("\"m_strTitle\": \"Kept\""), std::string::npos);
}

TEST_F(HostileFiles, FontSizeIsRecordedForTheCurrentBreakpoint) {
    // Runs show anew at each call, so every comparison below sees the file as it is at that
    // moment.
    auto breakpointCss = [&] { return Run({"show", menu_, "breakpoint:-1"}).out; };
    const std::string before = breakpointCss();
    ASSERT_EQ(Run({"set", menu_, "m_nFontSize=20"}).status, 0);
    EXPECT_NE(Dump(menu_).find("\"-1\": \"20\""), std::string::npos);
    EXPECT_NE(breakpointCss(), before);
    // The size 20 comes out as 27 pixels, which agrees with 20 * 96 / 72 = 26.67 rounded up.
    EXPECT_NE(breakpointCss().find("font-size: 27px;"), std::string::npos) << breakpointCss();

    ASSERT_EQ(Run({"set", menu_, "m_mapBreakpoints.3=18", "m_mapBreakpoints.-1=10"}).status, 0);
    EXPECT_NE(Dump(menu_).find("\"3\": \"18\""), std::string::npos);
    // Putting 10 back under -1 restores the first stylesheet exactly, which also shows that the
    // size under key 3 has no part in it.
    EXPECT_EQ(breakpointCss(), before);
    // An empty value takes the key out of the map instead of storing an empty text.
    ASSERT_EQ(Run({"set", menu_, "m_mapBreakpoints.3="}).status, 0);
    EXPECT_EQ(Dump(menu_).find("\"3\":"), std::string::npos);
    ExpectUsageError(Run({"set", menu_, "m_mapBreakpoints.3=big"}),
                     "bad value for m_mapBreakpoints.3");
}

TEST_F(HostileFiles, IntegersTakeTheSameBlanksBeforeAndAfter) {
    for (const char* value : {" 2", "2 ", " 2 ", "\t2\t"}) {
        SCOPED_TRACE(value);
        // Back to 0 first, so that the 2 found afterwards comes from this round and not from the
        // one before.
        ASSERT_EQ(Run({"set", menu_, "m_nMode=0"}).status, 0);
        Outcome run = Run({"set", menu_, std::string("m_nMode=") + value});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(Dump(menu_).find("\"m_nMode\": 2"), std::string::npos);
    }
    // Blanks are dropped at the ends but not inside, and a value of nothing but blanks is no
    // number.
    ExpectUsageError(Run({"set", menu_, "m_nMode=2 2"}), "bad value for m_nMode");
    ExpectUsageError(Run({"set", menu_, "m_nMode= "}), "bad value for m_nMode");
}

TEST_F(HostileFiles, EchoedValuesKeepMessagesOnOneShortLine) {
    // A line feed, a carriage return and an escape character would each disturb a terminal line,
    // and the 500 letters would flood it.
    const std::string longValue = "1\n2\rz\x1b" + std::string(500, 'x');
    // Wrong command lines (status 2), and a file that cannot be opened (1).
    struct Case {
        std::vector<std::string> args;
        std::string what;
        int status = 2;
    };
    const Case cases[] = {
        {{"set", menu_, "m_nMode=" + longValue}, "bad value for m_nMode: \"1\\n2\\rz\\x1Bxxx"},
        {{"set", menu_, "m_strTitle\n=x"}, "unknown field m_strTitle\\n"},
        {{"set", menu_, longValue}, "expected FIELD=VALUE"},
        {{"link", menu_, "x\n=y"}, "expected INDEX=URL, got \"x\\n=y\""},
        {{"dump", (dir_ / "no\nsuch.tsl").string()}, "no\\nsuch.tsl: cannot open", 1},
        {{"show", menu_, "nonsense\n"}, "unknown answer \"nonsense\\n\""},
        {{"publish", menu_, (dir_ / "site").string(), "--id", longValue}, "--id \"1\\n2"},
        {{"bogus\ncommand"}, "unknown command \"bogus\\ncommand\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome run = Run(c.args);
        ExpectOneLineError(run, c.what, c.status);
        // The long value alone has more than 500 characters, so a message below 300 must have cut
        // it short.
        EXPECT_LT(run.err.size(), 300u) << run.err;
    }
}

TEST_F(HostileFiles, LibraryErrorsComeInTheHostsOwnWords) {
    // A working folder that no longer exists: relative names cannot be made absolute.
    const std::string gone = (dir_ / "gone").string();
    // The shell enters the folder, removes it and then becomes the program, which so starts in a
    // folder that is gone. The first word after the script is $0, the program's path, and the rest
    // are its arguments.
    const std::string script = "cd '" + gone + "' && rmdir '" + gone + "' && exec \"$0\" \"$@\"";
    for (const char* command : {"publish", "demo"}) {
        SCOPED_TRACE(command);
        // The script removes the folder in every round, so it is made again for each command.
        fs::create_directories(gone);
        std::vector<std::string> args = {"-c", script, TESSALINE_EXE, command};
        if (std::string(command) == "publish") {
            args.insert(args.end(), {menu_, "site"});
        }
        Outcome run = host_test::RunProgram("/bin/sh", args, dir_);
        ExpectOneLineError(run, "cannot tell where the folder is");
        EXPECT_EQ(run.err.find("filesystem error"), std::string::npos) << run.err;
    }
}

TEST_F(HostileFiles, ShowUrlsPrintsOneLinePerLink) {
    ASSERT_EQ(Run({"link", menu_, "3=a\nb", "4=c\r\nd"}).status, 0);
    Outcome urls = Run({"show", menu_, "urls"});
    ASSERT_EQ(urls.status, 0) << urls.err;
    // One line for each of a new menu's 36 entries, linked or not. Line breaks printed raw would
    // add one for each of the two links and give 38.
    EXPECT_EQ(std::count(urls.out.begin(), urls.out.end(), '\n'), 36);
    // Entries 0 to 2 have no link and print an empty line each; then come 3 and 4 with their
    // breaks written as escapes.
    EXPECT_NE(urls.out.find("\n\n\na\\nb\nc\\r\\nd\n"), std::string::npos) << urls.out;
}

} // namespace
