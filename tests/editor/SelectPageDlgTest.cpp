// The Select Page dialog on its own: the tree it builds from a site, what OK and a double-click
// do, the preselection, the last expanded folder in the profile, and resizing.
#include "tests/support/win32ui/WineGTest.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "EditorFixtures.h"
#include "core/OrlenthExtension.h"
#include "editor/MenuButtonDlg.h"
#include "editor/SelectPageDlg.h"
#include "res/resource.h"
#include "tests/support/win32ui/UiScript.h"
#include "tools/windriver/WindowPicture.h"

// windowsx.h names a macro after the site structure's member.
#undef GetFirstChild
#include "site/SiteStructure.h"

using Rows = std::vector<std::u16string>;

namespace {

// A folder News with two pages, a top-level page Home, a bookmark of one page.
constexpr const char16_t* kSite =
    u"<site>"
    u"<folder name=\"News\">"
    u"<page name=\"Today\" url=\"news/today.html\"/>"
    u"<page name=\"Archive\" url=\"news/archive.html\"><bookmark name=\"top\"/></page>"
    u"</folder>"
    u"<page name=\"Home\" url=\"index.html\" current_page=\"true\"/>"
    u"</site>";

constexpr const char16_t* kPrompt = u"Click 'Select' to choose a page";

HWND Tree(HWND hDlg) {
    return ui::Item(hDlg, IDC_PAGE_TREE);
}

HTREEITEM Next(HWND hTree, HTREEITEM hItem, UINT nCode) {
    return reinterpret_cast<HTREEITEM>(
        ::SendMessageW(hTree, TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
}

TVITEMW ItemInfo(HWND hTree, HTREEITEM hItem, char16_t* pszText = nullptr, int cchText = 0) {
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE |
                (pszText ? TVIF_TEXT : 0);
    item.hItem = hItem;
    item.stateMask = static_cast<UINT>(-1);
    item.pszText = pszText;
    item.cchTextMax = cchText;
    ::SendMessageW(hTree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return item;
}

// Opens the item, as its button does: a folder's children are items once it has been opened.
void Open(HWND hTree, HTREEITEM hItem) {
    ::SendMessageW(hTree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(hItem));
}

// The children of an item as "text/image", the item opened to show them.
Rows Children(HWND hTree, HTREEITEM hParent) {
    Open(hTree, hParent);
    Rows rows;
    for (HTREEITEM h = Next(hTree, hParent, TVGN_CHILD); h; h = Next(hTree, h, TVGN_NEXT)) {
        TVITEMW item = ItemInfo(hTree, h);
        EXPECT_EQ(item.iImage, item.iSelectedImage) << "the same image selected";
        rows.push_back(ui::TreeItemText(hTree, h) + u"/" +
                       static_cast<char16_t>(u'0' + item.iImage));
    }
    return rows;
}

HTREEITEM Root(HWND hTree) {
    return Next(hTree, nullptr, TVGN_ROOT);
}

HTREEITEM Selection(HWND hTree) {
    return Next(hTree, nullptr, TVGN_CARET);
}

bool IsExpanded(HWND hTree, HTREEITEM hItem) {
    return (ItemInfo(hTree, hItem).state & TVIS_EXPANDED) != 0;
}

// The rectangle of the item's text; false when the item is scrolled away or inside a closed folder.
bool LabelRect(HWND hTree, HTREEITEM hItem, RECT* pRect) {
    // The message takes the item in the rectangle it fills.
    std::memcpy(pRect, &hItem, sizeof(hItem));
    return ::SendMessageW(hTree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(pRect)) != 0;
}

// Whether the item's row is inside the tree's client area.
bool IsInView(HWND hTree, HTREEITEM hItem) {
    RECT rc{};
    if (!LabelRect(hTree, hItem, &rc)) {
        return false;
    }
    RECT rcClient{};
    ::GetClientRect(hTree, &rcClient);
    return rc.top >= 0 && rc.bottom <= rcClient.bottom;
}

void WaitUntil(const std::function<bool()>& done, const char* what) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error(std::string("gave up waiting: ") + what);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// What a click on the row selects: the selection and its notifications.
void SelectItem(HWND hTree, HTREEITEM hItem) {
    ::SendMessageW(hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem));
}

POINT LabelPoint(HWND hTree, HTREEITEM hItem) {
    RECT rc{};
    LabelRect(hTree, hItem, &rc);
    return {rc.left + 4, (rc.top + rc.bottom) / 2};
}

void PostClick(HWND hTree, POINT pt, bool bDouble) {
    LPARAM point = MAKELPARAM(pt.x, pt.y);
    ::PostMessageW(hTree, WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::PostMessageW(hTree, WM_LBUTTONUP, 0, point);
    if (bDouble) {
        ::PostMessageW(hTree, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
        ::PostMessageW(hTree, WM_LBUTTONUP, 0, point);
    }
}

// A double-click on the row's text; returns at once.
void DoubleClickItem(HWND hTree, HTREEITEM hItem) {
    PostClick(hTree, LabelPoint(hTree, hItem), true);
}

// A click on the item's plus or minus button, which toggles it without selecting it; the tree
// scrolls the item into view first, as a user would.
void ClickButton(HWND hTree, HTREEITEM hItem) {
    bool bWasExpanded = IsExpanded(hTree, hItem);
    ::SendMessageW(hTree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hItem));
    POINT label = LabelPoint(hTree, hItem);
    for (int x = 0; x < label.x; ++x) {
        TVHITTESTINFO hit{};
        hit.pt = {x, label.y};
        ::SendMessageW(hTree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.hItem == hItem && (hit.flags & TVHT_ONITEMBUTTON)) {
            PostClick(hTree, hit.pt, false);
            WaitUntil([&] { return IsExpanded(hTree, hItem) != bWasExpanded; }, "the toggle");
            // The notifications go out on the dialog's thread after the state changed.
            ::SendMessageW(hTree, WM_NULL, 0, 0);
            return;
        }
    }
    throw std::runtime_error("no button on the item's row");
}

bool OkEnabled(HWND hDlg) {
    return ::IsWindowEnabled(ui::Item(hDlg, IDOK)) != FALSE;
}

CString LastExpanded() {
    return AfxGetApp()->GetProfileString(u"Settings", u"LastExpanded", u"<none>");
}

struct SelectPageDlgTest : ::testing::Test {
    CSiteStructure site;
    CSelectPageDlg dlg;
    SelectPageDlgTest() {
        site.Parse(kSite);
        dlg.m_pSiteStructure = &site;
        AfxGetApp()->WriteProfileString(u"Settings", u"LastExpanded", nullptr);
    }
    INT_PTR Run(const std::function<void(HWND)>& script) {
        return ui::Run([&] { return dlg.DoModal(); },
                       [&] { script(ui::WaitForWindow(u"Select Page")); });
    }
};

TEST_F(SelectPageDlgTest, ShowsFoldersAndPagesUnderWebSiteInSiteOrder) {
    Run([this](HWND hDlg) {
        HWND hTree = Tree(hDlg);
        HTREEITEM hRoot = Root(hTree);
        EXPECT_EQ(ui::TreeItemText(hTree, hRoot), u"Web Site");
        EXPECT_EQ(ItemInfo(hTree, hRoot).iImage, 0);
        EXPECT_EQ(ItemInfo(hTree, hRoot).lParam, 0);
        EXPECT_EQ(Next(hTree, hRoot, TVGN_NEXT), nullptr) << "one root";
        EXPECT_TRUE(IsExpanded(hTree, hRoot));
        EXPECT_EQ(Children(hTree, hRoot), (Rows{u"News/2", u"Home/1"}));
        HTREEITEM hNews = ui::FindTreeItem(hTree, u"News");
        EXPECT_EQ(Children(hTree, hNews), (Rows{u"Today/1", u"Archive/1"}));
        EXPECT_EQ(Children(hTree, ui::FindTreeItem(hTree, u"Archive")), Rows{}) << "no bookmarks";
        // Each item carries its node.
        auto* pNode =
            reinterpret_cast<CSiteNode*>(ItemInfo(hTree, ui::FindTreeItem(hTree, u"Today")).lParam);
        ASSERT_NE(pNode, nullptr);
        EXPECT_EQ(pNode->GetAttribute(u"url"), CString(u"news/today.html"));
        EXPECT_EQ(reinterpret_cast<CSiteNode*>(ItemInfo(hTree, hNews).lParam)->m_pParent,
                  site.GetRoot());
        ui::ClickAndGoOn(hDlg, IDCANCEL);
    });
}

// The three images, in order: the globe, the page, the folder, each a 16 x 16 drawing whose
// mask leaves its corners to the background.
TEST_F(SelectPageDlgTest, ImageListHoldsTheGlobeThePageAndTheFolder) {
    Run([](HWND hDlg) {
        auto hImages = reinterpret_cast<HIMAGELIST>(
            ::SendMessageW(Tree(hDlg), TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
        ASSERT_NE(hImages, nullptr);
        EXPECT_EQ(::ImageList_GetImageCount(hImages), 3);
        int cx = 0;
        int cy = 0;
        ::ImageList_GetIconSize(hImages, &cx, &cy);
        EXPECT_EQ(cx, 16);
        EXPECT_EQ(cy, 16);

        HDC hScreen = ::GetDC(nullptr);
        HDC hDC = ::CreateCompatibleDC(hScreen);
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 16, 16);
        ::ReleaseDC(nullptr, hScreen);
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        // How many pixels of image n are of a colour that match() accepts.
        auto count = [&](int nImage, const std::function<bool(int, int, int)>& match) {
            RECT rc{0, 0, 16, 16};
            ::FillRect(hDC, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            ::ImageList_Draw(hImages, nImage, hDC, 0, 0, ILD_NORMAL);
            int n = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    COLORREF c = ::GetPixel(hDC, x, y);
                    n += match(GetRValue(c), GetGValue(c), GetBValue(c)) ? 1 : 0;
                }
            }
            return n;
        };
        auto blue = [](int r, int g, int b) { return b > 150 && b > r + 60; };
        auto yellow = [](int r, int g, int b) { return r > 200 && g > 130 && b < 110; };
        auto white = [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; };
        auto black = [](int r, int g, int b) { return r + g + b == 0; };
        EXPECT_GT(count(0, blue), 60) << "a blue globe";
        EXPECT_EQ(count(0, yellow), 0);
        EXPECT_GT(count(1, white), 60) << "a white sheet";
        EXPECT_GT(count(1, blue), 15) << "with lines of text";
        EXPECT_GT(count(2, yellow), 100) << "a yellow folder";
        EXPECT_EQ(count(2, blue), 0);
        for (int nImage = 0; nImage < 3; ++nImage) {
            EXPECT_GT(count(nImage, black), 10) << "image " << nImage << " is see-through around";
        }
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hDC);

        // The globe is the dialog's own icon too.
        EXPECT_NE(::SendMessageW(hDlg, WM_GETICON, ICON_SMALL, 0), 0);
        EXPECT_NE(::SendMessageW(hDlg, WM_GETICON, ICON_BIG, 0), 0);
        ui::ClickAndGoOn(hDlg, IDCANCEL);
    });
}

// Odd nodes: another tag keeps what is below it out of the tree; tags in any case count.
TEST_F(SelectPageDlgTest, PagesBelowOtherNodesAreNotShown) {
    site.Parse(u"<site><bookmark name=\"Top\"><page name=\"Hidden\"/></bookmark>"
               u"<group name=\"Team\"><page name=\"Also hidden\"/></group>"
               u"<FOLDER name=\"Shop\"><Page name=\"Cart\"/><img name=\"Logo\"/></FOLDER>"
               u"<page name=\"Contact\"/></site>");
    Run([](HWND hDlg) {
        HWND hTree = Tree(hDlg);
        EXPECT_EQ(Children(hTree, Root(hTree)), (Rows{u"Shop/2", u"Contact/1"}));
        EXPECT_EQ(Children(hTree, ui::FindTreeItem(hTree, u"Shop")), (Rows{u"Cart/1"}));
        ui::ClickAndGoOn(hDlg, IDCANCEL);
    });
    // The tags of the nodes the dialog looked at are lower case now, as its walk leaves them.
    CSiteNode* pShop = nullptr;
    for (CSiteNode* p = site.GetFirstChild(site.GetRoot()); p;
         p = site.GetNextChild(site.GetRoot())) {
        if (p->GetAttribute(u"name") == u"Shop") {
            pShop = p;
        }
    }
    ASSERT_NE(pShop, nullptr);
    EXPECT_EQ(pShop->m_strTag, CString(u"folder"));
}

// The number of items below hParent, built or not yet: every level, depth first.
int CountItems(HWND hTree, HTREEITEM hParent) {
    int n = 0;
    for (HTREEITEM h = Next(hTree, hParent, TVGN_CHILD); h; h = Next(hTree, h, TVGN_NEXT)) {
        n += 1 + CountItems(hTree, h);
    }
    return n;
}

// A closed folder's children are not items until it opens, yet it shows its button; what
// opens it (its button, a double-click, the keyboard) builds them, once. A folder with nothing
// shown below it has no button.
TEST_F(SelectPageDlgTest, AFolderGetsItsItemsWhenItFirstOpens) {
    site.Parse(u"<site><folder name=\"News\"><page name=\"Today\"><page name=\"Noon\"/></page>"
               u"<page name=\"Archive\"/></folder>"
               u"<folder name=\"Empty\"><bookmark name=\"top\"/></folder>"
               u"<page name=\"Home\"/></site>");
    Run([](HWND hDlg) {
        HWND hTree = Tree(hDlg);
        EXPECT_EQ(CountItems(hTree, Root(hTree)), 3) << "the top level only";
        // For a person to look at: the closed folder's button, no button beside Empty.
        EXPECT_TRUE(
            windriver::SaveWindowPicture(hDlg, fixtures::ShotPath("select-page-closed.png")));
        HTREEITEM hNews = ui::FindTreeItem(hTree, u"News");
        EXPECT_EQ(Next(hTree, hNews, TVGN_CHILD), nullptr);
        RECT rc{};
        ASSERT_TRUE(LabelRect(hTree, hNews, &rc));
        // A click on its button, found along its row by the tree's own hit test.
        POINT ptButton{-1, (rc.top + rc.bottom) / 2};
        for (int x = 0; x < rc.left && ptButton.x < 0; ++x) {
            TVHITTESTINFO hit{};
            hit.pt = {x, ptButton.y};
            ::SendMessageW(hTree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            if (hit.hItem == hNews && (hit.flags & TVHT_ONITEMBUTTON) != 0) {
                ptButton.x = x + 2;
            }
        }
        ASSERT_GE(ptButton.x, 0) << "a closed folder shows its button";
        PostClick(hTree, ptButton, false);
        WaitUntil([&] { return IsExpanded(hTree, hNews); }, "the folder to open");
        EXPECT_EQ(Children(hTree, hNews), (Rows{u"Today/1", u"Archive/1"}));
        EXPECT_EQ(CountItems(hTree, hNews), 2) << "one level at a time";
        // Closed and opened again, it keeps the same items.
        ::SendMessageW(hTree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(hNews));
        Open(hTree, hNews);
        EXPECT_EQ(Children(hTree, hNews), (Rows{u"Today/1", u"Archive/1"}));
        EXPECT_EQ(Children(hTree, ui::FindTreeItem(hTree, u"Today")), (Rows{u"Noon/1"}));
        // Nothing shown below it: no button, and nothing to open.
        HTREEITEM hEmpty = ui::FindTreeItem(hTree, u"Empty");
        TVITEMW item{};
        item.mask = TVIF_HANDLE | TVIF_CHILDREN;
        item.hItem = hEmpty;
        ::SendMessageW(hTree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(item.cChildren, 0);
        ui::ClickAndGoOn(hDlg, IDCANCEL);
    });
}

// A page to preselect deep in closed folders: the folders above it are built and opened, it is
// selected and in view, and the folders beside them stay unbuilt.
TEST_F(SelectPageDlgTest, APreselectedPageDeepDownHasItsParentsBuiltAtOnce) {
    CString strSite = u"<site>";
    for (int f = 0; f < 40; ++f) {
        strSite.AppendFormat(u"<folder name=\"Folder %d\"><page name=\"Page %d\"/>"
                             u"<folder name=\"Inner %d\"><page name=\"Deep %d\"/></folder>"
                             u"</folder>",
                             f, f, f, f);
    }
    site.Parse(strSite + u"</site>");
    dlg.m_strPageName = u"deep 30";
    Run([](HWND hDlg) {
        HWND hTree = Tree(hDlg);
        HTREEITEM hSelected = Selection(hTree);
        ASSERT_NE(hSelected, nullptr);
        EXPECT_EQ(ui::TreeItemText(hTree, hSelected), u"Deep 30");
        EXPECT_TRUE(IsInView(hTree, hSelected));
        HTREEITEM hInner = Next(hTree, hSelected, TVGN_PARENT);
        EXPECT_EQ(ui::TreeItemText(hTree, hInner), u"Inner 30");
        EXPECT_EQ(ui::TreeItemText(hTree, Next(hTree, hInner, TVGN_PARENT)), u"Folder 30");
        EXPECT_EQ(CountItems(hTree, Root(hTree)), 40 + 2 + 1);
        ui::ClickAndGoOn(hDlg, IDOK);
    });
    ASSERT_NE(dlg.m_pSelectedNode, nullptr);
    EXPECT_EQ(dlg.m_pSelectedNode->GetAttribute(u"name"), CString(u"Deep 30"));
}

TEST_F(SelectPageDlgTest, EmptySiteGivesOnlyWebSiteAndOkDoesNothing) {
    site.Parse(u"");
    INT_PTR nResult = Run([](HWND hDlg) {
        HWND hTree = Tree(hDlg);
        EXPECT_EQ(Children(hTree, Root(hTree)), Rows{});
        SelectItem(hTree, Root(hTree));
        ::SendMessageW(hDlg, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(::IsWindowVisible(hDlg)) << "OK on the root closes nothing";
        ui::ClickAndGoOn(hDlg, IDCANCEL);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(dlg.m_pSelectedNode, nullptr);
}

TEST_F(SelectPageDlgTest, OkIsEnabledOnPagesOnlyAndTheRootLeavesItAsItWas) {
    INT_PTR nResult = Run([](HWND hDlg) {
        HWND hTree = Tree(hDlg);
        SelectItem(hTree, ui::FindTreeItem(hTree, u"News"));
        EXPECT_FALSE(OkEnabled(hDlg));
        SelectItem(hTree, Root(hTree));
        EXPECT_FALSE(OkEnabled(hDlg)) << "the root changes nothing";
        Open(hTree, ui::FindTreeItem(hTree, u"News"));
        SelectItem(hTree, ui::FindTreeItem(hTree, u"Today"));
        EXPECT_TRUE(OkEnabled(hDlg));
        SelectItem(hTree, Root(hTree));
        EXPECT_TRUE(OkEnabled(hDlg));
        // OK (as Enter would give it) with a folder selected keeps the dialog open.
        SelectItem(hTree, ui::FindTreeItem(hTree, u"News"));
        ::SendMessageW(hDlg, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(::IsWindowVisible(hDlg));
        SelectItem(hTree, ui::FindTreeItem(hTree, u"Home"));
        ui::ClickAndGoOn(hDlg, IDOK);
    });
    EXPECT_EQ(nResult, IDOK);
    ASSERT_NE(dlg.m_pSelectedNode, nullptr);
    EXPECT_EQ(dlg.m_pSelectedNode->GetAttribute(u"url"), CString(u"index.html"));
}

TEST_F(SelectPageDlgTest, DoubleClickOnAPageClosesWithItAndOnAFolderOnlyToggles) {
    INT_PTR nResult = Run([](HWND hDlg) {
        HWND hTree = Tree(hDlg);
        HTREEITEM hNews = ui::FindTreeItem(hTree, u"News");
        ASSERT_FALSE(IsExpanded(hTree, hNews));
        DoubleClickItem(hTree, hNews);
        WaitUntil([&] { return IsExpanded(hTree, hNews); }, "the folder to open");
        ::SendMessageW(hTree, WM_NULL, 0, 0);
        EXPECT_TRUE(::IsWindowVisible(hDlg));
        DoubleClickItem(hTree, ui::FindTreeItem(hTree, u"Archive"));
        ui::WaitUntilGone(hDlg);
    });
    EXPECT_EQ(nResult, IDOK);
    ASSERT_NE(dlg.m_pSelectedNode, nullptr);
    EXPECT_EQ(dlg.m_pSelectedNode->GetAttribute(u"name"), CString(u"Archive"));
}

// The page to preselect is found ignoring case, depth first from the root.
TEST_F(SelectPageDlgTest, PreselectionFindsTheNameIgnoringCase) {
    struct Case {
        const char16_t* pageName;
        const char16_t* selected; // nullptr: nothing
    };
    for (Case c :
         {Case{u"home", u"Home"}, Case{u"ARCHIVE", u"Archive"}, Case{u"web site", u"Web Site"},
          Case{u"Nowhere", nullptr}, Case{kPrompt, nullptr}, Case{u"", nullptr}}) {
        CSelectPageDlg one;
        one.m_pSiteStructure = &site;
        one.m_strPageName = c.pageName;
        std::string label = Utf8FromCString(CString(c.pageName));
        ui::Run([&] { return one.DoModal(); },
                [&] {
                    HWND hDlg = ui::WaitForWindow(u"Select Page");
                    HWND hTree = Tree(hDlg);
                    HTREEITEM hSelected = Selection(hTree);
                    if (c.selected == nullptr) {
                        // The tree itself may put its caret on the root when it takes the focus.
                        EXPECT_TRUE(hSelected == nullptr || hSelected == Root(hTree)) << label;
                    } else {
                        ASSERT_NE(hSelected, nullptr) << label;
                        EXPECT_EQ(ui::TreeItemText(hTree, hSelected), c.selected) << label;
                        EXPECT_TRUE(IsInView(hTree, hSelected)) << label;
                    }
                    ui::ClickAndGoOn(hDlg, IDCANCEL);
                });
    }
}

// A folder opened in one run is open and in view in the next that has no page to preselect.
TEST_F(SelectPageDlgTest, LastExpandedFolderIsOpenAgainInTheNextRun) {
    // Enough pages before the folder that it starts out of view.
    CString strSite = u"<site>";
    for (int i = 0; i < 60; ++i) {
        strSite.AppendFormat(u"<page name=\"Page %d\"/>", i);
    }
    strSite += u"<folder name=\"News\"><page name=\"Today\"/></folder>"
               u"<folder name=\"Sports\"><page name=\"Results\"/></folder></site>";
    site.Parse(strSite);
    Run([](HWND hDlg) {
        HWND hTree = Tree(hDlg);
        HTREEITEM hNews = ui::FindTreeItem(hTree, u"News");
        HTREEITEM hSports = ui::FindTreeItem(hTree, u"Sports");
        EXPECT_FALSE(IsInView(hTree, hSports));
        ClickButton(hTree, hSports);
        EXPECT_EQ(LastExpanded(), CString(u"Sports"));
        // However the folder opens: by a double-click that selects it first, or once more after
        // it was closed.
        DoubleClickItem(hTree, hNews);
        WaitUntil([&] { return IsExpanded(hTree, hNews); }, "the folder to open");
        // The double-click's notifications may still be on their way when the state shows.
        WaitUntil([] { return LastExpanded() == CString(u"News"); }, "the profile to name News");
        EXPECT_EQ(LastExpanded(), CString(u"News"));
        ClickButton(hTree, hSports);
        ClickButton(hTree, hSports);
        ui::ClickAndGoOn(hDlg, IDCANCEL);
    });
    EXPECT_EQ(LastExpanded(), CString(u"Sports"));

    dlg.m_strPageName = kPrompt;
    Run([](HWND hDlg) {
        HWND hTree = Tree(hDlg);
        HTREEITEM hSports = ui::FindTreeItem(hTree, u"Sports");
        EXPECT_TRUE(IsExpanded(hTree, hSports));
        EXPECT_TRUE(IsInView(hTree, hSports));
        EXPECT_FALSE(IsExpanded(hTree, ui::FindTreeItem(hTree, u"News")));
        // Closing a folder is not opening one: the profile keeps the last opened.
        ClickButton(hTree, ui::FindTreeItem(hTree, u"News"));
        ClickButton(hTree, hSports);
        EXPECT_EQ(LastExpanded(), CString(u"News"));
        ui::ClickAndGoOn(hDlg, IDCANCEL);
    });
    EXPECT_EQ(LastExpanded(), CString(u"News"));

    // A page to preselect wins over the last expanded folder.
    CSelectPageDlg preselected;
    preselected.m_pSiteStructure = &site;
    preselected.m_strPageName = u"Page 1";
    ui::Run([&] { return preselected.DoModal(); },
            [&] {
                HWND hDlg = ui::WaitForWindow(u"Select Page");
                EXPECT_FALSE(IsExpanded(Tree(hDlg), ui::FindTreeItem(Tree(hDlg), u"News")));
                ui::ClickAndGoOn(hDlg, IDCANCEL);
            });
}

CRect ClientRectOf(HWND hDlg, HWND hChild) {
    CRect rc;
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

TEST_F(SelectPageDlgTest, ResizingGrowsTheTreeAndKeepsTheButtonsInTheCorner) {
    Run([](HWND hDlg) {
        HWND hGrip = ui::Item(hDlg, AFX_IDW_SIZE_BOX);
        EXPECT_TRUE(::IsWindowVisible(hGrip));
        CRect rcWindow;
        ::GetWindowRect(hDlg, &rcWindow);
        CRect rcClient;
        ::GetClientRect(hDlg, &rcClient);
        CRect rcTree = ClientRectOf(hDlg, Tree(hDlg));
        CRect rcOK = ClientRectOf(hDlg, ui::Item(hDlg, IDOK));
        CRect rcCancel = ClientRectOf(hDlg, ui::Item(hDlg, IDCANCEL));
        CRect rcGrip = ClientRectOf(hDlg, hGrip);
        EXPECT_EQ(rcGrip.right, rcClient.right);
        EXPECT_EQ(rcGrip.bottom, rcClient.bottom);
        EXPECT_GT(rcGrip.Width(), 8);
        EXPECT_LT(rcGrip.Width(), 30) << "the standard size, not the whole client area";

        // Wider and taller, as dragging the frame makes it.
        const int dx = 120;
        const int dy = 70;
        ::SetWindowPos(hDlg, nullptr, 0, 0, rcWindow.Width() + dx, rcWindow.Height() + dy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rcTreeNow = ClientRectOf(hDlg, Tree(hDlg));
        EXPECT_EQ(rcTreeNow, CRect(rcTree.left, rcTree.top, rcTree.right + dx, rcTree.bottom + dy));
        for (auto [nID, rcBefore] : {std::pair{IDOK, rcOK}, std::pair{IDCANCEL, rcCancel},
                                     std::pair{AFX_IDW_SIZE_BOX, rcGrip}}) {
            CRect rcNow = ClientRectOf(hDlg, ui::Item(hDlg, nID));
            EXPECT_EQ(rcNow.Size(), rcBefore.Size()) << nID;
            EXPECT_EQ(rcNow.TopLeft(), CPoint(rcBefore.left + dx, rcBefore.top + dy)) << nID;
        }

        // Never smaller than at the start: the system asks for the smallest size.
        MINMAXINFO info{};
        ::SendMessageW(hDlg, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, rcWindow.Width());
        EXPECT_EQ(info.ptMinTrackSize.y, rcWindow.Height());

        // The maximize and restore buttons.
        ::SendMessageW(hDlg, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        EXPECT_TRUE(::IsZoomed(hDlg));
        EXPECT_FALSE(::IsWindowVisible(hGrip));
        CRect rcMaxClient;
        ::GetClientRect(hDlg, &rcMaxClient);
        CRect rcOKMax = ClientRectOf(hDlg, ui::Item(hDlg, IDOK));
        EXPECT_EQ(rcMaxClient.right - rcOKMax.right, rcClient.right - rcOK.right);
        EXPECT_EQ(rcMaxClient.bottom - rcOKMax.bottom, rcClient.bottom - rcOK.bottom);
        ::SendMessageW(hDlg, WM_SYSCOMMAND, SC_RESTORE, 0);
        EXPECT_FALSE(::IsZoomed(hDlg));
        EXPECT_TRUE(::IsWindowVisible(hGrip));
        ui::ClickAndGoOn(hDlg, IDCANCEL);
    });
}

// The host's site text reaches the dialogs below the sheet, which hand it on to this one.
TEST(SelectPageSite, TheObjectsSiteReachesTheButtonDialog) {
    COrlenthExtension object;
    object.SetSiteStructure(kSite);
    fixtures::RunProperties(object, nullptr, [&](HWND hSheet, HWND hPage) {
        ui::SelectRow(hPage, IDC_ITEM_LIST, 1);
        ui::ClickAndGoOn(hPage, IDC_EDIT_ITEM);
        HWND hDlg = ui::WaitForWindow(u"Add Button");
        auto* pDlg = dynamic_cast<CMenuButtonDlg*>(CWnd::FromHandlePermanent(hDlg));
        ASSERT_NE(pDlg, nullptr);
        ASSERT_EQ(pDlg->m_pSiteStructure, &object.m_siteStructure);
        CSiteNode* pFirst = object.m_siteStructure.GetFirstChild(object.m_siteStructure.GetRoot());
        ASSERT_NE(pFirst, nullptr);
        EXPECT_EQ(pFirst->GetAttribute(u"name"), CString(u"News"));
        ui::ClickAndGoOn(hDlg, IDCANCEL);
        ui::WaitUntilGone(hDlg);
        ui::ClickAndGoOn(hSheet, IDCANCEL);
    });
}

// Pictures for a person to look at (build/screenshots/editor/): the tree with its three kinds of
// icon, and the dialog made wider and taller.
TEST_F(SelectPageDlgTest, Pictures) {
    dlg.m_strPageName = u"today";
    Run([](HWND hDlg) {
        EXPECT_TRUE(windriver::SaveWindowPicture(hDlg, fixtures::ShotPath("select-page.png")));
        CRect rcWindow;
        ::GetWindowRect(hDlg, &rcWindow);
        ::SetWindowPos(hDlg, nullptr, 0, 0, rcWindow.Width() + 160, rcWindow.Height() + 90,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_TRUE(
            windriver::SaveWindowPicture(hDlg, fixtures::ShotPath("select-page-resized.png")));
        ui::ClickAndGoOn(hDlg, IDCANCEL);
    });
}

} // namespace
