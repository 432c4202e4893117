#include "editor/SelectPageDlg.h"

#include <afxdx.h>

#include <vector>

#include "res/resource.h"

// windowsx.h names a macro after the site structure's member.
#undef GetFirstChild
#include "site/SiteStructure.h"

namespace {

// What the Menu item dialog's page box shows while no page is chosen.
constexpr const char16_t* kPagePrompt = u"Click 'Select' to choose a page";
constexpr const char16_t* kProfileSection = u"Settings";
constexpr const char16_t* kLastExpandedEntry = u"LastExpanded";

enum : int { kImageWebSite = 0, kImagePage = 1, kImageFolder = 2 };

// The icon at 16 x 16, its drawn size, rather than the system's large size scaled down.
HICON LoadSmallIcon(UINT nID) {
    HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCE(nID), RT_GROUP_ICON);
    return static_cast<HICON>(
        ::LoadImageW(hInstance, MAKEINTRESOURCE(nID), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
}

bool IsFolder(const CSiteNode* pNode) {
    return pNode->m_strTag.CompareNoCase(u"folder") == 0;
}

// Folders and pages are shown, with what is below them; any other node hides its subtree.
// Tags are lower case by the time this is asked.
bool IsShown(const CSiteNode* pNode) {
    return pNode->m_strTag == u"folder" || pNode->m_strTag == u"page";
}

CSiteNode* ChildAt(const CSiteNode* pNode, POSITION& pos) {
    return static_cast<CSiteNode*>(pNode->m_listChildren.GetNext(pos));
}

bool HasShownChild(const CSiteNode* pNode) {
    for (POSITION pos = pNode->m_listChildren.GetHeadPosition(); pos != nullptr;) {
        if (IsShown(ChildAt(pNode, pos))) {
            return true;
        }
    }
    return false;
}

// One step of a walk down the site: a node's own subtree is walked or skipped, or the walk ends.
enum class Walk { Descend, Skip, Stop };

// The nodes below pRoot depth first, with the nodes' list positions rather than recursion:
// however deep the site, the walk takes no stack per level. visit(pNode, above) sees each child of
// a node it descended into; above holds the nodes from pRoot down to pNode's parent.
template <class Visit> void WalkDown(const CSiteNode* pRoot, Visit visit) {
    struct Level {
        const CSiteNode* pNode;
        POSITION pos;
    };
    std::vector<Level> levels{{pRoot, pRoot->m_listChildren.GetHeadPosition()}};
    std::vector<const CSiteNode*> above{pRoot};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.pos == nullptr) {
            levels.pop_back();
            above.pop_back();
            continue;
        }
        CSiteNode* pNode = ChildAt(level.pNode, level.pos);
        const Walk step = visit(pNode, above);
        if (step == Walk::Stop) {
            return;
        }
        if (step == Walk::Descend) {
            levels.push_back({pNode, pNode->m_listChildren.GetHeadPosition()});
            above.push_back(pNode);
        }
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CSelectPageDlg, CResizableDialog)
ON_NOTIFY(NM_DBLCLK, IDC_PAGE_TREE, &CSelectPageDlg::OnDblClkTree)
ON_NOTIFY(TVN_ITEMEXPANDING, IDC_PAGE_TREE, &CSelectPageDlg::OnItemExpanding)
ON_NOTIFY(TVN_ITEMEXPANDED, IDC_PAGE_TREE, &CSelectPageDlg::OnItemExpanded)
ON_NOTIFY(TVN_SELCHANGED, IDC_PAGE_TREE, &CSelectPageDlg::OnSelChanged)
END_MESSAGE_MAP()

CSelectPageDlg::CSelectPageDlg(CWnd* pParent) : CResizableDialog(IDD_SELECT_PAGE, pParent) {
    m_hIcon = LoadSmallIcon(IDI_WEB_SITE);
}

CSelectPageDlg::~CSelectPageDlg() {
    if (m_hIcon != nullptr) {
        ::DestroyIcon(m_hIcon);
    }
}

const LAYOUT_TABLE_ENTRY* CSelectPageDlg::GetLayoutTable() const {
    static const LAYOUT_TABLE_ENTRY kLayout[] = {
        {IDC_PAGE_TREE, LAYOUT_STRETCH_RIGHT | LAYOUT_STRETCH_BOTTOM},
        {IDOK, LAYOUT_MOVE_X | LAYOUT_MOVE_Y},
        {IDCANCEL, LAYOUT_MOVE_X | LAYOUT_MOVE_Y},
        {-1, 0},
    };
    return kLayout;
}

void CSelectPageDlg::DoDataExchange(CDataExchange* pDX) {
    CResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAGE_TREE, m_tree);
}

