// The module as the host sees it: loaded from its file, reached through the exports and the
// operation table. Calls go through the tests' own copy of the table (OperationSlots.h), so a
// slot moved in the shared declaration is caught here.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/OrlenthExtension.h"
#include "host/menufile/MenuFile.h"
#include "host/module/ExtensionModule.h"
#include "tests/host/support/OperationSlots.h"

namespace {

using host_test::Slots;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGlobalsPadded = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kGlobalsPadded = true;
#else
constexpr bool kGlobalsPadded = false;
#endif
#else
constexpr bool kGlobalsPadded = false;
#endif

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
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObject(bitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
    EXPECT_TRUE(DeleteObject(bitmap));
}

std::string Demangled(const char* symbol) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(symbol, nullptr, nullptr, &status), &std::free);
    return status == 0 ? std::string(name.get()) : std::string(symbol);
}

struct ExportedSymbol {
    std::string name; // demangled
    uint64_t size = 0;
};

// The module file's exported symbols by their offset in the image. The compiler folds methods
// of identical code into one, so an offset can carry several names.
std::multimap<uint64_t, ExportedSymbol> ExportedSymbols(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string image{std::istreambuf_iterator<char>(in), {}};
    std::multimap<uint64_t, ExportedSymbol> symbols;
    if (image.size() < sizeof(Elf64_Ehdr)) {
        return symbols;
    }
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM) {
            continue;
        }
        const char* names = image.data() + sections[sections[i].sh_link].sh_offset;
        const auto* entries =
            reinterpret_cast<const Elf64_Sym*>(image.data() + sections[i].sh_offset);
        for (size_t k = 0; k < sections[i].sh_size / sizeof(Elf64_Sym); ++k) {
            if (entries[k].st_shndx != SHN_UNDEF) {
                symbols.emplace(
                    entries[k].st_value,
                    ExportedSymbol{Demangled(names + entries[k].st_name), entries[k].st_size});
            }
        }
    }
    return symbols;
}

// The object's virtual table, as an object the module's factory made holds it: it is the module's
// exported table of the class, with exactly 39 slots (the destructor takes the ABI's two entries),
// each holding the method of the name the tests' table gives.
TEST_F(ModuleInterface, VirtualTableHoldsTheOperationsInSlotOrder) {
    host::ObjectPtr object = module_->Create();
    void* const* entries = *reinterpret_cast<void* const* const*>(object.get());
    // Offset to top and type information come first.
    void* const* table = entries - 2;
    Dl_info info{};
    ASSERT_NE(dladdr(table, &info), 0);
    ASSERT_NE(info.dli_fname, nullptr);
    EXPECT_EQ(std::string(info.dli_fname).substr(std::string(info.dli_fname).rfind('/') + 1),
              "Tessaline.uorx");
    const auto base = reinterpret_cast<uintptr_t>(info.dli_fbase);
    const std::multimap<uint64_t, ExportedSymbol> symbols = ExportedSymbols(TESSALINE_MODULE_FILE);
    auto NamesAt = [&](const void* address) {
        std::vector<ExportedSymbol> found;
        auto [first, last] = symbols.equal_range(reinterpret_cast<uintptr_t>(address) - base);
        for (auto it = first; it != last; ++it) {
            found.push_back(it->second);
        }
        return found;
    };

    const std::vector<ExportedSymbol> vtable = NamesAt(table);
    ASSERT_EQ(vtable.size(), 1u);
    EXPECT_EQ(vtable[0].name, "vtable for COrlenthExtension");
    // Offset to top and type information, then the entries. AddressSanitizer pads every global
    // with a guard zone, and the symbol's size with it.
    if (kGlobalsPadded) {
        EXPECT_GE(vtable[0].size, (2 + 40) * sizeof(void*));
    } else {
        EXPECT_EQ(vtable[0].size, (2 + 40) * sizeof(void*));
    }

    for (int i = 0; i < 40; ++i) {
        const int slot = i < 2 ? 0 : i - 1;
        const std::string expected =
            std::string("COrlenthExtension::") + host_test::kSlotOperations[slot];
        std::string held;
        bool found = false;
        for (const ExportedSymbol& s : NamesAt(entries[i])) {
            found = found || s.name == expected;
            held += " " + s.name;
        }
        EXPECT_TRUE(found) << "slot " << slot << " holds" << held << ", not " << expected;
    }
}

// Each constant operation sits in its own slot: a wrong order would call a neighbour.
TEST_F(ModuleInterface, ConstantOperationsAnswerFromTheirSlots) {
    host::ObjectPtr object = module_->Create();
    host_test::OperationSlots* slots = Slots(object.get());
    EXPECT_EQ(slots->GetVersion(), 10);
    EXPECT_EQ(slots->UseDIV(), 1);
    EXPECT_EQ(slots->IncludePngFix(), 0);
    EXPECT_EQ(slots->GetAssetCount(), 0);
    EXPECT_EQ(slots->GetDisplayMode(), 1);
    EXPECT_TRUE(slots->GetTheme().IsEmpty());
    EXPECT_TRUE(slots->GetBkColor().IsEmpty());
    EXPECT_TRUE(slots->GetEndOfBodyHTML().IsEmpty());
    int width = 0;
    int height = 0;
    slots->GetMinimumSize(width, height);
    EXPECT_EQ(width, 10);
}

