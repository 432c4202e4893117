// The Menu item dialog on its own: how a stored link opens, what the link-type, bookmark and
// target lists do to it, the file and page pickers, and what OK hands back and remembers.
#include "tests/support/win32ui/WineGTest.h"

#include <fstream>

#include "HistoryRegistry.h"
#include "editor/MenuItemDlg.h"
#include "res/resource.h"
#include "site/SiteStructure.h"
#include "tests/support/win32ui/UiScript.h"

using Items = std::vector<std::u16string>;

namespace {

// Home is the page being edited; About and Contact have bookmarks of their own.
constexpr const char16_t* kSite =
    u"<site>"
    u"<folder name=\"News\">"
    u"<page name=\"Today\" url=\"news/today.html\"><bookmark name=\"weather\"/></page>"
    u"</folder>"
    u"<page name=\"Home\" url=\"./index.html\" current_page=\"TRUE\">"
    u"<bookmark name=\"top\"/><bookmark name=\"Contact\"/></page>"
    u"<page name=\"About\" url=\"./about.html\">"
    u"<bookmark name=\"team\"/><bookmark name=\"history\"/><section name=\"not-a-bookmark\"/>"
    u"</page>"
    u"<page name=\"Contact\" url=\"./contact.html\"/>"
    u"</site>";

// The page box shows this when the link names no page, as for a new entry or for a bookmark alone
// such as "#top".
constexpr const char16_t* kPrompt = u"Click 'Select' to choose a page";

// What the dialog shows, read from its controls.
struct Shown {
    // The ampersand of the keyboard mnemonic is part of the text, as in "T&o:".
    std::u16string label; // of the link row
    int nLinkType;        // -1: none selected
    std::u16string
        visible;         // the value controls that show: U(RL box) P(age) F(ile) S(elect) B(rowse)
    std::u16string url;  // the URL box's text
    std::u16string page; // the page box's text
    std::u16string file; // the file box's text
    std::u16string bookmark; // the selected bookmark, or "<none>"
    bool bBookmarks;         // the bookmark list is enabled
    int nTargetType;
    bool bTargetList; // the target list is enabled
    std::u16string value;
    bool bValue; // the value box is enabled
    bool bOK;
};

// The result is a snapshot and does not follow the dialog. After an action that changes the
// controls, a test has to call Read again.
Shown Read(HWND hDlg) {
    auto visible = [&](int nID) { return ::IsWindowVisible(ui::Item(hDlg, nID)) != FALSE; };
    auto enabled = [&](int nID) { return ::IsWindowEnabled(ui::Item(hDlg, nID)) != FALSE; };
    Shown s;
    s.label = ui::Text(ui::Item(hDlg, IDC_LINK_LABEL));
    s.nLinkType = ui::ComboSelection(hDlg, IDC_LINK_TYPE);
    // The order of this table fixes the order of the letters: a project page gives "PS" and a file
    // gives "FB".
    const std::pair<int, char16_t> kValueControls[] = {{IDC_LINK_URL, u'U'},
                                                       {IDC_LINK_PAGE, u'P'},
                                                       {IDC_LINK_FILE, u'F'},
                                                       {IDC_SELECT_PAGE, u'S'},
                                                       {IDC_BROWSE_FILE, u'B'}};
    for (auto [nID, ch] : kValueControls) {
        if (visible(nID)) {
            s.visible += ch;
        }
    }
    // The texts are read whether or not their boxes show. Tests use this to follow the link kept
    // in the URL box while a page or a file is on view.
    s.url = ui::Text(ui::Item(hDlg, IDC_LINK_URL));
    s.page = ui::Text(ui::Item(hDlg, IDC_LINK_PAGE));
    s.file = ui::Text(ui::Item(hDlg, IDC_LINK_FILE));
    int nBookmark = ui::ComboSelection(hDlg, IDC_LINK_BOOKMARK);
    s.bookmark = nBookmark < 0
                     ? u"<none>"
                     : ui::ComboItems(hDlg, IDC_LINK_BOOKMARK)[static_cast<size_t>(nBookmark)];
    s.bBookmarks = enabled(IDC_LINK_BOOKMARK);
    s.nTargetType = ui::ComboSelection(hDlg, IDC_TARGET_TYPE);
    s.bTargetList = enabled(IDC_TARGET_TYPE);
    s.value = ui::Text(ui::Item(hDlg, IDC_TARGET_VALUE));
    s.bValue = enabled(IDC_TARGET_VALUE);
    s.bOK = enabled(IDOK);
    return s;
}

// Makes a text printable in failure messages. Anything outside ASCII becomes a question mark, one
// for each UTF-16 unit, so a surrogate pair gives two.
std::string Narrow(const std::u16string& text) {
    std::string narrow;
    for (char16_t ch : text) {
        narrow += ch < 0x80 ? static_cast<char>(ch) : '?';
    }
    return narrow;
}

// The match is exact, including case. A missing item throws, so that no caller picks a position
// past the end of the list.
int IndexOf(HWND hDlg, int nID, const std::u16string& item) {
    Items items = ui::ComboItems(hDlg, nID);
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) {
        throw std::runtime_error("no item " + Narrow(item));
    }
    return static_cast<int>(it - items.begin());
}