BOOL CSelectPageDlg::OnInitDialog() {
    CResizableDialog::OnInitDialog();
    InitResizing(TRUE, TRUE, WS_CLIPCHILDREN | WS_THICKFRAME);
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    m_imageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    for (UINT nID : {IDI_WEB_SITE, IDI_PAGE, IDI_FOLDER}) {
        HICON hIcon = LoadSmallIcon(nID);
        m_imageList.Add(hIcon);
        ::DestroyIcon(hIcon);
    }
    m_tree.SetImageList(&m_imageList, TVSIL_NORMAL);

    m_items.clear(); // the items of an earlier run went with its window
    HTREEITEM hRoot = m_tree.InsertItem(u"Web Site", kImageWebSite, kImageWebSite);
    LowerCaseShownTags();
    if (m_pSiteStructure != nullptr) {
        FillChildren(hRoot, m_pSiteStructure->GetRoot());
    }
    m_tree.Expand(hRoot, TVE_EXPAND);

    if (!m_strPageName.IsEmpty() && m_strPageName != kPagePrompt) {
        if (HTREEITEM hItem = FindItem(m_strPageName)) {
            m_tree.SelectItem(hItem);
        }
    } else if (CWinApp* pApp = AfxGetApp()) {
        CString strLast = pApp->GetProfileString(kProfileSection, kLastExpandedEntry, u"");
        if (HTREEITEM hItem = FindItem(strLast)) {
            m_tree.EnsureVisible(hItem);
            m_tree.Expand(hItem, TVE_EXPAND);
        }
    }
    return TRUE;
}

// The walk of the whole tree lower-cases the tags of every node it looks at, the nodes shown and
// their direct children, as building every item at once would.
void CSelectPageDlg::LowerCaseShownTags() {
    if (m_pSiteStructure == nullptr) {
        return;
    }
    WalkDown(m_pSiteStructure->GetRoot(), [](CSiteNode* pNode, const auto&) {
        pNode->m_strTag.MakeLower();
        return IsShown(pNode) ? Walk::Descend : Walk::Skip;
    });
}

// A folder's or page's children become items when it is first opened: a site of any size opens
// with only its top level built. An item with shown children gets its button before they exist.
void CSelectPageDlg::FillChildren(HTREEITEM hParent, const CSiteNode* pParent) {
    if (m_tree.GetChildItem(hParent) != nullptr) {
        return;
    }
    m_tree.SetRedraw(FALSE);
    for (POSITION pos = pParent->m_listChildren.GetHeadPosition(); pos != nullptr;) {
        CSiteNode* pNode = ChildAt(pParent, pos);
        if (!IsShown(pNode)) {
            continue;
        }
        bool bFolder = pNode->m_strTag == u"folder";
        TVINSERTSTRUCTW insert{};
        insert.hParent = hParent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
        CString strName = pNode->GetAttribute(u"name");
        insert.item.pszText = const_cast<LPTSTR>(strName.GetString());
        insert.item.iImage = insert.item.iSelectedImage = bFolder ? kImageFolder : kImagePage;
        insert.item.lParam = reinterpret_cast<LPARAM>(pNode);
        insert.item.cChildren = HasShownChild(pNode) ? 1 : 0;
        if (HTREEITEM hItem = m_tree.InsertItem(&insert)) {
            m_items[pNode] = hItem;
        }
    }
    m_tree.SetRedraw(TRUE);
}

