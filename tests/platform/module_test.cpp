// Module services and the small kernel32 helpers: lstrcpyn, lstrcmp, _wtoi, MulDiv, compiled-in
// resources, module names, LoadLibrary, and run-time class information.
#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>

#include "afx.h"
#include "embedres.h"
#include "test_support.h"

namespace {

using platform_test::CStr;
using test_support::TempFolder;

// Reduces a comparison result to -1, 0 or 1, because only the sign of what lstrcmpW and lstrcmpiW
// return is checked; the size of a non-zero result is left open.
int Sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// The third argument counts the terminating zero. With "hello" and a maximum of 5, four characters
// and the zero are written, giving "hell"; a maximum of 6 is the smallest that keeps the whole
// word, and 1 leaves room for the zero alone.
TEST(KernelTest, LstrcpynTruncatesAndTerminates) {
    struct Case {
        const char16_t* source;
        int max;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"hello", 10, u"hello"}, {u"hello", 6, u"hello"}, {u"hello", 5, u"hell"},
        {u"hello", 3, u"he"},     {u"hello", 1, u""},      {u"", 5, u""},
    };
    for (const Case& c : cases) {
        TCHAR buf[16];
        // The filler makes stray writes visible: the unit at index c.max is the first one outside
        // the allowed range and must still be '#' after the call. The largest maximum is 10, so
        // that index stays inside the 16 units.
        std::fill(std::begin(buf), std::end(buf), u'#');
        EXPECT_EQ(lstrcpyn(buf, c.source, c.max), buf);
        EXPECT_EQ(CString(buf), CString(c.expected))
            << "lstrcpyn(\"" << Utf8FromWide(c.source) << "\", " << c.max << ")";
        EXPECT_EQ(buf[c.max], u'#') << "nothing written past iMaxLength " << c.max;
    }
    // Terminated by hand, because with a maximum of 0 the call does not write even a zero and the
    // buffer is read as a string afterwards.
    TCHAR untouched[4] = {u'#', u'#', u'#', 0};
    lstrcpyn(untouched, u"abc", 0);
    EXPECT_EQ(CString(untouched), CString(u"###")) << "iMaxLength 0 writes nothing";
}

// Each pair carries two expected signs, with case and without. "ABC" against "abc" gives -1 with
// case, since 'A' (0x41) sorts below 'a' (0x61), and 0 without. A text that is a prefix of the
// other sorts first.
TEST(KernelTest, LstrcmpSigns) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int cmp;
        int cmpi;
    };
    const Case cases[] = {
        {u"abc", u"abc", 0, 0},  {u"abc", u"abd", -1, -1},
        {u"abd", u"abc", 1, 1},  {u"ab", u"abc", -1, -1},
        {u"", u"", 0, 0},        {u"", u"a", -1, -1},
        {u"ABC", u"abc", -1, 0}, {u"Index.HTML", u"index.html", -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(lstrcmpW(c.a, c.b)), c.cmp)
            << "lstrcmpW(\"" << Utf8FromWide(c.a) << "\", \"" << Utf8FromWide(c.b) << "\")";
        EXPECT_EQ(Sign(lstrcmpiW(c.a, c.b)), c.cmpi)
            << "lstrcmpiW(\"" << Utf8FromWide(c.a) << "\", \"" << Utf8FromWide(c.b) << "\")";
    }
}

