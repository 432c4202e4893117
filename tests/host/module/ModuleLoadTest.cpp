// What loading the module file does by itself, before any object exists: it registers the
// clipboard format of whole menus.
#include <gtest/gtest.h>

#include <cstdlib>

#include <afx.h>

namespace {

TEST(ModuleLoad, RegistersTheMenuClipboardFormat) {
    // A fresh process of its own, so that nothing in it has registered the format before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto load = [] {
        const UINT before = RegisterClipboardFormat(u"module load test: before");
        HMODULE module = LoadLibrary(CStringFromUtf8(TESSALINE_MODULE_FILE));
        if (module == nullptr) {
            std::exit(2);
        }
        const UINT after = RegisterClipboardFormat(u"module load test: after");
        const UINT menu = RegisterClipboardFormat(u"ORL_MENU_DATA");
        FreeLibrary(module);
        std::exit(menu == before + 1 && after == before + 2 ? 0 : 1);
    };
    EXPECT_EXIT(load(), testing::ExitedWithCode(0), "");
}

} // namespace
