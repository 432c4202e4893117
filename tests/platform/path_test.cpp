// Paths and the Win32 file calls: the mapping between Windows and POSIX paths, _wsplitpath,
// CreateDirectory, CopyFile, GetFileAttributes and their last errors.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "afx.h"
#include "test_support.h"

namespace {

using platform_test::Bytes;
using platform_test::CStr;
using platform_test::ReadAll;
using platform_test::WriteAll;
using test_support::TempFolder;

// Sets the drive root for one test and puts the previous one back.
class DriveRootScope {
public:
    // The member initializer reads the current root before the body replaces it, so m_saved holds
    // the previous value.
    explicit DriveRootScope(const std::string& root) : m_saved(GetDriveRoot()) {
        SetDriveRoot(root);
    }
    // Runs on every way out of the scope, including the early return of a failed ASSERT, so a
    // changed root does not reach the next test.
    ~DriveRootScope() { SetDriveRoot(m_saved); }
    // A copy would put the saved root back a second time, possibly after another scope had set its
    // own.
    DriveRootScope(const DriveRootScope&) = delete;
    DriveRootScope& operator=(const DriveRootScope&) = delete;

private:
    std::string m_saved;
};

struct PathCase {
    const char16_t* windows;
    const char* posix;
};

TEST(PathTest, WindowsToPosixWithTheDefaultRoot) {
    DriveRootScope root("/");
    // The letter and colon are dropped, the rest is placed under the root and backslashes become
    // slashes, so a bare "C:" means the root itself. Text is turned from UTF-16 into UTF-8 on the
    // way: U+00E9 becomes the bytes C3 A9.
    const PathCase cases[] = {
        {u"C:\\a\\b.txt", "/a/b.txt"},
        {u"c:\\a", "/a"},
        {u"D:\\x", "/x"}, // every drive letter maps to the same root
        {u"C:\\", "/"},
        {u"C:", "/"},
        {u"C:/a/b", "/a/b"},
        {u"\\a\\b", "/a/b"},
        {u"a\\b", "a/b"}, // relative paths stay relative
        {u"..\\up", "../up"},
        {u"name.txt", "name.txt"},
        {u"", ""},
        {u"C:\\\u00E9t\u00E9\\\u20AC", "/\xC3\xA9t\xC3\xA9/\xE2\x82\xAC"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(PosixPathFromWindows(c.windows), c.posix) << Utf8FromWide(c.windows);
    }
}

TEST(PathTest, WindowsToPosixWithAConfiguredRoot) {
    // The root must work with and without its final slash and give the same results, with exactly
    // one slash at the join. "C:a" is also placed under the root, giving "/srv/site/a", while
    // "a\b" has no drive and does not receive the root.
    for (const char* configured : {"/srv/site", "/srv/site/"}) {
        DriveRootScope root(configured);
        SCOPED_TRACE(configured);
        const PathCase cases[] = {
            {u"C:\\a\\b.txt", "/srv/site/a/b.txt"},
            {u"C:\\", "/srv/site/"},
            {u"C:", "/srv/site/"},
            {u"C:a", "/srv/site/a"},
            {u"a\\b", "a/b"},
        };
        for (const PathCase& c : cases) {
            EXPECT_EQ(PosixPathFromWindows(c.windows), c.posix) << Utf8FromWide(c.windows);
        }
    }
}

TEST(PathTest, PosixToWindows) {
    struct Case {
        const char* root;
        const char* posix;
        const char16_t* windows;
    };
    // The root has to match whole folder names. "/srv/sitex/a" starts with the characters of
    // "/srv/site" but lies in a different folder, so it gets backslashes and no drive letter. The
    // root itself becomes "C:\" however its final slash is written.
    const Case cases[] = {
        {"/", "/a/b.txt", u"C:\\a\\b.txt"},
        {"/", "/", u"C:\\"},
        {"/", "a/b", u"a\\b"},
        {"/srv/site", "/srv/site/a/b", u"C:\\a\\b"},
        {"/srv/site", "/srv/site", u"C:\\"},
        {"/srv/site", "/srv/site/", u"C:\\"},
        {"/srv/site/", "/srv/site", u"C:\\"},
        {"/srv/site/", "/srv/site/a", u"C:\\a"},
        {"/srv/site", "/srv/sitex/a", u"\\srv\\sitex\\a"}, // outside the drive: no letter
        {"/srv/site", "/other", u"\\other"},
    };
    for (const Case& c : cases) {
        DriveRootScope root(c.root);
        CString got = CStr(WindowsPathFromPosix(c.posix));
        EXPECT_EQ(got, CString(c.windows)) << c.posix << " under root " << c.root;
        // Relative paths and paths outside the drive carry no letter, so the way back is checked
        // just for those that do.
        if (got.Left(2) == CString(u"C:")) {
            // Final slashes are dropped before comparing, because "/srv/site" becomes "C:\" and
            // comes back as "/srv/site/". The size check keeps a lone "/" from becoming empty.
            auto trimmed = [](std::string p) {
                while (p.size() > 1 && p.back() == '/') {
                    p.pop_back();
                }
                return p;
            };
            EXPECT_EQ(trimmed(PosixPathFromWindows(got)), trimmed(c.posix)) << "maps back";
        }
    }
}

TEST(PathTest, SplitPath) {
    struct Case {
        const char16_t* path;
        const char16_t* drive;
        const char16_t* dir;
        const char16_t* fname;
        const char16_t* ext;
    };
    // In each case the four parts joined together give the path again. The extension starts at the
    // last dot of the file name: "file.tar.gz" splits into "file.tar" and ".gz", and the dot in
    // "my.folder" stays with the folder. Both kinds of slash end a folder, and a path starting
    // with two backslashes has no drive.
    const Case cases[] = {
        {u"C:\\dir\\sub\\file.txt", u"C:", u"\\dir\\sub\\", u"file", u".txt"},
        {u"C:\\my.folder\\file", u"C:", u"\\my.folder\\", u"file", u""},
        {u"a.b\\c", u"", u"a.b\\", u"c", u""},
        {u"dir/sub/file.tar.gz", u"", u"dir/sub/", u"file.tar", u".gz"},
        {u"C:\\dir/mixed\\f.e", u"C:", u"\\dir/mixed\\", u"f", u".e"},
        {u"file", u"", u"", u"file", u""},
        {u".hidden", u"", u"", u"", u".hidden"},
        {u"name.", u"", u"", u"name", u"."},
        {u"C:file.txt", u"C:", u"", u"file", u".txt"},
        {u"C:", u"C:", u"", u"", u""},
        {u"\\\\server\\share\\x.y", u"", u"\\\\server\\share\\", u"x", u".y"},
        {u"dir\\", u"", u"dir\\", u"", u""},
        {u"", u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        // Each buffer starts with '?', so a part the path lacks must be stored as an empty string
        // and not just left alone.
        TCHAR drive[_MAX_DRIVE] = {u'?'};
        TCHAR dir[_MAX_DIR] = {u'?'};
        TCHAR fname[_MAX_FNAME] = {u'?'};
        TCHAR ext[_MAX_EXT] = {u'?'};
        _wsplitpath(c.path, drive, dir, fname, ext);
        SCOPED_TRACE(Utf8FromWide(c.path));
        EXPECT_EQ(CString(drive), CString(c.drive));
        EXPECT_EQ(CString(dir), CString(c.dir));
        EXPECT_EQ(CString(fname), CString(c.fname));
        EXPECT_EQ(CString(ext), CString(c.ext));
    }
    TCHAR ext[_MAX_EXT];
    _wsplitpath(u"C:\\a\\b.htm", nullptr, nullptr, nullptr, ext); // any output may be null
    EXPECT_EQ(CString(ext), CString(u".htm"));
}

class FileCallsTest : public ::testing::Test {
protected:
    // Win names a file for the calls under test, Posix names the same file for direct setup and
    // checking. Win depends on the drive root in force when it is called.
    CString Win(const std::string& name) const { return CStr(WindowsPathFromPosix(m_dir / name)); }
    std::string Posix(const std::string& name) const { return m_dir / name; }
    // Googletest builds a new fixture object for each test, so files from one test are not seen by
    // another.
    TempFolder m_dir;
};

TEST_F(FileCallsTest, CreateDirectory) {
    struct Case {
        const char* what;
        std::string name;
        BOOL result;
        DWORD error;
    };
    // The order matters: the third case needs the folder "made" that the first one creates.
    const Case cases[] = {
        {"new folder", "made", TRUE, 0},
        {"trailing backslash", "made2\\", TRUE, 0},
        {"existing folder", "made", FALSE, ERROR_ALREADY_EXISTS},
        {"existing file", "file.txt", FALSE, ERROR_ALREADY_EXISTS},
        {"missing parent", "no/such", FALSE, ERROR_PATH_NOT_FOUND},
    };
    WriteAll(Posix("file.txt"), "x");
    for (const Case& c : cases) {
        // Successful calls are expected to leave the last error at 0, so a value from the previous
        // case has to be cleared first.
        SetLastError(0);
        CString name = Win(c.name);
        // Makes sure the call sees backslashes whichever separator the case was written with.
        name.Replace(u'/', u'\\');
        EXPECT_EQ(CreateDirectory(name, nullptr), c.result) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    EXPECT_EQ(GetFileAttributes(Win("made")), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(FileCallsTest, CopyFile) {
    WriteAll(Posix("src.txt"), "source");
    WriteAll(Posix("dst.txt"), "old");
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        BOOL failIfExists;
        BOOL result;
        DWORD error;
        std::string sourceAfter;
        std::string destAfter;
    };
    // The cases share one folder and run in order: the refused copy must leave "old" in dst.txt
    // before the next case replaces it. Copying a file onto itself has to fail with the contents
    // intact, since emptying the destination first would destroy the source.
    const Case cases[] = {
        {"to a new file", "src.txt", "new.txt", TRUE, TRUE, 0, "source", "source"},
        {"onto an existing file, refused", "src.txt", "dst.txt", TRUE, FALSE, ERROR_FILE_EXISTS,
         "source", "old"},
        {"onto an existing file, replacing", "src.txt", "dst.txt", FALSE, TRUE, 0, "source",
         "source"},
        {"onto itself", "src.txt", "src.txt", FALSE, FALSE, ERROR_SHARING_VIOLATION, "source",
         "source"},
        {"missing source", "none.txt", "x.txt", FALSE, FALSE, ERROR_FILE_NOT_FOUND, "", ""},
        {"into a missing folder", "src.txt", "nofolder/x.txt", FALSE, FALSE, ERROR_PATH_NOT_FOUND,
         "source", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(0);
        CString to = Win(c.to);
        to.Replace(u'/', u'\\');
        EXPECT_EQ(CopyFile(Win(c.from), to, c.failIfExists), c.result);
        EXPECT_EQ(GetLastError(), c.error);
        auto text = [](const Bytes& b) { return std::string(b.begin(), b.end()); };
        // Both files are read again after each call, failed ones included. An empty text is
        // expected where the file does not exist.
        EXPECT_EQ(text(ReadAll(Posix(c.from))), c.sourceAfter);
        EXPECT_EQ(text(ReadAll(Posix(c.to))), c.destAfter);
    }
}

// Only regular files are copied (a pipe or a device would never end), and a link standing at the
// destination is replaced by the copy, not written through.
TEST_F(FileCallsTest, CopyFileOfRegularFilesOnlyReplacingLinksByName) {
    // Nothing writes to this pipe, so merely opening it for reading in the usual blocking way
    // would hang the test; CopyFile has to refuse by file type.
    ASSERT_EQ(::mkfifo(Posix("pipe").c_str(), 0600), 0);
    EXPECT_FALSE(CopyFile(Win("pipe"), Win("from-pipe"), FALSE));
    // /dev/zero has no end, so a copy that started would go on until the disk was full.
    EXPECT_FALSE(CopyFile(WindowsPathFromPosix("/dev/zero").c_str(), Win("from-zero"), FALSE));
    EXPECT_FALSE(std::filesystem::exists(Posix("from-pipe")));
    EXPECT_FALSE(std::filesystem::exists(Posix("from-zero")));

    WriteAll(Posix("src.txt"), "source");
    WriteAll(Posix("victim.txt"), "keep");
    std::filesystem::create_symlink(Posix("victim.txt"), Posix("link.txt"));
    // The link points at victim.txt. Writing through it would change that file's contents, so the
    // victim must still read "keep" while link.txt turns into a regular file.
    EXPECT_TRUE(CopyFile(Win("src.txt"), Win("link.txt"), FALSE));
    auto text = [](const Bytes& b) { return std::string(b.begin(), b.end()); };
    EXPECT_EQ(text(ReadAll(Posix("victim.txt"))), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(Posix("link.txt")));
    EXPECT_EQ(text(ReadAll(Posix("link.txt"))), "source");
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path())) {
        // is_regular_file looks through links and does not count the pipe. A temporary file left
        // behind by a copy would raise the count to 4.
        files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 3u); // src.txt, victim.txt, link.txt: no copy left half-way
}

TEST_F(FileCallsTest, GetFileAttributes) {
    WriteAll(Posix("file.txt"), "x");
    std::filesystem::create_directory(Posix("folder"));
    struct Case {
        std::string name;
        DWORD attributes;
        DWORD error;
    };
    // A missing file in an existing folder and a missing folder give different errors, so callers
    // can tell them apart. A folder is found with or without a final backslash.
    const Case cases[] = {
        {"file.txt", FILE_ATTRIBUTE_NORMAL, 0},
        {"folder", FILE_ATTRIBUTE_DIRECTORY, 0},
        {"folder\\", FILE_ATTRIBUTE_DIRECTORY, 0},
        {"missing.txt", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
        {"nofolder\\missing.txt", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(GetFileAttributes(Win(c.name)), c.attributes) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
}

TEST_F(FileCallsTest, DeleteAndMove) {
    WriteAll(Posix("a.txt"), "a");
    // The file is moved, then deleted under its new name, and the second delete must fail with the
    // file-not-found error.
    EXPECT_TRUE(MoveFileEx(Win("a.txt"), Win("b.txt"), 0));
    EXPECT_EQ(GetFileAttributes(Win("a.txt")), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(DeleteFile(Win("b.txt")));
    SetLastError(0);
    EXPECT_FALSE(DeleteFile(Win("b.txt")));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileCallsTest, FilesUnderAConfiguredRoot) {
    // With the temporary folder as drive root, "C:\inside.txt" is a file directly in m_dir, which
    // Posix reaches without going through the mapping.
    DriveRootScope root(m_dir.Path());
    CFile file(u"C:\\inside.txt", CFile::modeCreate | CFile::modeWrite);
    file.Write("r", 1);
    // Closed before the checks, so the written byte is in the file when ReadAll and CopyFile open
    // it.
    file.Close();
    EXPECT_EQ(ReadAll(Posix("inside.txt")), (Bytes{'r'}));
    EXPECT_TRUE(CreateDirectory(u"C:\\sub", nullptr));
    EXPECT_TRUE(CopyFile(u"C:\\inside.txt", u"C:\\sub\\copy.txt", TRUE));
    EXPECT_EQ(ReadAll(Posix("sub/copy.txt")), (Bytes{'r'}));
}

} // namespace
