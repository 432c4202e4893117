// CWinApp's profile over the registry, and the application object that a loaded library sees:
// the program's own, as MFC's shared framework state gives it to an extension module.
#include "tests/support/win32ui/WineGTest.h"

#include <afxwin.h>
#include <winfile.h>

#include <cstring>
#include <string>

#include "tools/windriver/WineDesktop.h"

namespace {

constexpr const char16_t* kRegistryKey = u"Tessaline Tests";
constexpr const char16_t* kAppName = u"Profile tests";
// Made up of kRegistryKey, kAppName and the section the tests write to. It has to change with
// them, as does the tree that ClearProfile deletes.
constexpr const char16_t* kSectionPath = u"Software\\Tessaline Tests\\Profile tests\\Section";

// An application whose profile is ready once it is constructed. While it lives it is also the one
// AfxGetApp answers, so the tests keep one at a time.
class CProfileTestApp : public CWinApp {
public:
    explicit CProfileTestApp(LPCTSTR lpszName = kAppName) : CWinApp(lpszName) {
        SetRegistryKey(kRegistryKey);
    }
};

// Reads the registry directly and not through CWinApp, so that a write is checked without relying
// on the framework's own reading. An entry that is absent, not a string or too long for the buffer
// gives "<missing>".
CString StoredString(LPCTSTR lpszEntry) {
    char16_t szValue[256] = {};
    // The registry counts in bytes, not characters: 512 for this buffer.
    DWORD cbValue = sizeof(szValue);
    if (::RegGetValueW(HKEY_CURRENT_USER, kSectionPath, lpszEntry, RRF_RT_REG_SZ, nullptr, szValue,
                       &cbValue) != ERROR_SUCCESS) {
        return u"<missing>";
    }
    return szValue;
}

// Run at the start as well as the end of a test, because a test that stopped early may have left
// values behind. The result is ignored, as the tree may not exist.
void ClearProfile() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, u"Software\\Tessaline Tests");
}

TEST(CWinAppProfile, RegistryKeyNamesTheAreaAndTheApplicationTheProfile) {
    CWinApp plain(kAppName);
    // Naming the application is not enough; both names stay null until SetRegistryKey sets them
    // together.
    EXPECT_EQ(plain.m_pszRegistryKey, nullptr);
    EXPECT_EQ(plain.m_pszProfileName, nullptr);
    plain.SetRegistryKey(kRegistryKey);
    EXPECT_EQ(CString(plain.m_pszRegistryKey), CString(kRegistryKey));
    EXPECT_EQ(CString(plain.m_pszProfileName), CString(kAppName));
    EXPECT_EQ(AfxGetApp(), &plain);
}

TEST(CWinAppProfile, NamelessApplicationTakesTheProgramsTitle) {
    CWinApp nameless;
    nameless.SetRegistryKey(kRegistryKey);
    // The expected text is the test program's own title and must change if that does.
    EXPECT_EQ(CString(nameless.m_pszProfileName), CString(u"mfc_app_test"));
}

TEST(CWinAppProfile, ValuesLandUnderKeyProfileAndSection) {
    ClearProfile();
    CProfileTestApp app;
    EXPECT_TRUE(app.WriteProfileString(u"Section", u"Text", u"News"));
    EXPECT_TRUE(app.WriteProfileInt(u"Section", u"Number", -5));
    EXPECT_EQ(StoredString(u"Text"), CString(u"News"));
    DWORD dwNumber = 0;
    DWORD cbNumber = sizeof(dwNumber);
    ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, kSectionPath, u"Number", RRF_RT_REG_DWORD, nullptr,
                             &dwNumber, &cbNumber),
              ERROR_SUCCESS);
    // The registry stores the number unsigned, -5 as 4294967291. GetProfileInt answers an unsigned
    // value too, and the cast below brings the sign back.
    EXPECT_EQ(dwNumber, static_cast<DWORD>(-5));

    EXPECT_EQ(app.GetProfileString(u"Section", u"Text"), CString(u"News"));
    EXPECT_EQ(static_cast<int>(app.GetProfileInt(u"Section", u"Number", 0)), -5);
    EXPECT_TRUE(app.WriteProfileString(u"Section", u"Text", u"Sports"));
    EXPECT_EQ(app.GetProfileString(u"Section", u"Text"), CString(u"Sports"));
    ClearProfile();
}

