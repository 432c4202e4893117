// CArchive conformance: the exact bytes of numbers, counts and strings in every length form,
// 8-bit strings through code page 1252, the end-of-file exception, and round trips over a
// memory file and a file on disk.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "afx.h"
#include "test_support.h"
#include "tests/support/LargestAllocation.h"

namespace {

using platform_test::Bytes;
using platform_test::CStr;
using platform_test::Hex;
using platform_test::U16;
using platform_test::Units;
using test_support::TempFolder;
using Writer = std::function<void(CArchive&)>;
using Reader = std::function<void(CArchive&)>;

// Returns the bytes a writer produces. The archive lives in an inner block because its destructor
// flushes the buffer; reading the file's data before that would miss whatever is still held in
// memory.
Bytes Store(const Writer& write, int bufSize = 4096) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, bufSize);
        write(ar);
    }
    return file.Data();
}

// Gives the cause of the CArchiveException the action throws, or -1 when it throws none.
int CauseOf(const std::function<void()>& action) {
    return platform_test::CauseOf<CArchiveException>(action);
}

// Opens a loading archive over the given bytes and runs one read. The exception is caught while
// archive and file still exist, so both are closed normally afterwards.
int LoadCause(const Bytes& bytes, const Reader& read) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    return CauseOf([&] { read(ar); });
}

// Builds text that runs through a to z again and again, so a lost or doubled code unit shifts all
// that follow and shows in a comparison. Zero gives an empty string.
CString Text(size_t n) {
    std::u16string s(n, u'\0');
    for (size_t i = 0; i < n; ++i) {
        s[i] = static_cast<char16_t>(u'a' + i % 26);
    }
    return CStr(s);
}

// The first argument is taken by value, so the caller's bytes stay as they were.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Bytes kSentinel = {0x78, 0x56, 0x34, 0x12}; // the int 0x12345678, after the field

