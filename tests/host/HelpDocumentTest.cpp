// The help document's name, asked of the module file itself: copies of Tessaline.uorx under the
// host's three module extensions, loaded as the host loads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <afx.h>
#include <winfile.h>

#include "tests/host/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using HelpPathFn = CString (*)();

TEST(HelpDocument, ModuleExtensionBecomesPdf) {
    const fs::path dir = fs::canonical(host_test::FreshTestFolder("help_document"));
    struct Case {
        fs::path module;
        fs::path document;
    };
    const Case cases[] = {
        {"Tessaline.uorx", "Tessaline.pdf"},
        {"Tessaline.orx", "Tessaline.pdf"},
        // ".orx64" is replaced before ".orx", which would leave "64" behind.
        {"Tessaline.orx64", "Tessaline.pdf"},
        // Every occurrence in the path, folders included.
        {"v2.orx/Tessaline.uorx", "v2.pdf/Tessaline.pdf"},
        // The replacements match case.
        {"Tessaline.UORX", "Tessaline.UORX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module.string());
        fs::create_directories((dir / c.module).parent_path());
        fs::copy_file(TESSALINE_MODULE_FILE, dir / c.module);
        HMODULE module = LoadLibrary(WindowsPathFromPosix((dir / c.module).string()).c_str());
        ASSERT_NE(module, nullptr) << GetLastLoadError();
        // CString GetHelpDocumentPath(), by its C++ symbol.
        auto help =
            reinterpret_cast<HelpPathFn>(GetProcAddress(module, "_Z19GetHelpDocumentPathv"));
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(Utf8FromCString(help()),
                  Utf8FromWide(WindowsPathFromPosix((dir / c.document).string())));
        EXPECT_TRUE(FreeLibrary(module));
    }
    fs::remove_all(dir);
}

} // namespace