TEST_F(ModuleInterface, SetIdAndSerializeThroughTheTable) {
    host::ObjectPtr object = module_->Create();
    host_test::OperationSlots* slots = Slots(object.get());
    slots->SetID(513);
    std::vector<uint8_t> bytes = host::StoreObject(*object);
    ASSERT_EQ(bytes.size(), 1728u);
    EXPECT_EQ(bytes[4], 0x01);
    EXPECT_EQ(bytes[5], 0x02);
    // The operations that ignore their arguments leave the record as it was.
    slots->SetUniqueName(u"menu7");
    slots->SetAssetFileName(0, u"a.png");
    slots->SetRootFolder(u"C:\\site");
    slots->SetSharedFolder(u"C:\\shared");
    slots->SetStyleSheet(u"body {}");
    EXPECT_EQ(host::StoreObject(*object), bytes);
    host::ObjectPtr other = module_->Create();
    host::LoadObject(*other, bytes);
    EXPECT_EQ(host::StoreObject(*other), bytes);
}

// The site structure has no answer of its own through the table; the page chooser reads the
// parsed tree from the object, so that is where the test looks.
TEST_F(ModuleInterface, SiteStructureArrivesThroughItsSlot) {
    host::ObjectPtr object = module_->Create();
    Slots(object.get())->SetSiteStructure(u"<site><page name=\"a\"/></site>");
    CSiteStructure& site = static_cast<COrlenthExtension*>(object.get())->m_siteStructure;
    EXPECT_TRUE(site.m_strSource == u"<site><page name=\"a\"/></site>");
    EXPECT_TRUE(site.GetRoot()->m_strTag == u"site");
    ASSERT_EQ(site.GetRoot()->m_listChildren.GetCount(), 1);
    auto* page = static_cast<CSiteNode*>(site.GetRoot()->m_listChildren.GetHead());
    EXPECT_TRUE(page->m_strTag == u"page");
    CString name;
    EXPECT_TRUE(page->m_mapAttributes.Lookup(u"name", name));
    EXPECT_TRUE(name == u"a");

    Slots(object.get())->SetSiteStructure(u"<site/>");
    EXPECT_EQ(site.GetRoot()->m_listChildren.GetCount(), 0) << "a new text replaces the tree";
}

TEST_F(ModuleInterface, DamagedRecordIsReportedNotThrownThrough) {
    host::ObjectPtr object = module_->Create();
    std::vector<uint8_t> bytes = host::StoreObject(*object);
    bytes.resize(100);
    try {
        host::LoadObject(*object, bytes);
        FAIL() << "a short record loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("ends after 100 bytes"), std::string::npos)
            << e.what();
    }
}

bool StartsWith(const CString& text, LPCTSTR start) {
    return text.Left(lstrlenW(start)) == start;
}

// Every text-producing slot answers with its own text: a table out of order would hand one
// operation's answer to another.
TEST_F(ModuleInterface, EachGeneratorAnswersFromItsSlot) {
    host::ObjectPtr object = module_->Create();
    host_test::OperationSlots* slots = Slots(object.get());
    EXPECT_TRUE(StartsWith(slots->GetHtml(nullptr), u"<div id=\"$ID$\" class=\"$ID$\""));
    EXPECT_TRUE(StartsWith(slots->GetHeaderHtml(), u"<script type=\"text/javascript\""));
    EXPECT_TRUE(StartsWith(slots->GetCSS(), u".$ID$ .hide \r\n"));
    EXPECT_TRUE(StartsWith(slots->GetDocumentReadyScript(), u"   $(document).on('click'"));
    EXPECT_TRUE(StartsWith(slots->GetBreakPointCSS(0, 0, -1, 0), u".$ID$ .nav, .$ID$ .navbar"));

    CStringArray resources;
    slots->IncludeResource(resources);
    ASSERT_EQ(resources.GetSize(), 2);
    EXPECT_TRUE(resources[0] == u"jquery-1.11.1.min.js");
    CStringArray fonts;
    slots->IncludeFonts(fonts);
    ASSERT_EQ(fonts.GetSize(), 1);
    EXPECT_TRUE(fonts[0] == u"Arial");

    EXPECT_EQ(slots->GetURLCount(), 36);
    slots->SetURL(2, u"history.html");
    EXPECT_TRUE(slots->GetURL(2) == u"history.html");
    EXPECT_TRUE(slots->GetURL(1).IsEmpty());

    CStringArray rules;
    rules.Add(u"js|scripts");
    slots->SetPublishFolders(rules);
    EXPECT_NE(slots->GetHeaderHtml().Find(u"src=\"scripts/collapse.js\""), -1);

    slots->LoadBreakpointData(768, 0);
    CString rule = slots->GetBreakPointCSS(0, 0, 768, 0);
    EXPECT_NE(rule.Find(u"font-size: 13px;"), -1) << Utf8FromCString(rule);
}

} // namespace
