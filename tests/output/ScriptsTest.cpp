// Script tags, the ready script, what the host supplies, and the files written at publish time.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/OrlenthExtension.h"
#include "output/Scripts.h"
#include "tests/output/OutputTestSupport.h"

using output_test::Entry;
using output_test::ReadBytes;
using output_test::SetRules;
using output_test::TempFolder;
using output_test::U8;
using output_test::WriteBytes;

namespace fs = std::filesystem;

namespace {

// Folders are listed as well as files, so a folder created but left empty is noticed. The paths
// are sorted because directory iteration has no fixed order and the tests compare whole lists.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(e.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A forward slash does not separate here, so the result can still contain one, or be two dots, or
// be empty after a trailing backslash. A caller that builds a path from it has to check the name
// first.
TEST(FileNameOf, TakesTheTextAfterTheLastBackslash) {
    struct Case {
        const char16_t* path;
        const char* name;
    } cases[] = {{u"C:\\a\\b.png", "b.png"},  {u"b.png", "b.png"}, {u"C:\\a\\", ""},
                 {u"a/b.png", "a/b.png"},     {u"\\..", ".."},     {u"", ""},
                 {u"C:\\x\\a/../b", "a/../b"}};
    for (const Case& c : cases) {
        EXPECT_EQ(U8(FileNameOf(c.path)), c.name) << U8(c.path);
    }
}

// The folder comes from the rule for the js extension and is joined with a forward slash, as it is
// part of a web address. With no rule the name stands alone.
TEST(HeaderHtml, NamesBothScriptsInTheScriptFolder) {
    COrlenthExtension menu;
    EXPECT_EQ(U8(menu.GetHeaderHtml()),
              "<script type=\"text/javascript\" src=\"collapse.js\"></script>\r\n"
              "<script type=\"text/javascript\" src=\"dropdown.js\"></script>\r\n");
    SetRules(menu, {u"JS|Scripts"});
    EXPECT_EQ(U8(menu.GetHeaderHtml()),
              "<script type=\"text/javascript\" src=\"scripts/collapse.js\"></script>\r\n"
              "<script type=\"text/javascript\" src=\"scripts/dropdown.js\"></script>\r\n");
    // Looking up the folder rewrites the stored rules in lower case.
    EXPECT_EQ(U8(menu.m_arrPublishFolders[0]), "js|scripts");
}

// The handler sits on the document and matches the collapse element only while it has the class
// in, which means the narrow menu is open. A click on a drop-down toggle is excluded, or opening a
// sub-menu would close the whole menu. That check compares the full class attribute, so the toggle
// link must carry exactly that one class.
TEST(DocumentReadyScript, ClosesTheNarrowMenuOnALinkClick) {
    COrlenthExtension menu;
    EXPECT_EQ(U8(menu.GetDocumentReadyScript()),
              "   $(document).on('click','.$ID$-navbar-collapse.in',function(e)\r\n"
              "   {\r\n"
              "      var link = $(e.target).closest('a');\r\n"
              "      if (link.length && (link.attr('class') != 'dropdown-toggle')) \r\n"
              "      {\r\n"
              "         $(this).collapse('hide');\r\n"
              "      }\r\n"
              "   });\r\n");
}

TEST(IncludeResource, AsksForTheIconFontOnlyWhenAnEntryHasAnIcon) {
    COrlenthExtension menu;
    CStringArray list;
    list.Add(u"other.js");
    menu.IncludeResource(list);
    // The second call must add nothing, so the list stays at three with the host's own entry
    // first. The default menu has icons, hence the font.
    menu.IncludeResource(list);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(U8(list[1]), "jquery-1.11.1.min.js");
    EXPECT_EQ(U8(list[2]), "fontawesome-webfont.ttf");

    menu.m_items.SetSize(0);
    CMenuItem top = Entry(u"TOP");
    top.m_children.Add(Entry(u"child"));
    menu.m_items.Add(top);
    // Each case starts from a fresh list, since names left by an earlier call would hide what this
    // one adds.
    CStringArray plain;
    menu.IncludeResource(plain);
    ASSERT_EQ(plain.GetSize(), 1);
    EXPECT_EQ(U8(plain[0]), "jquery-1.11.1.min.js");

    // An icon on a child is enough; one on a grandchild is not looked at.
    menu.m_items[0].m_children[0].m_children.Add(Entry(u"deep"));
    menu.m_items[0].m_children[0].m_children[0].m_strIcon = u"star";
    CStringArray deep;
    menu.IncludeResource(deep);
    EXPECT_EQ(deep.GetSize(), 1);
    menu.m_items[0].m_children[0].m_strIcon = u"star";
    CStringArray child;
    menu.IncludeResource(child);
    EXPECT_EQ(child.GetSize(), 2);
}

TEST(IncludeFonts, AddsTheFontOnce) {
    COrlenthExtension menu;
    // The listed name differs only in case and does not count as the same font, so the new name is
    // appended once.
    menu.m_strFontName = u"Open Sans";
    CStringArray list;
    list.Add(u"open sans");
    menu.IncludeFonts(list);
    menu.IncludeFonts(list);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(U8(list[1]), "Open Sans");
}

// A name or a type that does not exist counts as success: the result is true and no file is left
// behind. Failure is reported for writing, as the next test shows.
TEST(WriteResourceFile, MissingResourceWritesNothing) {
    TempFolder dir;
    EXPECT_TRUE(WriteResourceFile(u"missing.js", u"JS", dir.Windows()));
    EXPECT_TRUE(WriteResourceFile(u"collapse.js", u"CSS", dir.Windows()));
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

// The target folder has to exist beforehand, because the function does not create it.
TEST(WriteResourceFile, UnwritableFolderReportsFailure) {
    TempFolder dir;
    EXPECT_FALSE(WriteResourceFile(u"collapse.js", u"JS", dir.Windows(u"no\\such")));
}

// Lower-casing applies to the file name and not to the folder, which keeps its capital M. The type
// is also given in lower case here and still finds the resource.
TEST(WriteResourceFile, NameIsLowerCasedAndTrailingBackslashesDropped) {
    TempFolder dir;
    fs::create_directory(dir.Path() / "Mixed");
    EXPECT_TRUE(WriteResourceFile(u"DROPDOWN.JS", u"js", dir.Windows(u"Mixed\\\\")));
    EXPECT_EQ(ReadBytes(dir.Path() / "Mixed" / "dropdown.js"),
              ReadBytes(TESSALINE_BOOTSTRAP_JS_DIR "/dropdown.js"));
}

class CopyFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(source.Path() / "Art Work");
        // The length is given because the data contains a zero byte, at which a plain literal
        // would end. A copy that treated the bytes as text would be caught by this.
        WriteBytes(source.Path() / "Art Work" / "photo.JPG", std::string("\xff\xd8\x00jpeg", 7));
        WriteBytes(source.Path() / "notes.txt", "notes\r\n");
        // The default entries are dropped so that the links a test adds are the only ones in the
        // menu.
        menu.m_items.SetSize(0);
    }
    // A top-level entry whose children link to these.
    void Links(std::initializer_list<CString> urls) {
        // Each call adds one more top-level entry, and an empty list adds an entry without
        // children.
        CMenuItem top = Entry(u"TOP");
        for (const CString& url : urls) {
            top.m_children.Add(Entry(u"child", url));
        }
        menu.m_items.Add(top);
    }
    CString Local(LPCTSTR inside) { return u"file://" + source.Windows(inside); }

