// A new object: its settings, the default menu, and the operations that answer constants.
#include <gtest/gtest.h>

#include "core/OrlenthExtension.h"
#include "tests/support/RecordBytes.h"

namespace {

TEST(Defaults, DefaultMenuHasSixEntriesWithTheirChildren) {
    COrlenthExtension menu;
    const char16_t* texts[] = {u"HOME",     u"ABOUT",        u"SERVICES",
                               u"PROJECTS", u"SOCIAL MEDIA", u"CONTACT US"};
    const char16_t* icons[] = {u"home",      u"user",    u"video-camera",
                               u"picture-o", u"twitter", u"envelope"};
    // The counts add up to 30, which with the six top entries gives the total of 36 checked below.
    const int children[] = {0, 6, 9, 3, 7, 5};
    // Must stop the test on a mismatch, since the loop indexes entries 0 to 5 without further
    // checks.
    ASSERT_EQ(menu.m_items.GetSize(), 6);
    int total = 0;
    int dividers = 0;
    for (int i = 0; i < 6; ++i) {
        const CMenuItem& item = menu.m_items[i];
        // Adds the entry's text to any failure inside the loop, where the bare values would not
        // show which entry was wrong.
        SCOPED_TRACE(Utf8FromCString(item.m_strText));
        EXPECT_TRUE(item.m_strText == texts[i]);
        EXPECT_TRUE(item.m_strIcon == icons[i]);
        EXPECT_EQ(item.m_bActive, i == 0 ? 1 : 0);
        EXPECT_TRUE(item.m_strURL.IsEmpty() && item.m_strTarget.IsEmpty());
        EXPECT_EQ(item.m_children.GetSize(), children[i]);
        total += 1 + static_cast<int>(item.m_children.GetSize());
        for (INT_PTR c = 0; c < item.m_children.GetSize(); ++c) {
            const CMenuItem& child = item.m_children[c];
            // A divider is an ordinary child whose text is "---", so it counts towards its
            // parent's children too: 25 of the 30 children are real entries.
            dividers += child.m_strText == u"---" ? 1 : 0;
            EXPECT_TRUE(child.m_strIcon.IsEmpty() && child.m_strURL.IsEmpty());
            EXPECT_EQ(child.m_children.GetSize(), 0);
        }
    }
    EXPECT_EQ(total, 36);
    EXPECT_EQ(dividers, 5);
    EXPECT_TRUE(menu.m_items[1].m_children[2].m_strText == u"Board of Directors");
    // Index 8 is the last of the nine children of SERVICES, so this also pins the end of the
    // longest submenu.
    EXPECT_TRUE(menu.m_items[2].m_children[8].m_strText == u"Other solutions");
}

TEST(Defaults, SettingsAndBreakpointMap) {
    COrlenthExtension menu;
    EXPECT_TRUE(menu.m_strFontName == u"Arial");
    EXPECT_TRUE(menu.m_strTitle == u"Menu");
    EXPECT_EQ(menu.m_nFontSize, 10);
    EXPECT_EQ(menu.m_nMode, 1);
    EXPECT_EQ(menu.m_nBreakpoint, 480);
    EXPECT_EQ(menu.m_clrBackgroundActive, 0x080808u);
    EXPECT_EQ(menu.m_clrDropdownBorder, 0xFFFFFFu);
    EXPECT_EQ(menu.m_nDropdownPaddingLeft, 20);
    EXPECT_EQ(menu.m_nCurrentBreakpoint, -1);
    ASSERT_EQ(menu.m_mapBreakpoints.GetCount(), 1);
    CString value;
    // The map is keyed by text, not by number: "-1" matches the value of m_nCurrentBreakpoint, and
    // the "10" stored under it equals m_nFontSize.
    ASSERT_TRUE(menu.m_mapBreakpoints.Lookup(u"-1", value));
    EXPECT_TRUE(value == u"10");
    EXPECT_EQ(menu.m_arrPublishFolders.GetSize(), 0);
}

TEST(Defaults, ConstantOperations) {
    COrlenthExtension menu;
    EXPECT_EQ(menu.GetVersion(), 10);
    EXPECT_EQ(menu.UseDIV(), 1);
    EXPECT_EQ(menu.IncludePngFix(), 0);
    EXPECT_EQ(menu.GetAssetCount(), 0);
    EXPECT_EQ(menu.GetDisplayMode(), 1);
    // Unlike the other answers here, the display mode follows a setting: it is 1 on a new object
    // and 0 once m_bFullWidth is cleared.
    menu.m_bFullWidth = 0;
    EXPECT_EQ(menu.GetDisplayMode(), 0);
    // With an asset count of 0, both 0 and -7 are out of range as indexes, and each must give an
    // empty string instead of failing.
    const CString empties[] = {
        menu.GetBkColor(),         menu.GetBkImage(),         menu.GetUniqueName(),
        menu.GetAssetFileName(0),  menu.GetAssetFileName(-7), menu.GetTheme(),
        menu.GetStartofPageHTML(), menu.GetBeginOfBodyHTML(), menu.GetEndOfBodyHTML()};
    for (const CString& s : empties) {
        EXPECT_TRUE(s.IsEmpty()) << Utf8FromCString(s);
    }
}

TEST(Defaults, IgnoredCallsLeaveTheRecordUnchanged) {
    COrlenthExtension menu;
    // Comparing the stored bytes catches a change to any stored field, without naming the fields
    // one by one.
    std::vector<BYTE> before = StoreRecord(menu);
    menu.SetUniqueName(u"x");
    menu.SetAssetFileName(0, u"a.png");
    menu.SetRootFolder(u"C:\\root\\");
    menu.SetSharedFolder(u"C:\\shared\\");
    menu.SetStyleSheet(u"style.css");
    RECT rc{1, 2, 3, 4};
    menu.Move(&rc);
    EXPECT_EQ(StoreRecord(menu), before);
    // Move does take effect on the object, but the rectangle is not part of the record, which is
    // why the bytes above still match.
    EXPECT_EQ(menu.m_rcObject.right, 3);
}

TEST(Defaults, SetPublishFoldersKeepsOnlyTheLastList) {
    COrlenthExtension menu;
    CStringArray first;
    first.Add(u"js|js");
    first.Add(u"png|images");
    menu.SetPublishFolders(first);
    CStringArray second;
    second.Add(u"css|styles");
    menu.SetPublishFolders(second);
    // Two folders followed by one leave a single entry, so the second call replaces the list;
    // appending would give three.
    ASSERT_EQ(menu.m_arrPublishFolders.GetSize(), 1);
    EXPECT_TRUE(menu.m_arrPublishFolders[0] == u"css|styles");
    second[0] = u"changed";
    EXPECT_TRUE(menu.m_arrPublishFolders[0] == u"css|styles"); // a copy, not shared
}

TEST(Defaults, SetIdIsStoredInTheRecord) {
    COrlenthExtension menu;
    menu.SetID(77);
    std::vector<BYTE> bytes = StoreRecord(menu);
    // The ID's low byte sits at offset 4 of the record. 77 fits in one byte, so this byte alone
    // shows it.
    EXPECT_EQ(bytes[4], 77);
}

} // namespace
