// The command line's conventions, for every command: --version, COMMAND --help, exit status 2 for
// a wrong command line and 1 for a failure, output that cannot be written, nothing overwritten.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

#include "tests/host/support/CommandTest.h"

namespace {

namespace fs = std::filesystem;
using host_test::ProgramRun;
using host_test::ReadText;

// Runs the built program as a separate process and judges it by what a shell user would see: exit
// status, output, error stream and the files left behind. Tests usually prepare a menu with the
// new command, run the command line in question and compare the file's text before and after.
// Commands supplies the names to try from the program's own help, and RunIntoFullDisk replaces the
// usual Run where the output itself must fail.
class Conventions : public host_test::CommandTest {
protected:
    Conventions() : CommandTest("tessaline-conventions") {}

    // The commands that tessaline --help lists ("  tessaline NAME ...").
    std::vector<std::string> Commands() {
        const ProgramRun run = Run({"--help"});
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<std::string> names;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            const std::string lead = "  tessaline ";
            // Option lines such as "  tessaline --version" are skipped by the dash test. The lead
            // is 12 characters long, so in "  tessaline new FILE" the name starts at 12, the next
            // space is at 15, and 3 characters are taken. A name that ends its line has no such
            // space, and substr then takes the rest.
            if (line.compare(0, lead.size(), lead) == 0 && line[lead.size()] != '-') {
                names.push_back(
                    line.substr(lead.size(), line.find(' ', lead.size()) - lead.size()));
            }
        }
        return names;
    }

    // The program's exit status and error stream with its output going to /dev/full.
    ProgramRun RunIntoFullDisk(std::vector<std::string> args) {
        // The program's name goes in as argv[0]. This must precede the loop below, because
        // inserting moves the strings and would leave collected pointers stale.
        args.insert(args.begin(), TESSALINE_EXE);
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        // posix_spawn finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        const fs::path err = dir_ / "stderr.txt";
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Every write to /dev/full fails with "no space left", while opening it succeeds, so the
        // program starts normally and meets the error only when its output is written out.
        posix_spawn_file_actions_addopen(&files, 1, "/dev/full", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        ProgramRun run;
        pid_t pid = 0;
        // posix_spawn returns 0 or an error number, so waitpid is reached only when there is a
        // child to wait for.
        if (posix_spawn(&pid, TESSALINE_EXE, &files, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            // A signal becomes a negative status, for example -11 for signal 11, so a crash cannot
            // pass for exit status 1.
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        }
        posix_spawn_file_actions_destroy(&files);
        // The child has ended by now, so the file holds its complete error stream.
        run.err = ReadText(err);
        return run;
    }
};

TEST_F(Conventions, VersionIsTheProjectsOne) {
    for (const char* flag : {"--version"}) {
        const ProgramRun run = Run({flag});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, std::string("tessaline ") + TESSALINE_PROJECT_VERSION + "\n");
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
}

TEST_F(Conventions, EveryCommandExplainsItselfAndDoesNothingElse) {
    const std::vector<std::string> names = Commands();
    // The commands of the native build, whatever order they registered in.
    for (const char* expected :
         {"new", "dump", "set", "link", "show", "publish", "preview", "demo", "edit"}) {
        // Only presence is required: a further command in the list does not fail here, and the
        // loop below tests it like the others.
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
    // Only a path: the menu is never created, so finding it after the help runs would mean that a
    // command had acted.
    const std::string menu = File("m.tsl");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Help wins over whatever else is on the line, and nothing is read or written.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{name, "--help"}, {name, menu, "--help"}, {"help", name}}) {
            const ProgramRun run = Run(args);
            EXPECT_EQ(run.status, 0) << run.err;
            // rfind from position 0 matches only at the start of the output. The space after the
            // name keeps a longer command name from matching.
            EXPECT_EQ(run.out.rfind("usage: tessaline " + name + " ", 0), 0u) << run.out;
            EXPECT_TRUE(run.err.empty()) << run.err;
        }
        EXPECT_FALSE(fs::exists(menu));
        EXPECT_FALSE(fs::exists(dir_ / "demo"));
    }
}