TEST(CArchiveTest, NumbersAreLittleEndian) {
    struct Case {
        const char* what;
        Writer write;
        Bytes expected;
    };
    // The casts matter, since the type of the operand picks the operator and with it the number of
    // bytes. Negative numbers are stored in two's complement: -2 is 0xFFFFFFFE, lowest byte first.
    const Case cases[] = {
        {"BYTE", [](CArchive& ar) { ar << static_cast<BYTE>(0xAB); }, {0xAB}},
        {"WORD", [](CArchive& ar) { ar << static_cast<WORD>(0x1234); }, {0x34, 0x12}},
        {"short -1", [](CArchive& ar) { ar << static_cast<short>(-1); }, {0xFF, 0xFF}},
        {"int -2", [](CArchive& ar) { ar << -2; }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"int 101", [](CArchive& ar) { ar << 101; }, {0x65, 0x00, 0x00, 0x00}},
        {"DWORD transparent colour",
         [](CArchive& ar) { ar << static_cast<DWORD>(0xFF000000); },
         {0x00, 0x00, 0x00, 0xFF}},
        {"LONGLONG",
         [](CArchive& ar) { ar << static_cast<LONGLONG>(0x0102030405060708LL); },
         {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
    };
    for (const Case& c : cases) {
        Bytes got = Store(c.write);
        EXPECT_EQ(got, c.expected) << c.what << ": got " << Hex(got);
    }
}

TEST(CArchiveTest, BytesLeftCountReadAheadAndTheRestOfTheFile) {
    const Bytes bytes(10000, 7);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    // The 512-byte buffer is far smaller than the file, so after the first read the answer has to
    // add the unread part of the buffer to what is still in the file.
    CArchive ar(&file, CArchive::load, 512);
    EXPECT_EQ(ar.GetBytesLeft(), 10000u);
    int n = 0;
    ar >> n; // reads ahead a whole buffer
    EXPECT_EQ(ar.GetBytesLeft(), 9996u);
    // Reads much more than one buffer holds: 9996 - 9990 leaves 6.
    std::vector<BYTE> rest(9990);
    ar.Read(rest.data(), static_cast<UINT>(rest.size()));
    EXPECT_EQ(ar.GetBytesLeft(), 6u);

    CMemFile out;
    CArchive store(&out, CArchive::store);
    EXPECT_EQ(store.GetBytesLeft(), 0u) << "nothing to read from a storing archive";
}

TEST(CArchiveTest, NumbersReadBack) {
    Bytes bytes = Store([](CArchive& ar) {
        // The archive stores no types or names, only bytes: 1 + 2 + 2 + 4 + 4 + 8 + 8 = 29 here.
        // The reading side must use the same types in the same order.
        ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0xBEEF) << static_cast<short>(-3)
           << INT_MIN << static_cast<DWORD>(0xFF000000) << static_cast<LONGLONG>(-5)
           << static_cast<ULONGLONG>(0x8000000000000001ULL);
    });
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    BYTE b = 0;
    WORD w = 0;
    short s = 0;
    int i = 0;
    DWORD dw = 0;
    LONGLONG ll = 0;
    ULONGLONG ull = 0;
    ar >> b >> w >> s >> i >> dw >> ll >> ull;
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(w, 0xBEEF);
    EXPECT_EQ(s, -3);
    EXPECT_EQ(i, INT_MIN);
    EXPECT_EQ(dw, 0xFF000000u);
    EXPECT_EQ(ll, -5);
    EXPECT_EQ(ull, 0x8000000000000001ULL);
    BYTE extra;
    // Read reports the end by returning 0, so this can test for leftover bytes without catching an
    // exception.
    EXPECT_EQ(ar.Read(&extra, 1), 0u) << "every byte was consumed";
}

// A count is two bytes below 0xFFFF; from 0xFFFF on it is 0xFFFF and then four bytes.
TEST(CArchiveTest, CountForms) {
    struct Case {
        DWORD_PTR count;
        Bytes expected;
    };
    // 0xFFFE is the largest short count. 0xFFFF would fit in two bytes but is itself the sign for
    // the long form, so it is written as FF FF followed by its own four bytes.
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {6, {0x06, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        Bytes got = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(got, c.expected) << Hex(got);
        // The sentinel behind the count shows where reading stopped: one byte too many or too few
        // would give a different int.
        Bytes withSentinel = Concat(c.expected, kSentinel);
        CMemFile file(withSentinel.data(), static_cast<UINT>(withSentinel.size()));
        CArchive ar(&file, CArchive::load);
        EXPECT_EQ(ar.ReadCount(), c.count);
        int after = 0;
        ar >> after;
        EXPECT_EQ(after, 0x12345678) << "the count consumed exactly its own bytes";
    }
}

// Strings: the marker FF FE FF, then the length in a byte below 255, in FF and a word below
// 0xFFFE, or in FF FFFF and a dword; then UTF-16 code units.
TEST(CArchiveTest, StringLengthForms) {
    struct Case {
        size_t length;
        Bytes header;
    };
    // The values sit on both sides of each limit. 254 still fits the single byte; 255 is the sign
    // for a word. A word length of 0xFFFE would put FE FF after that FF, which reads as the marker
    // FF FE FF, so the dword form starts there and not at 0xFFFF.
    const Case cases[] = {
        {0, {0xFF, 0xFE, 0xFF, 0x00}},
        {1, {0xFF, 0xFE, 0xFF, 0x01}},
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {256, {0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x01}},
        {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0xFFFF, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x10005, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x05, 0x00, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        const CString text = Text(c.length);
        Bytes got = Store([&](CArchive& ar) { ar << text << 0x12345678; });
        // Two bytes per code unit plus four for the int behind the string: length 255 gives 6 +
        // 510 + 4 = 520. This must hold before the header is cut out below.
        ASSERT_EQ(got.size(), c.header.size() + 2 * c.length + 4) << Hex(got);
        EXPECT_EQ(Bytes(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(c.header.size())),
                  c.header)
            << Hex(got);
        if (c.length > 0) {
            EXPECT_EQ(got[c.header.size()], 'a');
            EXPECT_EQ(got[c.header.size() + 1], 0);
        }
        CMemFile file(got.data(), static_cast<UINT>(got.size()));
        CArchive ar(&file, CArchive::load);
        CString back;
        int after = 0;
        ar >> back >> after;
        // Compared inside EXPECT_TRUE, so a failure prints the length and not tens of thousands of
        // characters.
        EXPECT_TRUE(back == text) << "read back " << back.GetLength() << " characters";
        EXPECT_EQ(after, 0x12345678);
    }
}

TEST(CArchiveTest, StringCodeUnitsAreLittleEndianUtf16) {
    // The second character lies outside the 16-bit range and is stored as the pair D83D DE00. The
    // length byte is therefore 3: it counts code units, not characters.
    Bytes got = Store([](CArchive& ar) { ar << CString(u"\u00E9\U0001F600"); });
    const Bytes expected = {0xFF, 0xFE, 0xFF, 0x03, 0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE};
    EXPECT_EQ(got, expected) << Hex(got);
}

// Strings without the UTF-16 marker are 8-bit text read through code page 1252, with the same
// length forms (FF and a word below 0xFFFF, or FF FFFF and a dword).
TEST(CArchiveTest, EightBitStringsReadThroughCodePage1252) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::u16string expected;
    };
    // The first byte, 0x0A, is the length 10; the ten characters follow. 0x81 has no character in
    // code page 1252 and comes through as U+0081, while 0x80 becomes the euro sign.
    const Bytes cp1252 = {0x0A, 0x41, 0x80, 0x81, 0x8A, 0x91, 0x99, 0x9F, 0xA0, 0xE9, 0xFF};
    // FF announces a word, and 2C 01 is 300. The resize keeps these three bytes and fills only the
    // new ones.
    Bytes len300 = {0xFF, 0x2C, 0x01};
    len300.resize(3 + 300, 'x');
    // FF FF FF announces a dword, and FE FF 00 00 is 0xFFFE. As a word this length would look like
    // the UTF-16 marker, so for 8-bit text it is tested in the long form.
    Bytes len0xFFFE = {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00};
    len0xFFFE.resize(7 + 0xFFFE, 0xE9);
    // Two cases use the dword form for lengths 2 and 1. A reader has to accept a longer form than
    // the value needs.
    const Case cases[] = {
        {"empty", {0x00}, u""},
        {"short", {0x03, 'a', 'b', 'c'}, u"abc"},
        {"code page 1252", cp1252, u"A\u20AC\u0081\u0160\u2018\u2122\u0178\u00A0\u00E9\u00FF"},
        {"word length 300", len300, std::u16string(300, u'x')},
        {"dword length 0xFFFE", len0xFFFE, std::u16string(0xFFFE, u'\u00E9')},
        {"dword length holding a small value", {0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 'h', 'i'}, u"hi"},
        {"UTF-16 with a dword length holding a small value",
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 'A', 0},
         u"A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = Concat(c.bytes, kSentinel);
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        CString got;
        int after = 0;
        ar >> got >> after;
        // Only the first 16 characters go into the message; the comparison itself covers the whole
        // string.
        EXPECT_EQ(U16(got), c.expected) << Units(U16(got.Left(16)));
        EXPECT_EQ(after, 0x12345678) << "the string consumed exactly its own bytes";
    }
}

TEST(CArchiveTest, ShortDataThrowsEndOfFile) {
    struct Case {
        const char* what;
        Bytes bytes;
        Reader read;
    };
    // Each reader takes one field, so the exception can come only from that field. Its variable
    // needs no start value because nothing looks at it afterwards.
    auto readByte = [](CArchive& ar) {
        BYTE v;
        ar >> v;
    };
    auto readWord = [](CArchive& ar) {
        WORD v;
        ar >> v;
    };
    auto readInt = [](CArchive& ar) {
        int v;
        ar >> v;
    };
    auto readLongLong = [](CArchive& ar) {
        LONGLONG v;
        ar >> v;
    };
    auto readCount = [](CArchive& ar) { ar.ReadCount(); };
    auto readString = [](CArchive& ar) {
        CString v;
        ar >> v;
    };
    // Each case stops the data at another stage: in a number, in the marker, in the length, or in
    // the characters. "Half a UTF-16 character" has one byte where two are needed, so a check that
    // counted bytes as characters would let it pass.
    const Case cases[] = {
        {"BYTE from nothing", {}, readByte},
        {"WORD from one byte", {0x01}, readWord},
        {"int from three bytes", {0x01, 0x02, 0x03}, readInt},
        {"LONGLONG from seven bytes", {1, 2, 3, 4, 5, 6, 7}, readLongLong},
        {"count from one byte", {0x05}, readCount},
        {"long count cut short", {0xFF, 0xFF, 0x01, 0x00}, readCount},
        {"string from nothing", {}, readString},
        {"string after the marker byte", {0xFF}, readString},
        {"string after the marker", {0xFF, 0xFE, 0xFF}, readString},
        {"string long length cut short", {0xFF, 0xFE, 0xFF, 0xFF, 0x00}, readString},
        {"UTF-16 characters missing", {0xFF, 0xFE, 0xFF, 0x05, 'A', 0x00}, readString},
        {"half a UTF-16 character", {0xFF, 0xFE, 0xFF, 0x01, 'A'}, readString},
        {"8-bit characters missing", {0x05, 'a', 'b'}, readString},
        {"8-bit word length cut short", {0xFF, 0x10}, readString},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadCause(c.bytes, c.read), CArchiveException::endOfFile)
            << c.what << " (" << Hex(c.bytes) << ")";
    }
}