// What comes back when the entry is missing or of the other kind: the default.
TEST(CWinAppProfile, MissingOrOtherKindGivesTheDefault) {
    ClearProfile();
    CProfileTestApp app;
    app.WriteProfileString(u"Section", u"Text", u"12");
    app.WriteProfileInt(u"Section", u"Number", 7);
    struct Case {
        const char16_t* section;
        const char16_t* entry;
        const char16_t* stringDefault;
        const char16_t* stringResult;
        int intResult;
    };
    // Nothing is converted between the kinds: Number holds 7 but read as a string gives the
    // fallback, and the text "12" read as a number gives 99 and not 12. A null string default
    // comes back as an empty string.
    for (Case c : {Case{u"Section", u"Missing", u"fallback", u"fallback", 99},
                   Case{u"Section", u"Missing", nullptr, u"", 99},
                   Case{u"Section", u"Number", u"fallback", u"fallback", 7},
                   Case{u"Section", u"Text", u"fallback", u"12", 99},
                   Case{u"Other", u"Text", u"fallback", u"fallback", 99}}) {
        std::string where = Utf8FromCString(CString(c.section) + u"/" + c.entry);
        EXPECT_EQ(app.GetProfileString(c.section, c.entry, c.stringDefault),
                  CString(c.stringResult))
            << where;
        EXPECT_EQ(static_cast<int>(app.GetProfileInt(c.section, c.entry, 99)), c.intResult)
            << where;
    }
    ClearProfile();
}

TEST(CWinAppProfile, LongValuesReadWhole) {
    ClearProfile();
    CProfileTestApp app;
    CString strLong;
    // 1000 times five characters makes 5000, far beyond StoredString's buffer, so this value is
    // read back through the application.
    for (int i = 0; i < 1000; ++i) {
        strLong += u"page-";
    }
    ASSERT_TRUE(app.WriteProfileString(u"Section", u"Long", strLong));
    EXPECT_EQ(app.GetProfileString(u"Section", u"Long"), strLong);
    ClearProfile();
}

TEST(CWinAppProfile, NullValueDeletesTheEntryAndNullEntryTheSection) {
    ClearProfile();
    CProfileTestApp app;
    app.WriteProfileString(u"Section", u"Text", u"News");
    app.WriteProfileString(u"Section", u"Kept", u"Home");
    EXPECT_TRUE(app.WriteProfileString(u"Section", u"Text", nullptr));
    EXPECT_EQ(StoredString(u"Text"), CString(u"<missing>"));
    EXPECT_EQ(StoredString(u"Kept"), CString(u"Home"));
    // The section still holds Kept at this point, so the call has to remove a key that is not
    // empty. Opening the key shows that the section itself has gone, not just its entries.
    EXPECT_TRUE(app.WriteProfileString(u"Section", nullptr, nullptr));
    HKEY hKey = nullptr;
    EXPECT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, kSectionPath, 0, KEY_READ, &hKey),
              ERROR_FILE_NOT_FOUND);
    ClearProfile();
}

TEST(CWinAppProfile, WithoutRegistryKeyNothingIsStored) {
    CWinApp app(kAppName);
    EXPECT_EQ(app.GetAppRegistryKey(), nullptr);
    // Without a registry key the write reports failure, and the reads below answer their defaults.
    EXPECT_FALSE(app.WriteProfileString(u"Section", u"Text", u"News"));
    EXPECT_EQ(app.GetProfileString(u"Section", u"Text", u"fallback"), CString(u"fallback"));
    EXPECT_EQ(app.GetProfileInt(u"Section", u"Number", 3), 3u);
}

// Keeps the library loaded for its own lifetime. Functions taken from it with Get must not be
// called after that.
struct LoadedModule {
    HMODULE hModule = nullptr;
    LoadedModule() {
        // The path is a POSIX one, while LoadLibraryW wants the Windows form. A failed load leaves
        // the handle null, which the test checks before it calls Get.
        hModule = ::LoadLibraryW(CString(WindowsPathFromPosix(APP_MODULE_PATH).c_str()));
    }
    ~LoadedModule() {
        if (hModule != nullptr) {
            ::FreeLibrary(hModule);
        }
    }
    template <class Fn> Fn Get(const char* name) const {
        // The step through void* avoids compiler warnings about casting between unrelated function
        // types. A name that is not exported gives null.
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(hModule, name)));
    }
};