// Leading white space is skipped, then one sign may follow, then digits are read up to the first
// other character. A sign must be directly followed by a digit, so "+-1" and "- 1" give 0, and
// "0x1A" gives the 0 before the 'x'. Values outside int stop at INT_MAX or INT_MIN instead of
// wrapping.
TEST(KernelTest, Wtoi) {
    struct Case {
        const char16_t* text;
        int expected;
    };
    const Case cases[] = {
        {u"42", 42},
        {u"  42", 42},
        {u"\t\n\v\f\r 7", 7},
        {u"-13", -13},
        {u"+5", 5},
        {u"007", 7},
        {u"14|3", 14}, // stops at the first non-digit
        {u"12abc", 12},
        {u"abc", 0},
        {u"", 0},
        {u"-", 0},
        {u"+-1", 0},
        {u"- 1", 0},
        {u"0x1A", 0},
        {u"2147483647", INT_MAX},
        {u"-2147483648", INT_MIN},
        {u"2147483648", INT_MAX}, // overflow saturates
        {u"-2147483649", INT_MIN},
        {u"99999999999999999999", INT_MAX},
        {u"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(_wtoi(c.text), c.expected) << "_wtoi(\"" << Utf8FromWide(c.text) << "\")";
    }
}

// An exact half moves away from zero according to the sign of the quotient: 5 * 1 / -2 is -2.5 and
// gives -3, while -5 * 1 / -2 gives 3. The value -1 also reports failure, yet it is the proper
// result of -1 * 1 / 2 too, so a caller cannot tell the two apart by the return value.
TEST(KernelTest, MulDivRoundsHalfAwayFromZero) {
    struct Case {
        int number;
        int numerator;
        int denominator;
        int expected;
    };
    const Case cases[] = {
        {-16, 96, 120, -13}, // -12.8
        {16, 96, 120, 13},
        {9, 96, 72, 12},
        {10, 96, 72, 13}, // 13.33
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {3, 1, 2, 2},
        {-3, 1, 2, -2},
        {5, 1, -2, -3},
        {-5, 1, -2, 3},
        {-1, -1, 2, 1},
        {1, 1, 3, 0},
        {2, 1, 3, 1},
        {10, 0, 5, 0},
        {7, 1, 1, 7},
        {1, 1, 0, -1},            // division by zero
        {INT_MAX, 2, 2, INT_MAX}, // the product is taken in 64 bits
        {INT_MAX, 2, 1, -1},      // a result beyond int
        {INT_MIN, 1, 1, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << "MulDiv(" << c.number << ", " << c.numerator << ", " << c.denominator << ")";
    }
}

// Resources compiled into this program.
const BYTE kScript[] = {'v', 'a', 'r', ' ', 'x', ';'};
// The lookups compare addresses and sizes and do not parse the contents, so these bytes need not
// form a complete bitmap.
const BYTE kBitmap[] = {'B', 'M', 0, 1};
// The entries cover a named type with a named resource, an integer type with an integer id, and an
// integer type with a name. The last one reuses kScript with a size of 2, which shows that the
// reported size comes from the entry and not from the array.
const AFX_RESOURCE kResources[] = {
    {u"JS", u"COLLAPSE.JS", kScript, sizeof kScript},
    {RT_BITMAP, MAKEINTRESOURCE(101), kBitmap, sizeof kBitmap},
    {RT_DIALOG, u"IDD_GENERAL", kScript, 2},
};
// No test mentions kTable; its entries become findable through its construction alone. It
// therefore has to exist before the tests run, and the element count must be that of kResources.
const AFX_RESOURCE_TABLE kTable(kResources, sizeof kResources / sizeof kResources[0]);

// FindResource takes the name before the type, while the table entries above hold the type first.
// An integer id may also be written as text with a leading '#', so "#101" finds id 101, but plain
// "101" is an ordinary name and finds nothing.
TEST(ResourceTest, FindResourceByNameAndId) {
    struct Case {
        const char* what;
        LPCTSTR name;
        LPCTSTR type;
        const BYTE* data;
        DWORD size;
    };
    const Case cases[] = {
        {"name and type as given", u"COLLAPSE.JS", u"JS", kScript, sizeof kScript},
        {"names ignore case", u"collapse.js", u"js", kScript, sizeof kScript},
        {"integer id", MAKEINTRESOURCE(101), RT_BITMAP, kBitmap, sizeof kBitmap},
        {"integer id written as #101", u"#101", RT_BITMAP, kBitmap, sizeof kBitmap},
        {"dialog by name", u"idd_general", RT_DIALOG, kScript, 2},
        {"unknown name", u"DROPDOWN.JS", u"JS", nullptr, 0},
        {"unknown id", MAKEINTRESOURCE(102), RT_BITMAP, nullptr, 0},
        {"right name, wrong type", u"COLLAPSE.JS", RT_RCDATA, nullptr, 0},
        {"id under a name type", MAKEINTRESOURCE(101), u"JS", nullptr, 0},
        {"a name is not an id", u"101", RT_BITMAP, nullptr, 0},
    };
    // A null module stands for the program itself, so both handles must give the same answers for
    // the whole table.
    for (HMODULE module : {GetModuleHandle(nullptr), static_cast<HMODULE>(nullptr)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (module ? "" : ", null module"));
            HRSRC found = FindResource(module, c.name, c.type);
            if (c.data == nullptr) {
                EXPECT_EQ(found, nullptr);
                continue;
            }
            // Reports and moves on instead of asserting, so the remaining cases still run and a
            // null handle does not reach LoadResource.
            if (found == nullptr) {
                ADD_FAILURE() << "not found";
                continue;
            }
            HGLOBAL loaded = LoadResource(module, found);
            // Compares addresses, not contents: the locked resource has to be the compiled-in
            // array itself and not a copy.
            EXPECT_EQ(LockResource(loaded), c.data);
            EXPECT_EQ(SizeofResource(module, found), c.size);
        }
    }
    EXPECT_EQ(AfxFindResourceHandle(u"COLLAPSE.JS", u"JS"), GetModuleHandle(nullptr));
}

TEST(ModuleTest, GetModuleFileNameOfTheProgram) {
    char exe[4096];
    // readlink adds no terminating zero and returns the number of bytes it stored, so the string
    // below is built from n and not from a terminator.
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    const std::string self(exe, static_cast<size_t>(n));
    // The drive root is shared by the whole process. The checks between here and the restoring
    // call at the end are all EXPECTs, which do not leave the function when they fail; an ASSERT
    // added there could skip the restore.
    const std::string saved = GetDriveRoot();
    SetDriveRoot("/");
    for (HMODULE module : {static_cast<HMODULE>(nullptr), GetModuleHandle(nullptr)}) {
        TCHAR name[MAX_PATH * 4];
        DWORD length = GetModuleFileName(module, name, MAX_PATH * 4);
        CString got(name);
        EXPECT_EQ(length, static_cast<DWORD>(got.GetLength()));
        EXPECT_EQ(got.Left(3), CString(u"C:\\")) << Utf8FromCString(got);
        EXPECT_EQ(got.Find(u'/'), -1) << Utf8FromCString(got);
        EXPECT_EQ(PosixPathFromWindows(got), self);
    }
    TCHAR full[MAX_PATH * 4];
    const DWORD length = GetModuleFileName(nullptr, full, MAX_PATH * 4);
    struct Case {
        DWORD size;
        DWORD result;
        DWORD error;
    };
    // The size includes the zero, so a buffer of exactly length units is still one short. If the
    // name has 40 characters, size 40 returns 40 but stores 39 with error 122, and size 41 returns
    // 40 with the error left at 0. The return value is the same, so the last error has to tell
    // them apart.
    const Case cases[] = {
        {5, 5, 122}, // ERROR_INSUFFICIENT_BUFFER: cut to size - 1 characters and a zero
        {length, length, 122},
        {length + 1, length, 0},
    };
    for (const Case& c : cases) {
        TCHAR buf[MAX_PATH * 4];
        SetLastError(0);
        EXPECT_EQ(GetModuleFileName(nullptr, buf, c.size), c.result) << "size " << c.size;
        EXPECT_EQ(GetLastError(), c.error) << "size " << c.size;
        // Size 5 keeps 4 characters; size length + 1 keeps the full name.
        const DWORD kept = std::min(c.size - 1, length);
        EXPECT_EQ(std::u16string(buf), std::u16string(full, kept)) << "size " << c.size;
    }
    SetDriveRoot(saved);
}

TEST(ModuleTest, ModuleHandleOfTheLibrary) {
    // The address of a function defined in the library identifies the library's module, which must
    // differ from that of the program.
    HMODULE platform = platform_test::ModuleOf(reinterpret_cast<const void*>(&MulDiv));
    ASSERT_NE(platform, nullptr);
    EXPECT_NE(platform, GetModuleHandle(nullptr));
    TCHAR name[MAX_PATH * 4];
    ASSERT_GT(GetModuleFileName(platform, name, MAX_PATH * 4), 0u);
    // 14 is the length of "libplatform.so"; the folder in front depends on where the library was
    // built and is not compared.
    EXPECT_EQ(CString(name).Right(14), CString(u"libplatform.so")) << Utf8FromCString(name);
}

TEST(ModuleTest, GetModuleFileNameOfAnUnknownHandleFails) {
    // Starts with a character other than zero, so the check of name[0] shows that the failing call
    // stored an empty string.
    TCHAR name[16] = {u'?'};
    SetLastError(0);
    EXPECT_EQ(GetModuleFileName(reinterpret_cast<HMODULE>(static_cast<UINT_PTR>(0x10)), name, 16),
              0u);
    EXPECT_EQ(name[0], 0);
    EXPECT_EQ(GetLastError(), 126u); // ERROR_MOD_NOT_FOUND
}

// Loading a module that is already in the process gives the handle it already has.
TEST(ModuleTest, LoadLibraryOfALoadedModule) {
    HMODULE platform = platform_test::ModuleOf(reinterpret_cast<const void*>(&MulDiv));
    TCHAR name[MAX_PATH * 4];
    ASSERT_GT(GetModuleFileName(platform, name, MAX_PATH * 4), 0u);
    // The full name comes from the module itself, so the test does not depend on the build folder.
    HMODULE loaded = LoadLibrary(name);
    ASSERT_NE(loaded, nullptr) << GetLastLoadError();
    EXPECT_EQ(loaded, platform);
    EXPECT_EQ(GetModuleHandle(u"libplatform.so"), loaded) << "found by its file name";
    EXPECT_EQ(GetModuleHandle(name), loaded) << "found by its full name";
    // The export is looked up by its mangled C++ name, in which 6 is the length of "MulDiv" and
    // iii stands for three int parameters. Changing the signature of MulDiv changes this string.
    EXPECT_EQ(GetProcAddress(loaded, "_Z6MulDiviii"), reinterpret_cast<FARPROC>(&MulDiv));
    EXPECT_EQ(GetProcAddress(loaded, "NoSuchExport"), nullptr);
    // Lookup by file name ends with the FreeLibrary that matches the LoadLibrary above, although
    // the program goes on using the library.
    EXPECT_TRUE(FreeLibrary(loaded));
    EXPECT_EQ(GetModuleHandle(u"libplatform.so"), nullptr) << "no longer loaded by LoadLibrary";
}

TEST(ModuleTest, ShellExecuteRefusesWithoutStartingAnything) {
    TempFolder dir;
    // The file exists, so the case with the unknown verb can fail on the verb alone.
    platform_test::WriteAll(dir / "help.pdf", "%PDF");
    struct Case {
        const char* what;
        LPCTSTR verb;
        CString file;
    };
    const Case cases[] = {
        {"missing file", u"open", CStr(WindowsPathFromPosix(dir / "missing.pdf"))},
        {"unknown verb", u"frobnicate", CStr(WindowsPathFromPosix(dir / "help.pdf"))},
        {"no file", u"open", CString()},
    };
    for (const Case& c : cases) {
        // ShellExecute reports success with a value above 32, so anything up to 32 is a refusal.
        // An empty file name is handed over as a null pointer.
        auto result = reinterpret_cast<UINT_PTR>(
            ShellExecute(nullptr, c.verb, c.file.IsEmpty() ? nullptr : static_cast<LPCTSTR>(c.file),
                         nullptr, nullptr, SW_SHOWNORMAL));
        EXPECT_LE(result, 32u) << c.what;
    }
}

TEST(ModuleTest, LoadLibraryOfAMissingFileFails) {
    EXPECT_EQ(LoadLibrary(u"C:\\no\\such\\module.uorx"), nullptr);
    EXPECT_FALSE(GetLastLoadError().empty());
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(static_cast<UINT_PTR>(0x1234))));
}

