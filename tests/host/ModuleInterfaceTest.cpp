// The module as the host sees it: loaded from its file, reached through the exports and the
// host's own declaration of the operation table.
#include <gtest/gtest.h>

#include "host/ExtensionModule.h"
#include "host/MenuFile.h"

namespace {

// Loads the module once for the whole suite and reaches it in every test through that one
// host::ExtensionModule. Apart from the export check, each test makes its own object with Create,
// so what it sets goes to an object no other test holds. Calls then go through the operation
// table, and records through StoreObject and LoadObject. The object pointers are locals, so they
// are gone before the suite deletes the module they came from.
class ModuleInterface : public testing::Test {
protected:
    static void SetUpTestSuite() { module_ = new host::ExtensionModule(TESSALINE_MODULE_FILE); }
    static void TearDownTestSuite() {
        delete module_;
        module_ = nullptr;
    }
    static host::ExtensionModule* module_;
};
host::ExtensionModule* ModuleInterface::module_ = nullptr;

TEST_F(ModuleInterface, ExportsAnswer) {
    EXPECT_EQ(module_->ToolbarText(), "Tessaline");
    EXPECT_EQ(module_->Description(), "Tessaline");
    // The toolbar picture comes from the module's own resources and belongs to the caller.
    HBITMAP bitmap = module_->ToolbarBitmap();
    // A null handle ends the test here, before GetObject would query it; GetObject itself answers
    // 0 when it fails.
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObject(bitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
    EXPECT_TRUE(DeleteObject(bitmap));
}

// Each constant operation sits in its own slot: a wrong order would call a neighbour.
TEST_F(ModuleInterface, ConstantOperationsAnswerFromTheirSlots) {
    host::ObjectPtr object = module_->Create();
    EXPECT_EQ(object->GetVersion(), 10);
    EXPECT_EQ(object->UseDIV(), 1);
    EXPECT_EQ(object->IncludePngFix(), 0);
    EXPECT_EQ(object->GetAssetCount(), 0);
    EXPECT_EQ(object->GetDisplayMode(), 1);
    EXPECT_TRUE(object->GetTheme().IsEmpty());
    EXPECT_TRUE(object->GetBkColor().IsEmpty());
    EXPECT_TRUE(object->GetEndOfBodyHTML().IsEmpty());
    // Both start at 0, so the 10 read back below can only have come through the reference.
    int width = 0;
    int height = 0;
    object->GetMinimumSize(width, height);
    EXPECT_EQ(width, 10);
}

TEST_F(ModuleInterface, SetIdAndSerializeThroughTheTable) {
    host::ObjectPtr object = module_->Create();
    // 513 is 0x0201, so little-endian storage puts 0x01 at offset 4 and 0x02 at offset 5. The size
    // is asserted before those bytes are indexed.
    object->SetID(513);
    std::vector<uint8_t> bytes = host::StoreObject(*object);
    ASSERT_EQ(bytes.size(), 1728u);
    EXPECT_EQ(bytes[4], 0x01);
    EXPECT_EQ(bytes[5], 0x02);
    host::ObjectPtr other = module_->Create();
    host::LoadObject(*other, bytes);
    // The second object was never given the ID directly, so equal bytes mean that loading restored
    // it.
    EXPECT_EQ(host::StoreObject(*other), bytes);
}

TEST_F(ModuleInterface, DamagedRecordIsReportedNotThrownThrough) {
    host::ObjectPtr object = module_->Create();
    std::vector<uint8_t> bytes = host::StoreObject(*object);
    // Keeps only the first 100 bytes; the error has to name that length.
    bytes.resize(100);
    try {
        host::LoadObject(*object, bytes);
        FAIL() << "a short record loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("ends after 100 bytes"), std::string::npos)
            << e.what();
    }
}

} // namespace

namespace {

// Left returns the whole text when it is shorter than start, so a short or empty answer compares
// unequal.
bool StartsWith(const CString& text, LPCTSTR start) {
    return text.Left(lstrlenW(start)) == start;
}

// Every text-producing slot answers with its own text: a table out of order would hand one
// operation's answer to another.
TEST_F(ModuleInterface, EachGeneratorAnswersFromItsSlot) {
    host::ObjectPtr object = module_->Create();
    EXPECT_TRUE(StartsWith(object->GetHtml(nullptr), u"<div id=\"$ID$\" class=\"$ID$\""));
    EXPECT_TRUE(StartsWith(object->GetHeaderHtml(), u"<script type=\"text/javascript\""));
    EXPECT_TRUE(StartsWith(object->GetCSS(), u".$ID$ .hide \r\n"));
    EXPECT_TRUE(StartsWith(object->GetDocumentReadyScript(), u"   $(document).on('click'"));
    EXPECT_TRUE(StartsWith(object->GetBreakPointCSS(0, 0, -1, 0), u".$ID$ .nav, .$ID$ .navbar"));

    CStringArray resources;
    object->IncludeResource(resources);
    ASSERT_EQ(resources.GetSize(), 2);
    EXPECT_TRUE(resources[0] == u"jquery-1.11.1.min.js");
    CStringArray fonts;
    object->IncludeFonts(fonts);
    ASSERT_EQ(fonts.GetSize(), 1);
    EXPECT_TRUE(fonts[0] == u"Arial");

    EXPECT_EQ(object->GetURLCount(), 36);
    object->SetURL(2, u"history.html");
    EXPECT_TRUE(object->GetURL(2) == u"history.html");
    EXPECT_TRUE(object->GetURL(1).IsEmpty());

    CStringArray rules;
    // The extension stands before the bar and the folder after it: collapse.js ends in js, so its
    // address becomes scripts/collapse.js.
    rules.Add(u"js|scripts");
    object->SetPublishFolders(rules);
    EXPECT_NE(object->GetHeaderHtml().Find(u"src=\"scripts/collapse.js\""), -1);

    object->SetSiteStructure(u"<site><page name=\"a\"/></site>");
    object->LoadBreakpointData(768, 0);
    CString rule = object->GetBreakPointCSS(0, 0, 768, 0);
    EXPECT_NE(rule.Find(u"font-size: 13px;"), -1) << Utf8FromCString(rule);
}

} // namespace