TEST_F(Conventions, WrongCommandLinesEndWithStatusTwoAndFailuresWithOne) {
    // The menu has to exist, so that the cases using it fail for their own reason and not with
    // "cannot open".
    ASSERT_EQ(Run({"new", File("m.tsl")}).status, 0);
    const std::string menu = File("m.tsl");
    struct Case {
        std::vector<std::string> args;
        std::string what;
        int status;
    };
    // A line that is wrong in itself gives 2, and a well-formed one that fails on a file gives 1:
    // m_nMood=1 on the existing menu is 2, while m_nMode=1 on missing.tsl is 1.
    const Case cases[] = {
        {{"frobnicate"}, "unknown command", 2},
        {{"new"}, "usage: tessaline new", 2},
        {{"new", File("a.tsl"), File("b.tsl")}, "usage: tessaline new", 2},
        {{"new", File("a.tsl"), "--forse"}, "unknown option", 2},
        {{"dump"}, "usage: tessaline dump", 2},
        {{"set", menu}, "usage: tessaline set", 2},
        {{"set", menu, "m_nMode"}, "expected FIELD=VALUE", 2},
        {{"set", menu, "m_nMood=1"}, "unknown field m_nMood", 2},
        {{"set", File("missing.tsl"), "m_nMode=1"}, "cannot open", 1},
        {{"link", menu}, "usage: tessaline link", 2},
        {{"show", menu}, "usage: tessaline show", 2},
        {{"publish", menu}, "usage: tessaline publish", 2},
        {{"publish", menu, File("site"), "--colour", "red"}, "unknown option", 2},
        {{"preview", menu}, "usage: tessaline preview", 2},
        {{"demo", "a", "b"}, "usage: tessaline demo", 2},
        {{"edit"}, "usage: tessaline edit", 2},
        {{"edit", menu, "--site"}, "needs a value", 2},
        {{"help", "frobnicate"}, "unknown command", 2},
        {{"dump", File("missing.tsl")}, "cannot open", 1},
        {{"new", File("no/folder/m.tsl")}, "cannot write", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const ProgramRun run = Run(c.args);
        ExpectOneLineError(run, c.what, c.status);
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    // No command at all: the list of commands, on the error stream.
    const ProgramRun bare = Run({});
    // Checked by hand because the list spans several lines, which the one-line error check above
    // does not fit.
    EXPECT_EQ(bare.status, 2);
    EXPECT_NE(bare.err.find("usage: tessaline COMMAND"), std::string::npos) << bare.err;
    EXPECT_TRUE(bare.out.empty());
}

TEST_F(Conventions, OutputThatCannotBeWrittenIsAFailure) {
    // Made with a working output, since new itself fails when its output cannot be written, as a
    // case below expects.
    ASSERT_EQ(Run({"new", File("m.tsl")}).status, 0);
    const std::vector<std::string> cases[] = {
        {"show", File("m.tsl"), "css"},
        {"dump", File("m.tsl")},
        {"--version"},
        {"help", "settings"},
        {"publish", "--help"},
        {"new", File("n.tsl")},
        {"set", File("m.tsl"), "m_nMode=2"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const ProgramRun run = RunIntoFullDisk(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("cannot write the output"), std::string::npos) << run.err;
    }
}

TEST_F(Conventions, NewKeepsAnExistingMenuUnlessForced) {
    const std::string menu = File("m.tsl");
    ASSERT_EQ(Run({"new", menu}).status, 0);
    ASSERT_EQ(Run({"set", menu, "m_strTitle=Mine"}).status, 0);
    const std::string edited = ReadText(menu);

    ExpectOneLineError(Run({"new", menu}), menu, "already exists");
    EXPECT_EQ(ReadText(menu), edited);
    // Through a link to it, too.
    fs::create_symlink("m.tsl", dir_ / "link.tsl");
    // The link's target is relative and resolves in the link's own folder, so it leads to the same
    // menu.
    ExpectOneLineError(Run({"new", File("link.tsl")}), "already exists");
    EXPECT_EQ(ReadText(menu), edited);

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"new", menu, "--force"}, {"new", "--force", menu}}) {
        // Set again on each pass, because the forced new of the pass before has already wiped the
        // title; without it the second pass would prove nothing.
        ASSERT_EQ(Run({"set", menu, "m_strTitle=Mine"}).status, 0);
        const ProgramRun run = Run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Run({"dump", menu}).out.find("Mine"), std::string::npos);
    }
}

TEST_F(Conventions, DemoAgainRepublishesTheMenuTheUserEdited) {
    const std::string demo = File("demo");
    ASSERT_EQ(Run({"demo", demo}).status, 0);
    const fs::path menu = fs::path(demo) / "menu.tsl";
    const fs::path site = fs::path(demo) / "site.xml";
    ASSERT_TRUE(fs::is_regular_file(menu));
    ASSERT_EQ(Run({"set", menu.string(), "m_strTitle=My own title", "m_nMode=panel"}).status, 0);
    // The temporary stream closes at the end of this statement, so the line is on file before
    // ReadText takes its copy.
    std::ofstream(site, std::ios::app) << "<!-- mine -->\n";
    const std::string edited = ReadText(menu);
    const std::string editedSite = ReadText(site);

    const ProgramRun again = Run({"demo", demo});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(ReadText(menu), edited);
    EXPECT_EQ(ReadText(site), editedSite);
    // The page is the edited menu's.
    const std::string page = ReadText(fs::path(demo) / "index.html");
    EXPECT_NE(page.find("My own title"), std::string::npos);
    EXPECT_NE(page.find("height: 100% !important;"), std::string::npos) << "not the panel mode";
}

} // namespace