// The dialog keeps a pointer to the site, so the site is declared first: members are destroyed in
// reverse order, and the site outlives the dialog. Run opens the dialog in whatever mode its
// members say, while Edit sets up a stored link and also presses OK.
struct MenuItemDlgTest : ::testing::Test {
    CSiteStructure site;
    CMenuItemDlg dlg;
    MenuItemDlgTest() {
        // The history outlives a dialog, so it is cleared before the test as well as after it.
        // What an earlier run left behind can then not show up in the lists or the counts.
        history::Clear();
        site.Parse(kSite);
        dlg.m_pSiteStructure = &site;
        // OK stays disabled while the text is empty, so tests that are not about the text get one
        // here.
        dlg.m_strText = u"Link";
    }
    ~MenuItemDlgTest() override { history::Clear(); }
    INT_PTR Run(const std::function<void(HWND)>& script, const char16_t* caption = nullptr) {
        return ui::Run(
            [&] { return dlg.DoModal(); },
            [&] {
                script(ui::WaitForWindow(
                    caption ? caption : (dlg.m_bAddMode ? u"Add Menu Item" : u"Edit Menu Item")));
            });
    }
    // Opens a stored link for editing, runs the script, and presses OK.
    INT_PTR Edit(const char16_t* url, const char16_t* target,
                 const std::function<void(HWND)>& script) {
        // These three members are overwritten on each call, while the text and the icon keep what
        // the last OK stored. Edit mode also stays on, so a later Run for a new entry has to
        // switch it back.
        dlg.m_bAddMode = FALSE;
        dlg.m_strURL = url;
        dlg.m_strTarget = target;
        // OK goes to this dialog as soon as the script returns, so a script has to close any
        // dialog it opened on top.
        return Run([&](HWND hDlg) {
            script(hDlg);
            ui::ClickAndGoOn(hDlg, IDOK);
        });
    }
};

