// The help document's name, as the module's code works it out from the file it runs from: copies
// of a program linking that code (HelpDocumentProbe.cpp) under the host's three module
// extensions, each asked in a process of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <afx.h>
#include <winfile.h>

#include "tests/host/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(HelpDocument, ModuleExtensionBecomesPdf) {
    const test_support::TempFolder folder("help_document");
    ASSERT_FALSE(folder.Path().empty()) << "no temporary folder";
    const fs::path dir = fs::canonical(folder.Path());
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
        fs::copy_file(HELP_DOCUMENT_PROBE, dir / c.module);
        const host_test::ProgramRun run = host_test::RunProgram((dir / c.module).string(), {}, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, Utf8FromWide(WindowsPathFromPosix((dir / c.document).string())));
    }
}

} // namespace