// Run-time class information.

class CTestShape : public CObject {
    DECLARE_SERIAL(CTestShape)
};
// The 3 is the schema number, read back as m_wSchema in the last test. The SERIAL macros also make
// the class creatable through its CRuntimeClass.
IMPLEMENT_SERIAL(CTestShape, CObject, 3)

class CTestCircle : public CTestShape {
    DECLARE_DYNAMIC(CTestCircle)
};
// The second argument names the base class, the link IsKindOf follows from circle to shape and on
// to CObject. The DYNAMIC macros give no creation by class, hence the null CreateObject result
// below.
IMPLEMENT_DYNAMIC(CTestCircle, CTestShape)

TEST(RuntimeClassTest, FromNameFindsRegisteredClasses) {
    struct Case {
        const char* name;
        CRuntimeClass* expected;
    };
    // Names match with their exact case, so "ctestshape" finds nothing, and an unknown or empty
    // name gives null.
    const Case cases[] = {
        {"CTestShape", RUNTIME_CLASS(CTestShape)},
        {"CTestCircle", RUNTIME_CLASS(CTestCircle)},
        {"CStringArray", RUNTIME_CLASS(CStringArray)}, // the layer's own classes
        {"CMapStringToString", RUNTIME_CLASS(CMapStringToString)},
        {"ctestshape", nullptr},
        {"CNoSuchClass", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CRuntimeClass::FromName(c.name), c.expected) << c.name;
    }
}