    // Sources and results lie in separate folders, so a listing of the publish folder shows what
    // the copying put there and nothing else.
    TempFolder publish;
    TempFolder source;
    COrlenthExtension menu;
};

TEST_F(CopyFilesTest, WritesTheScriptsByteForByte) {
    EXPECT_TRUE(menu.CopyFiles(publish.Windows(), nullptr));
    EXPECT_EQ(Names(publish.Path()), (std::vector<std::string>{"collapse.js", "dropdown.js"}));
    for (const char* name : {"collapse.js", "dropdown.js"}) {
        const std::string npm = ReadBytes(fs::path(TESSALINE_BOOTSTRAP_JS_DIR) / name);
        // A missing reference file would read as empty text and would match an equally empty
        // output, so it has to be ruled out first.
        ASSERT_FALSE(npm.empty()) << name;
        EXPECT_EQ(ReadBytes(publish.Path() / name), npm) << name;
    }
}

// The css folder appears although no style sheet is copied into it. The photo follows the jpg rule
// despite its upper-case extension, the text file has no rule and stays at the top, and the web
// link is not copied.
TEST_F(CopyFilesTest, RulesPlaceScriptsAndCopiesInTheirFolders) {
    SetRules(menu, {u"js|js", u"jpg|images", u"css|styles"});
    Links({Local(u"Art Work\\photo.JPG"), Local(u"notes.txt"), u"http://example.com/x.jpg"});
    EXPECT_TRUE(menu.CopyFiles(publish.Windows(), u"unused"));
    EXPECT_EQ(Names(publish.Path()),
              (std::vector<std::string>{"images", "images/photo.JPG", "js", "js/collapse.js",
                                        "js/dropdown.js", "notes.txt", "styles"}));
    EXPECT_EQ(ReadBytes(publish.Path() / "images" / "photo.JPG"),
              std::string("\xff\xd8\x00jpeg", 7));
    EXPECT_EQ(ReadBytes(publish.Path() / "notes.txt"), "notes\r\n");
    EXPECT_EQ(ReadBytes(publish.Path() / "js" / "collapse.js"),
              ReadBytes(TESSALINE_BOOTSTRAP_JS_DIR "/collapse.js"));
    // The page links the copy where it was put.
    EXPECT_NE(U8(menu.GetHtml(nullptr)).find("<a href=\"./images/photo.JPG\">"), std::string::npos);
}

