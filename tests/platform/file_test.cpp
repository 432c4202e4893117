// CFile and CMemFile conformance: opening, reading, writing, seeking and lengths, the causes of
// CFileException, and memory files that grow or sit on a fixed buffer.
#include <gtest/gtest.h>

#include <functional>

#include "afx.h"
#include "test_support.h"

namespace {

using platform_test::Bytes;
using platform_test::CStr;
using platform_test::Hex;
using test_support::TempFolder;

// CFile is given Windows-style names, while the TempFolder paths and the ReadAll and WriteAll
// helpers use POSIX ones; converting here lets both sides name the same file.
CString Win(const std::string& posix) {
    return CStr(WindowsPathFromPosix(posix));
}

// Gives a test the cause as a plain int, so that an operation expected to throw can be checked
// with one EXPECT_EQ.
int FileCauseOf(const std::function<void()>& action) {
    return platform_test::CauseOf<CFileException>(action);
}

TEST(CFileTest, OpenFailuresGiveTheirCause) {
    TempFolder dir;
    platform_test::WriteAll(dir / "present.txt", "x");
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        const char* what;
        std::string path;
        UINT flags;
        int cause;
    };
    // The rows separate a missing last component (fileNotFound) from a missing folder on the way
    // to it (badPath). modeCreate does not turn the second into a success: it creates the file,
    // not the folders above it.
    const Case cases[] = {
        {"missing file", dir / "missing.txt", CFile::modeRead, CFileException::fileNotFound},
        {"missing folder", dir / "nofolder/file.txt", CFile::modeRead, CFileException::badPath},
        {"create in a missing folder", dir / "nofolder/file.txt",
         CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
        {"a folder opened for writing", dir / "folder", CFile::modeWrite,
         CFileException::accessDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFile file;
        CFileException error;
        const CString name = Win(c.path);
        // Open reports failure through its return value and the error object, whereas the
        // constructor further down throws for the same name and flags. Both routes have to end in
        // the same cause.
        EXPECT_FALSE(file.Open(name, c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        // The exception carries the name exactly as it was passed to Open, in its Windows form.
        EXPECT_EQ(error.m_strFileName, name);
        EXPECT_NE(error.m_lOsError, 0);
        EXPECT_EQ(FileCauseOf([&] { CFile thrown(name, c.flags); }), c.cause)
            << "the constructor throws CFileException*";
    }
    CFile file;
    // The third argument of Open can be left out.
    EXPECT_TRUE(file.Open(Win(dir / "present.txt"), CFile::modeRead)) << "no error object needed";
}

TEST(CFileTest, WriteReadSeekAndLength) {
    TempFolder dir;
    const CString name = Win(dir / "data.bin");
    // modeReadWrite is needed because the test later reads back through the same object what it
    // wrote.
    CFile file(name, CFile::modeCreate | CFile::modeReadWrite);
    EXPECT_EQ(file.GetLength(), 0u);
    file.Write("abcdef", 6);
    EXPECT_EQ(file.GetPosition(), 6u);
    EXPECT_EQ(file.GetLength(), 6u);

    struct Case {
        LONGLONG offset;
        UINT from;
        ULONGLONG expected;
    };
    // The rows run in order on one open file, and those with CFile::current start where the row
    // before ended: 2, then 2 + 1 = 3; the end row gives 6 - 1 = 5; the last goes from 10 back to
    // 0. Reordering them changes the expected values.
    const Case seeks[] = {
        {2, CFile::begin, 2},    {1, CFile::current, 3}, {-1, CFile::end, 5},
        {0, CFile::begin, 0},    {10, CFile::begin, 10}, // past the end is allowed
        {-10, CFile::current, 0}};
    for (const Case& c : seeks) {
        EXPECT_EQ(file.Seek(c.offset, c.from), c.expected)
            << "Seek(" << c.offset << ", " << c.from << ")";
    }
    // A target before the start of the file is an error, unlike one past its end. The next step
    // seeks from the beginning, so it does not depend on where the failed call left the position.
    EXPECT_EQ(FileCauseOf([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);

    char buf[8] = {};
    file.Seek(4, CFile::begin);
    // Four of the six bytes lie before the position, so a request for eight gets two. A short
    // count is not an error, and the read after it gets 0.
    EXPECT_EQ(file.Read(buf, sizeof buf), 2u) << "a read at the end returns what is there";
    EXPECT_EQ(std::string(buf, 2), "ef");
    EXPECT_EQ(file.Read(buf, sizeof buf), 0u);
    EXPECT_EQ(file.SeekToEnd(), 6u);
    file.SeekToBegin();
    EXPECT_EQ(file.GetPosition(), 0u);

    // Cutting to 3 drops "def"; extending to 5 does not bring it back but adds zero bytes, which
    // is why the file ends up as a, b, c, 0, 0.
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
    file.SetLength(5);
    EXPECT_EQ(file.GetLength(), 5u);
    // The file is closed before its content is read through the other helper. Its name and path
    // can still be asked for afterwards.
    file.Close();
    EXPECT_EQ(platform_test::ReadAll(dir / "data.bin"), (Bytes{'a', 'b', 'c', 0, 0}));
    EXPECT_EQ(file.GetFileName(), CString(u"data.bin"));
    EXPECT_EQ(file.GetFilePath(), name);
}

TEST(CFileTest, CreateTruncatesUnlessTold) {
    TempFolder dir;
    const std::string path = dir / "keep.txt";
    struct Case {
        const char* what;
        UINT flags;
        ULONGLONG length;
    };
    const Case cases[] = {
        {"modeCreate truncates", CFile::modeCreate | CFile::modeWrite, 0},
        {"modeNoTruncate keeps", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, 5},
        {"without modeCreate the file is kept", CFile::modeWrite, 5},
    };
    for (const Case& c : cases) {
        // The content is written anew in each round because the modeCreate row empties the file.
        // The CFile of one round is destroyed at the end of the loop body, so it is closed before
        // the next rewrite.
        platform_test::WriteAll(path, "hello");
        CFile file(Win(path), c.flags);
        EXPECT_EQ(file.GetLength(), c.length) << c.what;
    }
}

TEST(CFileTest, WritingAFileOpenedForReadingIsDenied) {
    TempFolder dir;
    platform_test::WriteAll(dir / "ro.txt", "x");
    CFile file(Win(dir / "ro.txt"), CFile::modeRead);
    // Opening succeeded; the refusal comes from Write, and the content on disk must be unchanged
    // after it.
    EXPECT_EQ(FileCauseOf([&] { file.Write("y", 1); }), CFileException::accessDenied);
    EXPECT_EQ(platform_test::ReadAll(dir / "ro.txt"), (Bytes{'x'}));
}

TEST(CFileTest, ExceptionMessageNamesTheFile) {
    TempFolder dir;
    const CString name = Win(dir / "missing.txt");
    CFile file;
    CFileException error;
    ASSERT_FALSE(file.Open(name, CFile::modeRead, &error));
    TCHAR text[512] = {};
    // 99 is a marker: finding 0 afterwards shows that GetErrorMessage wrote the help context and
    // did not just leave it alone.
    UINT help = 99;
    EXPECT_TRUE(error.GetErrorMessage(text, 512, &help));
    EXPECT_EQ(help, 0u);
    EXPECT_NE(CString(text).Find(u"missing.txt"), -1) << Utf8FromCString(CString(text));
    // The second exception has the same file name but another cause, so the shared name cannot
    // account for a difference between the texts.
    EXPECT_NE(CString(text), CFileException(CFileException::accessDenied, -1, name).GetMessage())
        << "the cause shows in the text";
    // Four elements hold three characters and the terminator. The array starts uninitialised, so
    // building a string from it also depends on the cut text being terminated. Cutting still
    // counts as success.
    TCHAR tiny[4];
    EXPECT_TRUE(error.GetErrorMessage(tiny, 4));
    EXPECT_EQ(std::u16string(tiny), std::u16string(text, 3));

    CException plain; // no text of its own: FALSE and an empty string
    // The question marks make the empty result visible: the first element is 0 only if the failing
    // call wrote it.
    TCHAR none[8] = {u'?', u'?', 0};
    EXPECT_FALSE(plain.GetErrorMessage(none, 8));
    EXPECT_EQ(none[0], 0);
}

// CMemFile

TEST(CMemFileTest, GrowsAsItIsWritten) {
    // A growth step of 16 bytes is far smaller than the writes below, so a single Write has to
    // make room for many steps at once.
    CMemFile file(16);
    Bytes data(10000);
    for (size_t i = 0; i < data.size(); ++i) {
        // The cast keeps the value modulo 256, for example 37 * 7 = 259 becomes 3. As 7 is odd,
        // the pattern repeats only every 256 bytes, so blocks shifted by less than that would not
        // compare equal.
        data[i] = static_cast<BYTE>(i * 7);
    }
    file.Write(data.data(), 4000);
    file.Write(data.data() + 4000, 6000);
    EXPECT_EQ(file.GetLength(), 10000u);
    EXPECT_EQ(file.GetPosition(), 10000u);
    file.SeekToBegin();
    Bytes back(10000);
    EXPECT_EQ(file.Read(back.data(), 20000), 10000u);
    EXPECT_EQ(back, data);
    EXPECT_EQ(file.Read(back.data(), 1), 0u);

    EXPECT_EQ(file.Seek(20000, CFile::begin), 20000u) << "seeking past the end is allowed";
    // Seeking to 20000 did not lengthen the file, so there is nothing to read there. The write
    // that follows puts its byte at offset 20000, which makes the length 20001.
    EXPECT_EQ(file.Read(back.data(), 1), 0u);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 20001u) << "a write past the end extends the file";
    EXPECT_EQ(FileCauseOf([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);

    file.SetLength(5);
    EXPECT_EQ(file.GetLength(), 5u);
    EXPECT_EQ(file.GetPosition(), 5u) << "shortening moves the position back to the end";
}

TEST(CMemFileTest, FixedBufferReadsAndOverwritesButDoesNotGrow) {
    const Bytes bytes = {1, 2, 3, 4};
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    EXPECT_EQ(file.GetLength(), 4u) << "nGrowBytes 0: the buffer is the file";
    BYTE buf[8] = {};
    EXPECT_EQ(file.Read(buf, sizeof buf), 4u);
    EXPECT_EQ(Bytes(buf, buf + 4), bytes);
    // Offset 1 is the second byte, so the write turns 2 into 9 and leaves its neighbours and the
    // length alone.
    file.Seek(1, CFile::begin);
    file.Write("\x09", 1);
    EXPECT_EQ(file.Data(), (Bytes{1, 9, 3, 4})) << "writing inside the buffer is allowed";

    // Two bytes from offset 3 would end at 5, one past the block of 4. The whole write fails and
    // the length stays 4.
    file.Seek(3, CFile::begin);
    bool threw = false;
    try {
        file.Write("ab", 2);
    } catch (CException* e) {
        threw = true;
        // MFC exceptions are thrown by pointer, and whoever catches one without rethrowing it must
        // release it with Delete.
        e->Delete();
    }
    EXPECT_TRUE(threw) << "writing past a fixed buffer fails";
    EXPECT_EQ(file.GetLength(), 4u);
}

// A block that is only read is read where it lies; the first change gives the file its own
// copy, which the caller's block never sees, and which no later change of that block reaches.
TEST(CMemFileTest, FixedBufferIsCopiedOnlyWhenTheFileChanges) {
    Bytes bytes = {1, 2, 3, 4};
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    bytes[2] = 7; // still read in place: the file shows it
    BYTE buf[4] = {};
    EXPECT_EQ(file.Read(buf, sizeof buf), 4u);
    EXPECT_EQ(Bytes(buf, buf + 4), (Bytes{1, 2, 7, 4}));
    EXPECT_EQ(file.Seek(0, CFile::end), 4u);

    file.Seek(0, CFile::begin);
    // This write triggers the copy, taken while the block reads 1, 2, 7, 4; the file then holds 5,
    // 2, 7, 4. The 8 stored in the block afterwards comes too late to appear in it.
    file.Write("\x05", 1);
    EXPECT_EQ(bytes, (Bytes{1, 2, 7, 4})) << "the caller's block is not written";
    bytes[3] = 8;
    EXPECT_EQ(file.Data(), (Bytes{5, 2, 7, 4})) << "the copy does not follow the block";

    Bytes other = {1, 2, 3};
    CMemFile shortened(other.data(), static_cast<UINT>(other.size()));
    // Shortening counts as a change too, even though no byte is written.
    shortened.SetLength(1);
    EXPECT_EQ(other, (Bytes{1, 2, 3}));
    EXPECT_EQ(shortened.TakeData(), (Bytes{1}));
}

TEST(CMemFileTest, TakeDataHandsOverTheBytesWithoutACopy) {
    CMemFile file;
    Bytes data(5000, 0x5A);
    for (int i = 0; i < 20; ++i) {
        file.Write(data.data(), static_cast<UINT>(data.size()));
    }
    // The address is taken after the last write, since growing may move the block, and 20 writes
    // of 5000 bytes make it grow to 100000.
    const BYTE* pHeld = file.Data().data();
    Bytes taken = file.TakeData();
    EXPECT_EQ(taken.size(), 100000u);
    EXPECT_EQ(taken.data(), pHeld) << "the block itself is handed over";
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.GetPosition(), 0u);
    file.Write("ab", 2);
    EXPECT_EQ(file.Data(), (Bytes{'a', 'b'})) << "the file is usable again";
}

TEST(CMemFileTest, AttachedBufferWithGrowBytesStartsEmpty) {
    // With nGrowBytes above 0 the memory file ignores what the attached block held.
    const Bytes bytes = {1, 2, 3, 4};
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()), 64);
    EXPECT_EQ(file.GetLength(), 0u) << Hex(file.Data());
    // Six bytes are more than the attached block's four, so this write succeeds only because the
    // file may grow.
    file.Write("abcdef", 6);
    EXPECT_EQ(file.GetLength(), 6u);
}

} // namespace