TEST(RuntimeClassTest, IsKindOfAndCreateObject) {
    CObject* created = RUNTIME_CLASS(CTestShape)->CreateObject();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetRuntimeClass(), RUNTIME_CLASS(CTestShape));
    EXPECT_TRUE(created->IsSerializable());
    EXPECT_EQ(RUNTIME_CLASS(CTestShape)->m_wSchema, 3u);
    EXPECT_STREQ(RUNTIME_CLASS(CTestShape)->m_lpszClassName, "CTestShape");
    // CreateObject hands over a heap object that the caller has to delete.
    delete created;
    EXPECT_EQ(RUNTIME_CLASS(CTestCircle)->CreateObject(), nullptr) << "a dynamic-only class";

    CTestCircle circle;
    CTestShape shape;
    struct Case {
        const char* what;
        // Held by reference so the object keeps its real class; a CObject held by value would lose
        // the derived part that IsKindOf reports on.
        const CObject& object;
        CRuntimeClass* cls;
        BOOL expected;
    };
    const Case cases[] = {
        {"circle is a circle", circle, RUNTIME_CLASS(CTestCircle), TRUE},
        {"circle is a shape", circle, RUNTIME_CLASS(CTestShape), TRUE},
        {"circle is a CObject", circle, RUNTIME_CLASS(CObject), TRUE},
        {"shape is not a circle", shape, RUNTIME_CLASS(CTestCircle), FALSE},
        {"shape is not a string array", shape, RUNTIME_CLASS(CStringArray), FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.object.IsKindOf(c.cls), c.expected) << c.what;
    }
    // Being serializable is not inherited: the base class has a schema, but the circle's own class
    // information is what counts.
    EXPECT_FALSE(circle.IsSerializable());
}

} // namespace
