// The host's publish-folder rules: lookup by extension and creation of the sub-folders.
#include <gtest/gtest.h>

#include "core/OrlenthExtension.h"
#include "output/PublishFolders.h"
#include "tests/output/OutputTestSupport.h"

using output_test::SetRules;
using output_test::TempFolder;
using output_test::U8;

namespace {

TEST(GetPublishSubFolder, LooksUpTheExtensionInLowerCase) {
    COrlenthExtension menu;
    SetRules(menu, {u"js|js", u"JPG|Images", u"png|img|ignored", u"css|styles", u"css|css2", u"gif",
                    u"|empty"});
    struct Case {
        const char16_t* name;
        const char* folder;
    } cases[] = {
        {u"x.js", "js"},
        {u"C:\\Pictures\\Photo.JPG", "images"},
        {u"a.b.png", "img"},
        {u"site.css", "css2"}, // the later rule wins
        {u"anim.gif", ""},     // a rule without a folder
        {u"README", ""},
        {u"C:\\my.folder\\README", ""},
        {u"C:\\my.folder/notes", ""},
        {u"trailing.", "empty"}, // a bare dot matches the rule without an extension
        {u"x.JS", "js"},
        {u"x.mp4", ""},
        {u"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U8(menu.GetPublishSubFolder(c.name)), c.folder) << U8(c.name);
    }
    // The lookup leaves the stored rules in lower case.
    EXPECT_EQ(U8(menu.m_arrPublishFolders[1]), "jpg|images");
    EXPECT_EQ(menu.m_arrPublishFolders.GetSize(), 7);
}

TEST(GetPublishSubFolder, NoRulesGiveNoFolder) {
    COrlenthExtension menu;
    EXPECT_EQ(U8(menu.GetPublishSubFolder(u"x.js")), "");
}

TEST(PrepareImagesFolder, CreatesTheRulesFolderAndReturnsItWithABackslash) {
    TempFolder dir;
    COrlenthExtension menu;
    EXPECT_EQ(U8(menu.PrepareImagesFolder(dir.Windows(), u"x.js")), "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));

    SetRules(menu, {u"js|js", u"PNG|Media\\Images"});
    EXPECT_EQ(U8(menu.PrepareImagesFolder(dir.Windows(), u"x.js")), "js\\");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "js"));
    // Again: the folder exists, nothing fails.
    EXPECT_EQ(U8(menu.PrepareImagesFolder(dir.Windows(), u"x.js")), "js\\");
    EXPECT_EQ(U8(menu.PrepareImagesFolder(dir.Windows(), u"C:\\art\\logo.png")), "media\\images\\");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "media" / "images"));
}

TEST(CreateFolderPath, CreatesEveryMissingLevel) {
    TempFolder dir;
    CreateFolderPath(dir.Windows(u"a\\b\\c"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "a" / "b" / "c"));
    // A trailing backslash and existing levels are fine.
    CreateFolderPath(dir.Windows(u"a\\b\\d") + u"\\");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "a" / "b" / "d"));
    EXPECT_FALSE(CreateFolderPath(dir.Windows(u"a")));
    // A level that is a file stops the path below it without harm.
    output_test::WriteBytes(dir.Path() / "file", "x");
    EXPECT_FALSE(CreateFolderPath(dir.Windows(u"file\\sub")));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / "file"));
}

} // namespace
