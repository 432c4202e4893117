// A replacement that first checks the file is still what its writer read: any change by another
// program since (its bytes, the file a link leads to, the file gone) stops it and says what is
// there now.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "host/menufile/MenuFile.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

void Write(const fs::path& path, const Bytes& bytes) {
    host::WriteFileAtomically(path.string(), bytes);
}

TEST(ReplaceFileIfUnchanged, WritesOnlyOverTheVersionItWasGiven) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& dir)> meanwhile;
        bool replaced;
        bool foundExists;
        Bytes foundBytes;     // in the file the link leads to now
        std::string resolved; // the file's name that the link leads to now
    };
    const Case cases[] = {
        {"nothing changed", [](const fs::path&) {}, true, true, {9, 9}, "a.tsl"},
        {"the same bytes written again",
         [](const fs::path& d) {
             Write(d / "a.tsl", {1, 2});
         },
         true,
         true,
         {9, 9},
         "a.tsl"},
        {"other bytes",
         [](const fs::path& d) {
             Write(d / "a.tsl", {1, 3});
         },
         false,
         true,
         {1, 3},
         "a.tsl"},
        {"the link re-pointed to a copy",
         [](const fs::path& d) {
             Write(d / "b.tsl", {1, 2});
             fs::remove(d / "menu.tsl");
             fs::create_symlink("b.tsl", d / "menu.tsl");
         },
         false,
         true,
         {1, 2},
         "b.tsl"},
        {"the file removed",
         [](const fs::path& d) { fs::remove(d / "a.tsl"); },
         false,
         false,
         {},
         "a.tsl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempFolder folder("tessaline-version");
        const fs::path dir = folder.Path();
        Write(dir / "a.tsl", {1, 2});
        fs::create_symlink("a.tsl", dir / "menu.tsl");
        const std::string path = (dir / "menu.tsl").string();
        const host::FileVersion read = host::ReadFileVersion(path);
        EXPECT_EQ(read.resolved, (dir / "a.tsl").string());
        EXPECT_EQ(read.bytes, (Bytes{1, 2}));

        c.meanwhile(dir);
        auto contents = [&] {
            std::vector<Bytes> files;
            for (const char* name : {"a.tsl", "b.tsl"}) {
                files.push_back(fs::exists(dir / name) ? host::ReadFileBytes((dir / name).string())
                                                       : Bytes{});
            }
            return files;
        };
        const std::vector<Bytes> before = contents();
        const host::ReplaceOutcome outcome = host::ReplaceFileIfUnchanged(path, read, {9, 9});
        EXPECT_EQ(outcome.replaced, c.replaced);
        EXPECT_EQ(outcome.found.exists, c.foundExists);
        EXPECT_EQ(outcome.found.bytes, c.foundBytes);
        EXPECT_EQ(outcome.found.resolved, (dir / c.resolved).string());
        EXPECT_TRUE(fs::is_symlink(dir / "menu.tsl"));
        if (c.replaced) {
            EXPECT_EQ(host::ReadFileBytes(path), (Bytes{9, 9}));
            continue;
        }
        // Nothing was written anywhere, nor a removed file made again.
        EXPECT_EQ(contents(), before);
        EXPECT_EQ(fs::exists(dir / "a.tsl"), c.foundExists || c.resolved != "a.tsl");
        // Given what is there now, as once a person agreed to replace it, it writes.
        EXPECT_TRUE(host::ReplaceFileIfUnchanged(path, outcome.found, {7}).replaced);
        EXPECT_EQ(host::ReadFileBytes(path), (Bytes{7}));
    }
}

} // namespace