TEST(CArchiveTest, HugeClaimedLengthThrowsWithoutAllocating) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Ten bytes of marker and length claim 0xFFFFFFFF characters, and only ten bytes of data
    // follow. The 8-bit form has a header of seven bytes and thirteen of data.
    Bytes utf16 = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    utf16.resize(20, 'A');
    Bytes eightBit = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    eightBit.resize(20, 'a');
    const Case cases[] = {{"UTF-16, 4 G characters", utf16}, {"8-bit, 4 G characters", eightBit}};
    for (const Case& c : cases) {
        CMemFile file(c.bytes.data(), static_cast<UINT>(c.bytes.size()));
        CArchive ar(&file, CArchive::load);
        int cause = 0;
        size_t largest = test_support::LargestAllocationDuring([&] {
            // The exception is caught inside the measured action, so the measuring function
            // returns normally with its result.
            cause = CauseOf([&] {
                CString s;
                ar >> s;
            });
        });
        EXPECT_EQ(cause, CArchiveException::endOfFile) << c.what;
        // The limit is 1 MiB, while the claimed UTF-16 text would take about 8 GiB. The string
        // must therefore not be given its claimed size before the data is known to be there.
        EXPECT_LT(largest, size_t{1} << 20) << c.what;
    }
}

TEST(CArchiveTest, ReadReturnsShortCountWhileOperatorsThrow) {
    const Bytes bytes = {1, 2, 3};
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    BYTE buf[10] = {};
    // A start value that no result here can equal, so the 3 below proves that Read returned and
    // was assigned.
    UINT n = 99;
    EXPECT_EQ(CauseOf([&] { n = ar.Read(buf, sizeof buf); }), -1) << "Read does not throw";
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(Bytes(buf, buf + 3), bytes);
    // At the end of the file a further Read gives 0 and still does not throw; only the operator
    // below does.
    EXPECT_EQ(ar.Read(buf, sizeof buf), 0u);
    EXPECT_EQ(CauseOf([&] {
                  BYTE b;
                  ar >> b;
              }),
              CArchiveException::endOfFile);
}