TEST_F(CopyFilesTest, ReplacesEarlierCopies) {
    // The old text has 14 bytes and the new one 7, so a file that was overwritten without being
    // cut short would show a remainder.
    WriteBytes(publish.Path() / "notes.txt", "old and longer");
    WriteBytes(publish.Path() / "collapse.js", "old");
    Links({Local(u"notes.txt")});
    menu.CopyFiles(publish.Windows(), nullptr);
    EXPECT_EQ(ReadBytes(publish.Path() / "notes.txt"), "notes\r\n");
    EXPECT_EQ(ReadBytes(publish.Path() / "collapse.js"),
              ReadBytes(TESSALINE_BOOTSTRAP_JS_DIR "/collapse.js"));
}

// Links are taken from the second level only. Both files exist, so it is the level of the top
// entry and the grandchild that keeps them out.
TEST_F(CopyFilesTest, OnlyChildLinksAreCopied) {
    Links({});
    menu.m_items[0].m_strURL = Local(u"notes.txt");
    CMenuItem child = Entry(u"c");
    child.m_children.Add(Entry(u"grandchild", Local(u"Art Work\\photo.JPG")));
    menu.m_items[0].m_children.Add(child);
    EXPECT_TRUE(menu.CopyFiles(publish.Windows(), nullptr));
    EXPECT_EQ(Names(publish.Path()), (std::vector<std::string>{"collapse.js", "dropdown.js"}));
}

TEST_F(CopyFilesTest, OnlyLinksThatBeginWithFileAreCopied) {
    // Both links contain a path to an existing file, and only the text in front of the prefix
    // excludes them.
    Links({u"https://example.com/?u=" + Local(u"notes.txt"), u" " + Local(u"notes.txt")});
    EXPECT_TRUE(menu.CopyFiles(publish.Windows(), nullptr));
    EXPECT_EQ(Names(publish.Path()), (std::vector<std::string>{"collapse.js", "dropdown.js"}));
}

// Links standing at the names of the scripts and copies are replaced, never written through.
TEST_F(CopyFilesTest, LinksAtTheTargetNamesAreReplaced) {
    // Writing through either link would change this file, so its content tells whether the link
    // was removed first.
    WriteBytes(source.Path() / "victim", "keep");
    for (const char* name : {"collapse.js", "notes.txt"}) {
        fs::create_symlink(source.Path() / "victim", publish.Path() / name);
    }
    Links({Local(u"notes.txt")});
    EXPECT_TRUE(menu.CopyFiles(publish.Windows(), nullptr));
    EXPECT_EQ(ReadBytes(source.Path() / "victim"), "keep");
    EXPECT_FALSE(fs::is_symlink(publish.Path() / "collapse.js"));
    EXPECT_FALSE(fs::is_symlink(publish.Path() / "notes.txt"));
    EXPECT_EQ(ReadBytes(publish.Path() / "notes.txt"), "notes\r\n");
    EXPECT_EQ(ReadBytes(publish.Path() / "collapse.js"),
              ReadBytes(TESSALINE_BOOTSTRAP_JS_DIR "/collapse.js"));
}

TEST_F(CopyFilesTest, MissingSourcesAreSkipped) {
    // A missing file and a bare prefix do not stop the loop or turn the result false; the link
    // after them is still copied.
    Links({Local(u"gone.txt"), u"file://", Local(u"notes.txt")});
    EXPECT_TRUE(menu.CopyFiles(publish.Windows(), nullptr));
    EXPECT_EQ(Names(publish.Path()),
              (std::vector<std::string>{"collapse.js", "dropdown.js", "notes.txt"}));
}

// A name that is not a plain file name would put the copy outside the folder meant for it.
TEST_F(CopyFilesTest, NamesThatLeaveTheFolderAreNotCopied) {
    // Publishing goes to site, one level below the folder being listed, so that a copy escaping
    // upwards becomes visible. The sub folders exist on both sides, so a missing folder cannot be
    // the reason that a copy fails.
    fs::create_directories(publish.Path() / "site" / "sub");
    fs::create_directory(source.Path() / "x");
    fs::create_directory(source.Path() / "sub");
    WriteBytes(source.Path() / "escaped.txt", "escaped");
    WriteBytes(source.Path() / "sub" / "evil.txt", "evil");
    // Forward slashes reach the file system as separators.
    Links({Local(u"x\\../escaped.txt"), Local(u"sub/evil.txt"), Local(u".."), Local(u"."),
           Local(u"")});
    EXPECT_TRUE(menu.CopyFiles(publish.Windows(u"site\\"), nullptr));
    // The existing sub folder must still be empty, and the two scripts are written as usual.
    EXPECT_EQ(Names(publish.Path()), (std::vector<std::string>{"site", "site/collapse.js",
                                                               "site/dropdown.js", "site/sub"}));
    EXPECT_FALSE(fs::exists(publish.Path() / "escaped.txt"));
}

} // namespace
