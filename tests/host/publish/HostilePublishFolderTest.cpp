// What publish does with a folder that is not what it seems: links planted at the names it
// writes or in place of its sub-folders, read-only or blocked scripts, and links that only look
// like local files.
#include <gtest/gtest.h>

#include <afx.h>
#include <filesystem>
#include <fstream>
#include <winfile.h>

#include "tests/host/support/CommandTest.h"

namespace {

namespace fs = std::filesystem;
using Outcome = host_test::ProgramRun;
using host_test::ReadText;

// Prepares a site folder with something awkward in it, publishes into it and checks the status,
// the messages and the files on both sides. The folder outside_ lies next to site_ and stands for
// what publish must leave alone. SetUp makes both folders empty, so each test plants its links or
// files before it calls Publish.
class HostilePublishFolder : public host_test::MenuCommandTest {
protected:
    HostilePublishFolder() : MenuCommandTest("tessaline-hostile") {}

    void SetUp() override {
        // GoogleTest calls only this override, so the base's preparation has to be run from here,
        // before dir_ is used.
        MenuCommandTest::SetUp();
        site_ = dir_ / "site";
        outside_ = dir_ / "outside";
        fs::create_directories(site_);
        fs::create_directories(outside_);
    }

    Outcome Publish() { return Run({"publish", menu_, site_.string()}); }

    fs::path site_, outside_;
};

TEST_F(HostilePublishFolder, LinksToFilesAreReplacedNotWrittenThrough) {
    for (const char* name : {"collapse.js", "jquery-1.11.1.min.js", "index.html"}) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before publish runs.
        std::ofstream(outside_ / name) << "outside";
        fs::create_symlink(outside_ / name, site_ / name);
    }
    Outcome run = Publish();
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {"collapse.js", "jquery-1.11.1.min.js", "index.html"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadText(outside_ / name), "outside");
        EXPECT_FALSE(fs::is_symlink(site_ / name));
        // file_size follows links, and the planted text is only 7 bytes long, so a size above 1000
        // means real content.
        EXPECT_GT(fs::file_size(site_ / name), 1000u);
    }
}

TEST_F(HostilePublishFolder, LinkedSubFoldersAreRefused) {
    fs::create_symlink(outside_, site_ / "fonts");
    ExpectOneLineError(Publish(), (site_ / "fonts").string() + ": is a symbolic link");
    // The link leads to an existing folder, so files written before the refusal would show up
    // here.
    EXPECT_TRUE(fs::is_empty(outside_));

    // With the fonts link still there, publish could stop at it again and never name the js link.
    fs::remove(site_ / "fonts");
    fs::create_symlink(outside_, site_ / "js");
    ExpectOneLineError(Run({"publish", menu_, site_.string(), "--folders", "js|JS"}),
                       (site_ / "js").string() + ": is a symbolic link");
    EXPECT_TRUE(fs::is_empty(outside_));
}

TEST_F(HostilePublishFolder, ScriptsLeftReadOnlyAreReplaced) {
    std::ofstream(site_ / "collapse.js") << "stale";
    // The permissions are replaced, not added to, so no write bit is left and an ordinary user
    // could not open the file for writing.
    fs::permissions(site_ / "collapse.js", fs::perms::owner_read);
    Outcome run = Publish();
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bootstrap =
        ReadText(fs::path(TESSALINE_NODE_MODULES_DIR) / "bootstrap" / "js" / "collapse.js");
    // An empty source text would let an empty published script pass the comparison below.
    ASSERT_FALSE(bootstrap.empty());
    EXPECT_EQ(ReadText(site_ / "collapse.js"), bootstrap);
}

TEST_F(HostilePublishFolder, AScriptThatCannotBeWrittenFailsThePublish) {
    // A folder with something in it can be neither opened as a file nor removed by a plain delete.
    fs::create_directories(site_ / "dropdown.js" / "in-the-way");
    ExpectOneLineError(Publish(), (site_ / "dropdown.js").string() + ": the menu's script");
}

TEST_F(HostilePublishFolder, OnlyLinksThatBeginWithFileAreLocalFiles) {
    const fs::path secret = outside_ / "secret.png";
    std::ofstream(secret) << "private";
    const std::string local = Utf8FromWide(WindowsPathFromPosix(secret.string()));
    const std::string missing =
        Utf8FromWide(WindowsPathFromPosix((outside_ / "gone.png").string()));
    ASSERT_EQ(
        Run({"link", menu_, "2=https://example.com/?u=file://" + local, "3=file://" + missing})
            .status,
        0);
    Outcome run = Publish();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(site_ / "secret.png"));
    const std::string page = ReadText(site_ / "index.html");
    EXPECT_NE(page.find("href=\"https://example.com/?u=file://"), std::string::npos);
    // The missing file is one warning line naming it (the default colours add their own contrast
    // warnings); the page still links where it would be.
    const std::string gone = (outside_ / "gone.png").string();
    const size_t line = run.err.find(gone);
    ASSERT_NE(line, std::string::npos) << run.err;
    // Steps back to the start of the line that names the file, which is 0 when no newline comes
    // before it.
    const size_t start =
        run.err.rfind('\n', line) == std::string::npos ? 0 : run.err.rfind('\n', line) + 1;
    // 19 is the length of "tessaline: warning:".
    EXPECT_EQ(run.err.compare(start, 19, "tessaline: warning:"), 0) << run.err;
    EXPECT_EQ(run.err.find(gone, line + 1), std::string::npos) << "named once: " << run.err;
    EXPECT_EQ(run.err.find("secret.png"), std::string::npos) << run.err;
    EXPECT_NE(page.find("href=\"./gone.png\""), std::string::npos);
}

} // namespace