TEST_F(MenuItemDlgTest, ANewEntryStartsAsAPageOfTheProjectAndOKWaitsForAText) {
    dlg.m_strText.Empty();
    INT_PTR nResult = Run([](HWND hDlg) {
        Shown s = Read(hDlg);
        // Link types are positions in the list checked below: 0 web address, 1 project page, 2
        // email, 3 file.
        EXPECT_EQ(s.nLinkType, 1);
        EXPECT_EQ(s.label, u"&Page:");
        EXPECT_EQ(s.visible, u"PS");
        EXPECT_EQ(s.page, kPrompt);
        EXPECT_EQ(s.url, u"");
        EXPECT_TRUE(s.bBookmarks);
        EXPECT_EQ(s.bookmark, u"");
        // With no page chosen, the bookmarks are those of the current page, Home. The site lists
        // "top" before "Contact", but the combo box shows them sorted after the empty item.
        EXPECT_EQ(ui::ComboItems(hDlg, IDC_LINK_BOOKMARK), (Items{u"", u"Contact", u"top"}));
        EXPECT_EQ(s.nTargetType, 0);
        EXPECT_FALSE(s.bValue);
        EXPECT_FALSE(s.bOK);
        EXPECT_EQ(
            ui::ComboItems(hDlg, IDC_LINK_TYPE),
            (Items{u"External web address", u"Page in this project", u"Email address", u"File"}));
        EXPECT_EQ(ui::ComboItems(hDlg, IDC_TARGET_TYPE),
                  (Items{u"Open in the same browser window", u"Open in a new browser window",
                         u"Open in another window or frame"}));
        EXPECT_EQ(ui::ComboItems(hDlg, IDC_TARGET_VALUE),
                  (Items{u"_blank", u"_self", u"_parent", u"_top"}));
        // OK follows the text as it is typed, in both directions: it is enabled by the first text,
        // disabled when the box is emptied, and enabled again.
        ui::Type(hDlg, IDC_ITEM_TEXT, u"News");
        EXPECT_TRUE(Read(hDlg).bOK);
        ui::Type(hDlg, IDC_ITEM_TEXT, u"");
        EXPECT_FALSE(Read(hDlg).bOK);
        ui::Type(hDlg, IDC_ITEM_TEXT, u"News");
        ui::ClickAndGoOn(hDlg, IDOK);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(dlg.m_strText, CString(u"News"));
    // The prompt in the page box is display only. With no page and no bookmark chosen, the link
    // comes back empty.
    EXPECT_EQ(dlg.m_strURL, CString(u""));
    EXPECT_EQ(dlg.m_strTarget, CString(u""));
    EXPECT_EQ(dlg.m_strIcon, CString(u""));
}

// Each kind of stored link opens as its link type with its own value control, and OK without
// a change hands it back as it was.
TEST_F(MenuItemDlgTest, AStoredLinkOpensAsItsType) {
    struct Case {
        const char16_t* url;
        int nLinkType;
        const char16_t* label;
        const char16_t* visible;
        const char16_t* page;     // nullptr: the page box is not looked at
        const char16_t* bookmark; // the selected bookmark, "<none>" for none
        bool bBookmarks;
        bool bTargets;
    };
    // Schemes match without regard to case. An unknown scheme selects no link type and shows no
    // value control, yet its link survives OK. The page box takes its name from the link and not
    // from the site: "./news/TODAY.htm" finds the page stored as "news/today.html", despite case
    // and extension, and shows "TODAY". A bookmark shows as the site spells it, so "#CONTACT"
    // selects "Contact".
    const Case kCases[] = {
        {u"https://example.com/a", 0, u"&URL:", u"U", nullptr, u"<none>", false, true},
        {u"HTTP://example.com", 0, u"&URL:", u"U", nullptr, u"<none>", false, true},
        {u"mailto:info@example.com", 2, u"T&o:", u"U", nullptr, u"<none>", false, false},
        {u"MailTo:info@example.com", 2, u"T&o:", u"U", nullptr, u"<none>", false, false},
        {u"file://C:\\docs\\plan.pdf", 3, u"Filename:", u"FB", nullptr, u"<none>", false, true},
        {u"smartlink://next", -1, u"Type:", u"", nullptr, u"<none>", false, true},
        {u"./about.html#team", 1, u"&Page:", u"PS", u"about", u"team", true, true},
        {u"./about.html", 1, u"&Page:", u"PS", u"about", u"<none>", true, true},
        {u"./news/TODAY.htm", 1, u"&Page:", u"PS", u"TODAY", u"<none>", true, true},
        {u"#top", 1, u"&Page:", u"PS", kPrompt, u"top", true, true},
        {u"#CONTACT", 1, u"&Page:", u"PS", kPrompt, u"Contact", true, true},
        // Names no page and no bookmark: an address relative to the page, shown as it is.
        {u"#nowhere", 0, u"&URL:", u"U", nullptr, u"<none>", false, true},
        {u"./about.html#nowhere", 0, u"&URL:", u"U", nullptr, u"<none>", false, true},
        {u"index.html", 0, u"&URL:", u"U", nullptr, u"<none>", false, true},
        {u"./missing.html", 0, u"&URL:", u"U", nullptr, u"<none>", false, true},
    };
    for (const Case& c : kCases) {
        // Adds the link to the message of a failure in this round, since all cases share the same
        // checks.
        SCOPED_TRACE(Narrow(c.url));
        // A new dialog for each link, so that nothing from the previous case carries over.
        CMenuItemDlg one;
        one.m_pSiteStructure = &site;
        one.m_bAddMode = FALSE;
        one.m_strText = u"Entry";
        one.m_strURL = c.url;
        INT_PTR nResult = ui::Run([&] { return one.DoModal(); },
                                  [&] {
                                      HWND hDlg = ui::WaitForWindow(u"Edit Menu Item");
                                      Shown s = Read(hDlg);
                                      EXPECT_EQ(s.nLinkType, c.nLinkType);
                                      EXPECT_EQ(s.label, c.label);
                                      EXPECT_EQ(s.visible, c.visible);
                                      if (c.page != nullptr) {
                                          EXPECT_EQ(s.page, c.page);
                                      }
                                      EXPECT_EQ(s.bookmark, c.bookmark);
                                      EXPECT_EQ(s.bBookmarks, c.bBookmarks);
                                      EXPECT_EQ(s.bTargetList, c.bTargets);
                                      EXPECT_TRUE(s.bOK);
                                      ui::ClickAndGoOn(hDlg, IDOK);
                                  });
        EXPECT_EQ(nResult, IDOK);
        // The comparison is with the exact stored text, so "#CONTACT" has to keep its capitals
        // although the list shows "Contact".
        EXPECT_EQ(one.m_strURL, CString(c.url));
    }
}

TEST_F(MenuItemDlgTest, AMailLinkShowsWholeInTheURLBoxAndAFileLinkOnlyItsPath) {
    Edit(u"mailto:info@example.com", u"", [](HWND hDlg) {
        EXPECT_EQ(Read(hDlg).url, u"mailto:info@example.com");
        EXPECT_FALSE(Read(hDlg).bValue);
    });
    Edit(u"file://C:\\docs\\plan.pdf", u"_blank",
         [](HWND hDlg) { EXPECT_EQ(Read(hDlg).file, u"C:\\docs\\plan.pdf"); });
    EXPECT_EQ(dlg.m_strURL, CString(u"file://C:\\docs\\plan.pdf"));
    // The target stays because the link type was not touched. Switching to the file type would
    // reset it.
    EXPECT_EQ(dlg.m_strTarget, CString(u"_blank"));
}

TEST_F(MenuItemDlgTest, SwitchingLinkTypesGivesEachItsStartAndBack) {
    Edit(u"https://example.com/a", u"_blank", [](HWND hDlg) {
        // The switch to email drops the old web address, disables the target list and returns it
        // to its first item.
        ui::PickItem(hDlg, IDC_LINK_TYPE, 2);
        Shown s = Read(hDlg);
        EXPECT_EQ(s.url, u"mailto:");
        EXPECT_EQ(s.label, u"T&o:");
        EXPECT_FALSE(s.bTargetList);
        EXPECT_FALSE(s.bValue);
        EXPECT_EQ(s.nTargetType, 0);
        ui::PickItem(hDlg, IDC_LINK_TYPE, 0);
        s = Read(hDlg);
        // Switching back does not bring the old address back: the type begins again with its bare
        // scheme.
        EXPECT_EQ(s.url, u"http://");
        EXPECT_EQ(s.label, u"&URL:");
        EXPECT_EQ(s.visible, u"U");
        EXPECT_TRUE(s.bTargetList);
        ui::PickItem(hDlg, IDC_LINK_TYPE, 3);
        s = Read(hDlg);
        EXPECT_EQ(s.url, u"file://");
        EXPECT_EQ(s.label, u"Filename:");
        EXPECT_EQ(s.visible, u"FB");
        EXPECT_FALSE(s.bBookmarks);
        ui::PickItem(hDlg, IDC_LINK_TYPE, 1);
        s = Read(hDlg);
        // A project page has no scheme to start from, so the URL box is empty and the page box
        // shows the prompt.
        EXPECT_EQ(s.url, u"");
        EXPECT_EQ(s.page, kPrompt);
        EXPECT_EQ(s.visible, u"PS");
        EXPECT_TRUE(s.bBookmarks);
        EXPECT_EQ(::GetFocus(), nullptr); // the focus is the dialog thread's, not the script's
        ui::PickItem(hDlg, IDC_LINK_TYPE, 0);
        EXPECT_EQ(Read(hDlg).url, u"http://");
        ui::Type(hDlg, IDC_LINK_URL, u"https://example.org/b");
    });
    EXPECT_EQ(dlg.m_strURL, CString(u"https://example.org/b"));
    // The mail link reset the target: the same window, with no value.
    EXPECT_EQ(dlg.m_strTarget, CString(u""));
}

TEST_F(MenuItemDlgTest, AProjectPageKeepsItsAddressAsAnExternalLink) {
    Edit(u"./contact.html", u"", [](HWND hDlg) {
        EXPECT_EQ(Read(hDlg).nLinkType, 1);
        ui::PickItem(hDlg, IDC_LINK_TYPE, 0);
        EXPECT_EQ(Read(hDlg).url, u"./contact.html");
    });
    EXPECT_EQ(dlg.m_strURL, CString(u"./contact.html"));
}

TEST_F(MenuItemDlgTest, BookmarksReplaceTheLinksPartAfterTheHashAndTheEmptyOneRemovesIt) {
    Edit(u"./about.html#team", u"", [](HWND hDlg) {
        // These are the bookmarks of About, the page the link names, and not of the current page.
        // They are sorted, and the page's section element is not among them.
        EXPECT_EQ(ui::ComboItems(hDlg, IDC_LINK_BOOKMARK), (Items{u"", u"history", u"team"}));
        ui::PickItem(hDlg, IDC_LINK_BOOKMARK, IndexOf(hDlg, IDC_LINK_BOOKMARK, u"history"));
        EXPECT_EQ(Read(hDlg).url, u"./about.html#history");
        ui::PickItem(hDlg, IDC_LINK_BOOKMARK, 0);
        EXPECT_EQ(Read(hDlg).url, u"./about.html");
        // Picking the empty item again, now that the link has no hash, has to leave the address
        // whole.
        ui::PickItem(hDlg, IDC_LINK_BOOKMARK, 0);
        EXPECT_EQ(Read(hDlg).url, u"./about.html");
        ui::PickItem(hDlg, IDC_LINK_BOOKMARK, IndexOf(hDlg, IDC_LINK_BOOKMARK, u"team"));
    });
    EXPECT_EQ(dlg.m_strURL, CString(u"./about.html#team"));
    // A bookmark alone, of the current page.
    dlg.m_strURL.Empty();
    // Edit left the dialog in edit mode. Run chooses the caption to wait for from this flag, and
    // the dialog has to open as a new entry.
    dlg.m_bAddMode = TRUE;
    Run([](HWND hDlg) {
        ui::PickItem(hDlg, IDC_LINK_BOOKMARK, IndexOf(hDlg, IDC_LINK_BOOKMARK, u"top"));
        ui::ClickAndGoOn(hDlg, IDOK);
    });
    EXPECT_EQ(dlg.m_strURL, CString(u"#top"));
}

TEST_F(MenuItemDlgTest, TargetsOpenAsTheirTypeAndTheListSetsThem) {
    Edit(u"https://example.com", u"_BLANK", [](HWND hDlg) {
        Shown s = Read(hDlg);
        EXPECT_EQ(s.nTargetType, 1);
        EXPECT_FALSE(s.bValue);
    });
    EXPECT_EQ(dlg.m_strTarget, CString(u"_blank")); // the value box's item, as the list spells it
    // "_self" counts as the same window whatever its case, so it opens as the first target type,
    // just as an empty target does.
    Edit(u"https://example.com", u"_Self", [](HWND hDlg) { EXPECT_EQ(Read(hDlg).nTargetType, 0); });
    // A name that is neither "_blank" nor "_self" opens as the third type, the one whose value box
    // can be edited.
    Edit(u"https://example.com", u"contentframe", [](HWND hDlg) {
        Shown s = Read(hDlg);
        EXPECT_EQ(s.nTargetType, 2);
        EXPECT_TRUE(s.bValue);
        EXPECT_EQ(s.value, u"contentframe");
    });
    EXPECT_EQ(dlg.m_strTarget, CString(u"contentframe"));
    Edit(u"https://example.com", u"", [](HWND hDlg) {
        // The second type fills in "_blank" and locks the box. The third one unlocks it, for a
        // value from the list or a typed one.
        ui::PickItem(hDlg, IDC_TARGET_TYPE, 1);
        EXPECT_EQ(Read(hDlg).value, u"_blank");
        EXPECT_FALSE(Read(hDlg).bValue);
        ui::PickItem(hDlg, IDC_TARGET_TYPE, 2);
        EXPECT_TRUE(Read(hDlg).bValue);
        ui::PickItem(hDlg, IDC_TARGET_VALUE, IndexOf(hDlg, IDC_TARGET_VALUE, u"_parent"));
    });
    EXPECT_EQ(dlg.m_strTarget, CString(u"_parent"));
    Edit(u"https://example.com", u"", [](HWND hDlg) {
        ui::PickItem(hDlg, IDC_TARGET_TYPE, 2);
        ui::Type(hDlg, IDC_TARGET_VALUE, u"side");
    });
    EXPECT_EQ(dlg.m_strTarget, CString(u"side"));
    Edit(u"https://example.com", u"side",
         [](HWND hDlg) { ui::PickItem(hDlg, IDC_TARGET_TYPE, 0); });
    // Choosing the same window by hand gives "_self", while a target that was reset by a change of
    // link type comes back empty.
    EXPECT_EQ(dlg.m_strTarget, CString(u"_self"));
    // A file link resets the target as a mail link does.
    Edit(u"https://example.com", u"_blank", [](HWND hDlg) {
        ui::PickItem(hDlg, IDC_LINK_TYPE, 3);
        EXPECT_EQ(Read(hDlg).nTargetType, 0);
        EXPECT_EQ(Read(hDlg).value, u"");
    });
    EXPECT_EQ(dlg.m_strTarget, CString(u""));
}

TEST_F(MenuItemDlgTest, TheTextAndTheIconComeBackAsChosen) {
    dlg.m_strIcon = u"home";
    INT_PTR nResult = Edit(u"https://example.com", u"", [](HWND hDlg) {
        Items icons = ui::ComboItems(hDlg, IDC_ICON_LIST);
        // ASSERT leaves only the script, and Edit still presses OK afterwards, so the dialog
        // closes even when the count is wrong.
        ASSERT_EQ(icons.size(), 637u);
        EXPECT_EQ(icons[static_cast<size_t>(ui::ComboSelection(hDlg, IDC_ICON_LIST))], u"home");
        ui::PickItem(hDlg, IDC_ICON_LIST, IndexOf(hDlg, IDC_ICON_LIST, u"bell"));
        ui::Type(hDlg, IDC_ITEM_TEXT, u"Alerts");
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(dlg.m_strIcon, CString(u"bell"));
    EXPECT_EQ(dlg.m_strText, CString(u"Alerts"));
    // The icon is "bell" from the run before, so picking "(None)" has something to clear.
    Edit(u"https://example.com", u"", [](HWND hDlg) { ui::PickItem(hDlg, IDC_ICON_LIST, 0); });
    EXPECT_EQ(dlg.m_strIcon, CString(u""));
}

TEST_F(MenuItemDlgTest, CancelHandsNothingBack) {
    dlg.m_strURL = u"https://example.com";
    INT_PTR nResult = Run([](HWND hDlg) {
        ui::Type(hDlg, IDC_ITEM_TEXT, u"Changed");
        ui::PickItem(hDlg, IDC_LINK_TYPE, 2);
        ui::ClickAndGoOn(hDlg, IDCANCEL);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    // The fixture emptied the history, so any value found here would have been written by this
    // cancelled run.
    EXPECT_TRUE(history::Values().empty());
}

// The URL box's text goes to the history on OK, whatever the link type; the next dialog offers it.
TEST_F(MenuItemDlgTest, OKOffersTheURLBoxsTextToTheHistory) {
    // The empty script leaves the link alone, and Edit presses OK.
    Edit(u"https://example.com/first", u"", [](HWND) {});
    Edit(u"mailto:info@example.com", u"", [](HWND) {});
    Edit(u"./about.html", u"", [](HWND) {}); // a project link is never remembered
    Edit(u"https://example.com", u"", [](HWND hDlg) { ui::PickItem(hDlg, IDC_LINK_TYPE, 3); });
    EXPECT_EQ(dlg.m_strURL, CString(u"file://"));
    // Four dialogs leave three values, numbered without a gap where the project link was skipped.
    // Each value is stored with a bar at its end, which the list below does not show.
    EXPECT_EQ(history::Values(), (std::map<std::u16string, std::u16string>{
                                     {u"URL_History0", u"https://example.com/first|"},
                                     {u"URL_History1", u"mailto:info@example.com|"},
                                     {u"URL_History2", u"file://|"}}));
    Edit(u"https://example.com/first", u"", [](HWND hDlg) {
        EXPECT_EQ(ui::ComboItems(hDlg, IDC_LINK_URL),
                  (Items{u"https://example.com/first", u"mailto:info@example.com", u"file://"}));
    });
}

// The system's file dialog, driven as a user would: a name typed into its file name box, then Open.
constexpr int kFileNameBox = 1148;

constexpr int kFileTypeList = 1136;

// Types a path into the open file dialog and confirms it. The command is posted and not sent, so
// the call returns at once, and the wait at the end makes sure that the dialog is gone before the
// script reads the controls behind it.
void ChooseFile(const std::u16string& path) {
    HWND hOpen = ui::WaitForWindow(u"Open");
    EXPECT_EQ(ui::Text(ui::Item(hOpen, kFileTypeList)), u"All Files (*.*)");
    ::SetDlgItemTextW(hOpen, kFileNameBox, path.c_str());
    ::PostMessageW(hOpen, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hOpen, IDOK)));
    ui::WaitUntilGone(hOpen);
}

// Creates an empty file in the temporary folder, so that the file dialog has a real one to open,
// and returns its full path. A file of that name is emptied if it exists, and the caller deletes
// it.
std::u16string TempFile(const char16_t* name) {
    char16_t szFolder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szFolder);
    // GetTempPathW ends the folder with a backslash, so the name can follow directly.
    std::u16string path = std::u16string(szFolder) + name;
    HANDLE hFile = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    ::CloseHandle(hFile);
    return path;
}

TEST_F(MenuItemDlgTest, BrowseTakesTheChosenFilesFullPathAndCancelChangesNothing) {
    std::u16string path = TempFile(u"tessaline-plan.pdf");
    INT_PTR nResult = Edit(u"https://example.com", u"_blank", [&](HWND hDlg) {
        ui::PickItem(hDlg, IDC_LINK_TYPE, 3);
        ui::ClickAndGoOn(hDlg, IDC_BROWSE_FILE);
        ChooseFile(path);
        EXPECT_EQ(Read(hDlg).file, path);
        EXPECT_EQ(Read(hDlg).url, u"file://"); // the link is made on OK

        // A second visit types another path but cancels, so the file box has to keep the first
        // one.
        ui::ClickAndGoOn(hDlg, IDC_BROWSE_FILE);
        HWND hOpen = ui::WaitForWindow(u"Open");
        EXPECT_FALSE(::IsWindowEnabled(hDlg)); // it waits for the file dialog
        ::SetDlgItemTextW(hOpen, kFileNameBox, u"C:\\elsewhere.txt");
        ui::ClickAndGoOn(hOpen, IDCANCEL);
        ui::WaitUntilGone(hOpen);
        EXPECT_EQ(Read(hDlg).file, path);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(dlg.m_strURL, CString((u"file://" + path).c_str()));
    // The target was "_blank" at the start. The switch to the file type reset it, and browsing did
    // not bring it back.
    EXPECT_EQ(dlg.m_strTarget, CString(u""));
    ::DeleteFileW(path.c_str());
}

TEST_F(MenuItemDlgTest, SelectTakesThePagesNameAndAddressAndItsBookmarks) {
    INT_PTR nResult = Edit(u"./about.html#team", u"", [](HWND hDlg) {
        ui::ClickAndGoOn(hDlg, IDC_SELECT_PAGE);
        HWND hSelect = ui::WaitForWindow(u"Select Page");
        HWND hTree = ui::Item(hSelect, IDC_PAGE_TREE);
        // The page box's name, preselected.
        EXPECT_EQ(ui::TreeItemText(hTree, TreeView_GetSelection(hTree)), u"About");
        // Its folder opened first, as a person opens it.
        TreeView_Expand(hTree, ui::FindTreeItem(hTree, u"News"), TVE_EXPAND);
        // Today lies inside the News folder, so it is looked up only after that folder has been
        // expanded.
        HTREEITEM hToday = ui::FindTreeItem(hTree, u"Today");
        ASSERT_NE(hToday, nullptr);
        TreeView_SelectItem(hTree, hToday);
        ui::ClickAndGoOn(hSelect, IDOK);
        ui::WaitUntilGone(hSelect);
        Shown s = Read(hDlg);
        EXPECT_EQ(s.page, u"Today");
        // The address is taken as the site spells it, here without a leading "./". The old "#team"
        // is gone, because it belonged to the page that was replaced.
        EXPECT_EQ(s.url, u"news/today.html");
        EXPECT_EQ(s.bookmark, u"");
        EXPECT_EQ(ui::ComboItems(hDlg, IDC_LINK_BOOKMARK), (Items{u"", u"weather"}));
        // Item 0 is the empty one, so item 1 is "weather". After OK it stands behind the page's
        // address as "#weather".
        ui::PickItem(hDlg, IDC_LINK_BOOKMARK, 1);

        // Cancelled, the Select Page dialog changes nothing.
        ui::ClickAndGoOn(hDlg, IDC_SELECT_PAGE);
        hSelect = ui::WaitForWindow(u"Select Page");
        ui::ClickAndGoOn(hSelect, IDCANCEL);
        ui::WaitUntilGone(hSelect);
        // The chosen bookmark has to survive the cancelled visit too, which the link checked after
        // OK shows.
        EXPECT_EQ(Read(hDlg).page, u"Today");
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(dlg.m_strURL, CString(u"news/today.html#weather"));
}

} // namespace