TEST(CWinAppProfile, LoadedLibrarySeesTheProgramsApplicationAndProfile) {
    ClearProfile();
    // Loaded before any application exists, so the library cannot have picked one up while
    // loading; it has to look at the time of each call.
    LoadedModule module;
    ASSERT_NE(module.hModule, nullptr);
    auto pfnModuleApp = module.Get<CWinApp*(WINAPI*)()>("ModuleApp");
    auto pfnWrites = module.Get<BOOL(WINAPI*)(LPCTSTR, LPCTSTR, LPCTSTR)>("ModuleWritesProfile");
    ASSERT_NE(pfnModuleApp, nullptr);
    ASSERT_NE(pfnWrites, nullptr);
    EXPECT_EQ(pfnModuleApp(), nullptr) << "no application yet";
    {
        // The inner block ends the application's life before the last check, while the library is
        // still loaded.
        CProfileTestApp app;
        CWinApp* pSeen = pfnModuleApp();
        // Stops the test here on a mismatch, because the next lines read through the pointer.
        ASSERT_EQ(pSeen, &app);
        EXPECT_EQ(CString(pSeen->m_pszRegistryKey), CString(kRegistryKey));
        EXPECT_EQ(CString(pSeen->m_pszProfileName), CString(kAppName));
        EXPECT_TRUE(pfnWrites(u"Section", u"FromModule", u"Contact"));
        // Written by the library and read by the program, so both use the same profile.
        EXPECT_EQ(app.GetProfileString(u"Section", u"FromModule"), CString(u"Contact"));
    }
    EXPECT_EQ(pfnModuleApp(), nullptr) << "the application has gone";
    ClearProfile();
}

// The host program shares its application object the same way with the module it loads.
TEST(CWinAppProfile, HostProgramExportsItsApplicationObject) {
    // The program is mapped without its imports being loaded or its start code run. That is enough
    // to look up an export, but nothing in it may be called.
    HMODULE hHost = ::LoadLibraryExW(CString(WindowsPathFromPosix(HOST_PROGRAM_PATH).c_str()),
                                     nullptr, DONT_RESOLVE_DLL_REFERENCES);
    ASSERT_NE(hHost, nullptr);
    EXPECT_NE(::GetProcAddress(hHost, "MfcProgramApp"), nullptr);
    ::FreeLibrary(hHost);
}

TEST(CWinAppProfile, NextProcessReadsWhatThisOneWrote) {
    ClearProfile();
    // The tick count makes the value differ from run to run, so one left over from an earlier run
    // is unlikely to match.
    std::string value = "News " + std::to_string(::GetTickCount());
    {
        CProfileTestApp app;
        ASSERT_TRUE(app.WriteProfileString(u"Section", u"LastExpanded", CStringFromUtf8(value)));
    }
    // The application above is gone by now, so the new process can get the value only from what
    // was stored.
    EXPECT_EQ(windriver::RunSelfAgain({"--expect-profile", "Section", "LastExpanded", value}), 0);
    // A wrong value must be noticed as well; otherwise a second process that never compared
    // anything would pass the line above.
    EXPECT_EQ(windriver::RunSelfAgain({"--expect-profile", "Section", "LastExpanded", value + "x"}),
              3);
    ClearProfile();
}

// The second process of NextProcessReadsWhatThisOneWrote: 0 when the entry holds the value.
int ExpectProfile(const char* section, const char* entry, const char* value) {
    CProfileTestApp app;
    CString strFound = app.GetProfileString(CStringFromUtf8(section), CStringFromUtf8(entry));
    // 3 differs from the 1 that a failed GoogleTest run returns, so the first process can tell a
    // mismatch from failing tests.
    return strFound == CStringFromUtf8(value) ? 0 : 3;
}

} // namespace

int main(int argc, char** argv) {
    // Handled before GoogleTest starts, so the second process only compares the value and runs no
    // tests, which would otherwise start further processes. The five arguments are the program,
    // the flag, section, entry and value.
    if (argc == 5 && std::strcmp(argv[1], "--expect-profile") == 0) {
        return ExpectProfile(argv[2], argv[3], argv[4]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