TEST(CArchiveTest, WrongDirectionThrows) {
    struct Case {
        const char* what;
        UINT mode;
        std::function<void(CArchive&)> action;
        int cause;
    };
    // The cause names what the archive is, not what was tried: storing into a loading archive
    // gives readOnly, loading from a storing one gives writeOnly.
    const Case cases[] = {
        {"<< on a loading archive", CArchive::load, [](CArchive& ar) { ar << 1; },
         CArchiveException::readOnly},
        {"Write on a loading archive", CArchive::load, [](CArchive& ar) { ar.Write("x", 1); },
         CArchiveException::readOnly},
        {">> on a storing archive", CArchive::store,
         [](CArchive& ar) {
             int v;
             // Stores a number first, so bytes are waiting in the buffer and the read still has to
             // fail because of the direction.
             ar << 1;
             ar >> v;
         },
         CArchiveException::writeOnly},
        {"ReadCount on a storing archive", CArchive::store, [](CArchive& ar) { ar.ReadCount(); },
         CArchiveException::writeOnly},
        {"Read on a storing archive", CArchive::store,
         [](CArchive& ar) {
             char b;
             ar.Read(&b, 1);
         },
         CArchiveException::writeOnly},
    };
    for (const Case& c : cases) {
        const Bytes bytes = {1, 2, 3, 4};
        // The third argument is the step by which a CMemFile may grow. In MFC a file attached to a
        // given buffer can grow only when this is not 0, and the storing cases write to it.
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()), 64);
        CArchive ar(&file, c.mode);
        EXPECT_EQ(CauseOf([&] { c.action(ar); }), c.cause) << c.what;
    }
}