void CSelectPageDlg::OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pTreeView = reinterpret_cast<const NMTREEVIEWW*>(pNMHDR);
    if (pTreeView->action & TVE_EXPAND) {
        if (const CSiteNode* pNode = ItemNode(pTreeView->itemNew.hItem)) {
            FillChildren(pTreeView->itemNew.hItem, pNode);
        }
    }
    *pResult = 0;
}

// The items in depth-first order, an item before its children, are the shown nodes in document
// order below the root "Web Site": the search goes through the document, whether the items are
// built yet or not, and builds the items down to the one it found.
HTREEITEM CSelectPageDlg::FindItem(LPCTSTR lpszText) {
    if (lpszText == nullptr || *lpszText == 0) {
        return nullptr;
    }
    HTREEITEM hRoot = m_tree.GetRootItem();
    if (m_tree.GetItemText(hRoot).CompareNoCase(lpszText) == 0) {
        return hRoot;
    }
    if (m_pSiteStructure == nullptr) {
        return nullptr;
    }
    HTREEITEM hFound = nullptr;
    WalkDown(m_pSiteStructure->GetRoot(),
             [&](CSiteNode* pNode, const std::vector<const CSiteNode*>& above) {
                 if (!IsShown(pNode)) {
                     return Walk::Skip;
                 }
                 if (pNode->GetAttribute(u"name").CompareNoCase(lpszText) != 0) {
                     return Walk::Descend;
                 }
                 // Its parents' children are built, from the top down.
                 for (size_t i = 1; i < above.size(); ++i) {
                     FillChildren(m_items[above[i]], above[i]);
                 }
                 hFound = m_items[pNode];
                 return Walk::Stop;
             });
    return hFound;
}

CSiteNode* CSelectPageDlg::ItemNode(HTREEITEM hItem) const {
    return reinterpret_cast<CSiteNode*>(m_tree.GetItemData(hItem));
}

void CSelectPageDlg::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pTreeView = reinterpret_cast<const NMTREEVIEWW*>(pNMHDR);
    const auto* pNode = reinterpret_cast<const CSiteNode*>(pTreeView->itemNew.lParam);
    if ((pTreeView->itemNew.state & TVIS_SELECTED) != 0 && pNode != nullptr) {
        if (CWnd* pOK = GetDlgItem(IDOK)) {
            pOK->EnableWindow(!IsFolder(pNode));
        }
    }
    *pResult = 0;
}

void CSelectPageDlg::OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pTreeView = reinterpret_cast<const NMTREEVIEWW*>(pNMHDR);
    HTREEITEM hItem = pTreeView->itemNew.hItem;
    // Any opened folder counts, also one that is selected or was opened before in this run: a
    // test for the expanded state alone would miss a folder opened by a double-click.
    if (hItem != m_tree.GetRootItem() && (pTreeView->itemNew.state & TVIS_EXPANDED) != 0) {
        if (CWinApp* pApp = AfxGetApp()) {
            pApp->WriteProfileString(kProfileSection, kLastExpandedEntry,
                                     m_tree.GetItemText(hItem));
        }
    }
    *pResult = 0;
}

void CSelectPageDlg::OnDblClkTree(NMHDR*, LRESULT* pResult) {
    OnOK();
    *pResult = 0;
}

void CSelectPageDlg::OnOK() {
    HTREEITEM hItem = m_tree.GetSelectedItem();
    if (hItem == nullptr || hItem == m_tree.GetRootItem()) {
        return;
    }
    m_pSelectedNode = ItemNode(hItem);
    if (m_pSelectedNode == nullptr || IsFolder(m_pSelectedNode)) {
        return;
    }
    CResizableDialog::OnOK();
}
