// The script language of `tessaline edit --script` on the real dialogs, with real X input: each
// verb reaches the controls a person reaches, on every dialog and popup, and says what it could
// not do.
#include "tests/support/win32ui/WineGTest.h"

#include <string>
#include <vector>

#include "EditorFixtures.h"
#include "core/OrlenthExtension.h"
#include "editor/MenuButtonDlg.h"
#include "editor/MenuItemDlg.h"
#include "editor/SelectPageDlg.h"
#include "host/edit/EditScript.h"
#include "tools/windriver/UserActions.h"

// windowsx.h names a macro after the site structure's member.
#undef GetFirstChild
#include "site/SiteStructure.h"

namespace {

// Lines as a script file holds them: the verb, a space, its argument.
std::vector<host::ScriptAction> Actions(const std::vector<std::string>& lines) {
    std::vector<host::ScriptAction> actions;
    int nLine = 0;
    for (const std::string& line : lines) {
        size_t space = line.find(' ');
        actions.push_back({line.substr(0, space),
                           space == std::string::npos ? "" : line.substr(space + 1), ++nLine});
    }
    return actions;
}

// Runs the script against what modal() opens on this thread; what went wrong, or "".
std::string RunScript(const std::vector<std::string>& lines,
                      const std::function<void(HWND)>& modal) {
    fixtures::HostWindow host;
    host::EditScript script(Actions(lines), host.hWnd);
    script.Start();
    modal(host.hWnd);
    // As the editor's window does: its thread goes on taking messages (the script's input
    // probes among them) until the script, done, closes the window.
    for (MSG msg; ::IsWindow(host.hWnd) && ::GetMessageW(&msg, nullptr, 0, 0) > 0;) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return script.Failure();
}

// Pick reaches the lists of a property sheet's page; after "More Colors..." the colour dialog's
// own boxes take the next actions, and the colour it gives is the picker's.
TEST(EditScriptTest, StylePageListsAndTheMoreColorsDialog) {
    windriver::HangGuard guard(120);
    COrlenthExtension object;
    std::string failure =
        RunScript({"click Style", "pick panel", "pick Full width: false",
                   "pick-colour Main Menu/Background: More Colors...", "click Red:", "type 12",
                   "click Green:", "type 34", "click Blue:", "type 56", "ok", "ok"},
                  [&](HWND hHost) { object.Properties(hHost); });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(object.m_nMode, 2);
    EXPECT_EQ(object.m_bFullWidth, 0);
    EXPECT_EQ(object.m_clrBackground, RGB(12, 34, 56));
}

// The Value box of the Menu item dialog is clicked by its label and typed into.
TEST(EditScriptTest, TheMenuItemDialogsValueBox) {
    windriver::HangGuard guard(60);
    CMenuItemDlg dlg;
    dlg.m_strText = u"Link";
    dlg.m_strURL = u"https://example.com/";
    std::string failure = RunScript({"click Value:"}, [&](HWND) { dlg.DoModal(); });
    EXPECT_EQ(failure, "script line 1: the box \"Value:\" is disabled");
    // The box scrolls no text: a short name, as a person could type there.
    failure = RunScript({"pick Open in another window or frame", "click Value:", "type main", "ok"},
                        [&](HWND) { dlg.DoModal(); });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(dlg.m_strTarget, CString(u"main"));
}

// A name in two lists stops the script, naming both; "LIST: ITEM" picks in the list meant.
TEST(EditScriptTest, PickSaysWhichListsHoldANameAndTakesTheListsLabel) {
    windriver::HangGuard guard(90);
    CSiteStructure site;
    site.Parse(u"<site><page name=\"Home\" url=\"./index.html\" current_page=\"true\">"
               u"<bookmark name=\"map\"/><bookmark name=\"top\"/></page></site>");
    CMenuItemDlg dlg;
    dlg.m_pSiteStructure = &site;
    dlg.m_strText = u"Where";
    dlg.m_strURL = u"#top";
    std::string failure = RunScript({"pick map"}, [&](HWND) { dlg.DoModal(); });
    EXPECT_EQ(failure, "script line 1: \"map\" is in several lists (Icon:, Bookmark:): say "
                       "which, as \"LIST: ITEM\"");
    failure =
        RunScript({"pick Bookmark: map", "pick Icon: globe", "ok"}, [&](HWND) { dlg.DoModal(); });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(dlg.m_strURL, CString(u"#map"));
    EXPECT_EQ(dlg.m_strIcon, CString(u"globe"));
    failure = RunScript({"pick Icon: top"}, [&](HWND) { dlg.DoModal(); });
    EXPECT_EQ(failure, "script line 1: the list \"Icon:\" holds no \"top\"");
}

// Items below the tree's last shown row are scrolled into view before they are clicked.
TEST(EditScriptTest, TreeItemsOutOfViewAreScrolledIn) {
    windriver::HangGuard guard(60);
    CString strSite = u"<site>";
    for (int i = 0; i < 60; ++i) {
        strSite.AppendFormat(u"<page name=\"Page %d\"/>", i);
    }
    CSiteStructure site;
    site.Parse(strSite + u"<folder name=\"News\"><page name=\"Today\"/></folder></site>");
    // The folder starts closed and out of view: no folder of an earlier run is opened again.
    AfxGetApp()->WriteProfileString(u"Settings", u"LastExpanded", nullptr);
    CSelectPageDlg dlg;
    dlg.m_pSiteStructure = &site;
    std::string failure =
        RunScript({"toggle-tree News", "click-tree Today", "ok"}, [&](HWND) { dlg.DoModal(); });
    EXPECT_EQ(failure, "");
    ASSERT_NE(dlg.m_pSelectedNode, nullptr);
    EXPECT_EQ(dlg.m_pSelectedNode->GetAttribute(u"name"), CString(u"Today"));
}

// A click where the pointer already is goes on at once: xdotool's wait for the pointer to move
// would sit out its own timeout (15 s), which the guard does not allow.
TEST(EditScriptTest, AClickWhereThePointerIsGoesOnAtOnce) {
    windriver::HangGuard guard(12);
    CMenuButtonDlg dlg;
    dlg.m_strText = u"ABOUT";
    dlg.m_children = fixtures::SampleMenu()[1].m_children;
    std::string failure =
        RunScript({"click-row Team", "click Move Down", "click Move Up", "click Move Up", "ok"},
                  [&](HWND) { dlg.DoModal(); });
    EXPECT_EQ(failure, "");
    ASSERT_EQ(dlg.m_children.GetSize(), 2);
    EXPECT_EQ(dlg.m_children[0].m_strText, CString(u"Team"));
}

} // namespace