// Closing a loading archive hands back the bytes it read ahead, so that another archive on the
// same file (the rest of a host's project file) continues right after the consumed data.
TEST(CArchiveTest, ClosingALoadingArchiveLeavesTheFileAfterTheConsumedBytes) {
    // The file is 18 bytes long: 4 for the first int, 4 + 6 for the string with its header, 4 for
    // the last int.
    const Bytes bytes = Store([](CArchive& ar) { ar << 1 << CString(u"two") << 3; });
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    {
        CArchive ar(&file, CArchive::load);
        int one = 0;
        // The whole file fits in the default buffer, so this read may take in all 18 bytes
        // although it uses 4. Closing has to move the file position back to 4.
        ar >> one;
        EXPECT_EQ(one, 1);
        ar.Close();
    }
    EXPECT_EQ(file.GetPosition(), 4u);
    {
        CArchive ar(&file, CArchive::load);
        CString two;
        ar >> two;
        EXPECT_EQ(two, CString(u"two"));
    } // the destructor closes as well
    // The second archive was never closed by hand, yet the position is 14, right behind the
    // string.
    EXPECT_EQ(file.GetPosition(), bytes.size() - 4);
    CArchive ar(&file, CArchive::load);
    int three = 0;
    ar >> three;
    EXPECT_EQ(three, 3);
}

TEST(CArchiveTest, DestructorFlushesUnlessTold) {
    CMemFile flushed;
    {
        CArchive ar(&flushed, CArchive::store);
        ar << 7;
    }
    // The data is looked at after the block, once the destructor has written the buffer out.
    EXPECT_EQ(flushed.Data(), (Bytes{7, 0, 0, 0}));
    CMemFile kept;
    {
        // With this flag the destructor drops what is still buffered. The four bytes of the int do
        // not fill the buffer, so none of them had reached the file before.
        CArchive ar(&kept, CArchive::store | CArchive::bNoFlushOnDelete);
        ar << 7;
    }
    EXPECT_EQ(kept.GetLength(), 0u);
}

TEST(CArchiveTest, SmallBufferStoresTheSameBytes) {
    auto write = [](CArchive& ar) {
        // The strings grow by 7 characters up to 693, or 1386 bytes, many times the small buffer.
        // Lengths up to 252 use the byte form and those from 259 the word form, so headers and
        // text are split at many different places.
        for (int i = 0; i < 100; ++i) {
            ar << i << Text(static_cast<size_t>(i) * 7);
        }
    };
    Bytes large = Store(write);
    Bytes tiny = Store(write, 128);
    EXPECT_EQ(tiny, large) << "128-byte buffer: " << Hex(tiny) << "\n4096: " << Hex(large);
}

