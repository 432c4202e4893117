// The module's exports, called directly.
#include <gtest/gtest.h>

#include "core/Exports.h"
#include "core/ModuleEntry.h"
#include "core/OrlenthExtension.h"
#include "model/ModuleInstance.h"

namespace {

TEST(Exports, ToolbarTextFollowsTheCopyRule) {
    struct Case {
        UINT maxLength;
        std::u16string written;
        int result;
    };
    const Case cases[] = {
        {4, u"Tes", 4},        // truncated: the result equals maxLength
        {9, u"Tessalin", 9},   // the text is as long as maxLength: no room for all of it
        {10, u"Tessaline", 9}, // fits
        {100, u"Tessaline", 9}, {1, u"", 1},
    };
    for (auto fn : {&GetToolbarText, &GetDescription}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.maxLength);
            WCHAR buffer[128];
            std::fill(std::begin(buffer), std::end(buffer), u'#');
            EXPECT_EQ(fn(buffer, c.maxLength), c.result);
            EXPECT_EQ(std::u16string(buffer), c.written);
            EXPECT_EQ(buffer[c.written.size() + 1], u'#'); // nothing written past the zero
        }
    }
    WCHAR untouched[2] = {u'#', u'#'};
    EXPECT_EQ(GetToolbarText(untouched, 0), 0);
    EXPECT_EQ(untouched[0], u'#');
}

TEST(Exports, CreateAndDeleteObjects) {
    auto* object = static_cast<COrlenthExtension*>(CreateExtensionObject());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->m_items.GetSize(), 6);
    DeleteExtensionObject(object);
    DeleteExtensionObject(nullptr); // ignored
}

TEST(ModuleEntry, HelpDocumentReplacesTheModuleExtension) {
    // Linked into this test program, the module's path is the program's own.
    CString path = GetHelpDocumentPath();
    EXPECT_EQ(path.Find(u"core_test"), path.GetLength() - 9) << Utf8FromCString(path);
    EXPECT_EQ(path.Left(2), CString(u"C:"));
}

TEST(ModuleEntry, AttachAndDetach) {
    HINSTANCE self = GetModuleHandle(nullptr);
    EXPECT_TRUE(DllMain(self, DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(TessalineInstance(), self);
    EXPECT_TRUE(DllMain(self, DLL_THREAD_ATTACH, nullptr));
    EXPECT_TRUE(DllMain(self, DLL_PROCESS_DETACH, nullptr));
    HMODULE image = nullptr;
    GetModuleHandleEx(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&DllMain),
                      &image);
    EXPECT_EQ(TessalineInstance(), image);
}

} // namespace