// Over a file on disk, with the fields placed so that each of them straddles the end of the
// archive's 4096-byte buffer.
TEST(CArchiveTest, RoundTripOverCFileAcrossTheBufferBoundary) {
    TempFolder dir;
    ASSERT_FALSE(dir.Path().empty());
    const CString name = CStr(WindowsPathFromPosix(dir / "archive.bin"));
    const CString text = Text(300);
    // With 4093 to 4095 the first int lies across the end of the buffer. With 4090 it ends at 4094
    // and the string's marker is split instead. With 4096 and 4097 the filler alone fills the
    // buffer, and the int starts at or just after the boundary.
    for (size_t prefix : {4090u, 4093u, 4094u, 4095u, 4096u, 4097u}) {
        SCOPED_TRACE("prefix " + std::to_string(prefix));
        auto write = [&](CArchive& ar) {
            const Bytes filler(prefix, 0x5A);
            ar.Write(filler.data(), static_cast<UINT>(filler.size()));
            ar << 0x01020304 << text << CString() << static_cast<WORD>(0xA1B2);
            ar.WriteCount(0x12345);
            // 5000 characters take 10000 bytes, so this string spans more than two buffers
            // wherever it starts.
            ar << static_cast<LONGLONG>(-2) << Text(5000);
        };
        {
            CFile file(name, CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&file, CArchive::store);
            write(ar);
            // The archive has to be closed before the file, since closing writes the rest of the
            // buffer into it.
            ar.Close();
            file.Close();
        }
        EXPECT_EQ(platform_test::ReadAll(dir / "archive.bin"), Store(write))
            << "the file holds the bytes a memory file gets";

        CFile file(name, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        Bytes filler(prefix);
        // If the filler comes back short, every later field would be read from the wrong place, so
        // the test stops here.
        ASSERT_EQ(ar.Read(filler.data(), static_cast<UINT>(prefix)), prefix);
        int i = 0;
        CString s;
        // Starts with a character in it, so the check for an empty string fails unless the read
        // really replaces the old text.
        CString empty(u"x");
        WORD w = 0;
        LONGLONG ll = 0;
        CString longText;
        // The fields are taken in the order they were written. The count breaks the chain because
        // it has its own function and no operator.
        ar >> i >> s >> empty >> w;
        DWORD_PTR count = ar.ReadCount();
        ar >> ll >> longText;
        EXPECT_EQ(i, 0x01020304);
        EXPECT_TRUE(s == text);
        EXPECT_TRUE(empty.IsEmpty());
        EXPECT_EQ(w, 0xA1B2);
        EXPECT_EQ(count, 0x12345u);
        EXPECT_EQ(ll, -2);
        EXPECT_TRUE(longText == Text(5000));
        EXPECT_EQ(CauseOf([&] {
                      BYTE b;
                      ar >> b;
                  }),
                  CArchiveException::endOfFile);
    }
}

TEST(CArchiveTest, EndOfFileExceptionDescribesItself) {
    const Bytes bytes = {0x01};
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    // MFC exceptions are thrown as pointers, so the handler catches a pointer and has to release
    // the object itself.
    try {
        int v;
        ar >> v;
        FAIL() << "no exception";
    } catch (CArchiveException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
        TCHAR text[256] = {u'?'};
        // Not zero at the start, so the 0 expected below must have been written by the call.
        UINT help = 99;
        EXPECT_TRUE(e->GetErrorMessage(text, 256, &help));
        EXPECT_EQ(help, 0u);
        EXPECT_GT(lstrlenW(text), 0);
        // Room for four characters and the closing zero, which is why the result is compared with
        // the first four of the full text.
        TCHAR tiny[5];
        EXPECT_TRUE(e->GetErrorMessage(tiny, 5));
        EXPECT_EQ(std::u16string(tiny), std::u16string(text, 4)) << "cut to the buffer";
        // A buffer size of 0 leaves no room even for the closing zero: the call must return FALSE
        // and not touch the array.
        TCHAR untouched[2] = {u'u', 0};
        EXPECT_FALSE(e->GetErrorMessage(untouched, 0));
        EXPECT_EQ(untouched[0], u'u');
        // Released through Delete, as MFC requires, and only after the last use of the pointer.
        e->Delete();
    }
}

} // namespace
