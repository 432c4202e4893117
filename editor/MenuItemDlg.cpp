/*
 * Takes a menu entry's link apart into a link type and a value, lets the user change them, and
 * puts the link together again on OK. The controls and the members are two copies of the same
 * state: a handler typically pulls the controls in with UpdateData(TRUE), changes members and
 * pushes them back with UpdateData(FALSE), and leaving out the first step would undo what the user
 * has typed. OnInitDialog picks the type from the address, and ShowLayout then shows the controls
 * that fit it. m_strURL carries the link throughout, except that a file's path stays in
 * m_strFileName until OnOK.
 */
#include "editor/MenuItemDlg.h"

#include <vector>

#include "editor/SelectPageDlg.h"
#include "res/resource.h"

// windowsx.h names a macro after the site structure's member.
#undef GetFirstChild
#include "site/SiteStructure.h"

BEGIN_MESSAGE_MAP(CMenuItemDlg, CDialog)
ON_EN_CHANGE(IDC_ITEM_TEXT, &CMenuItemDlg::OnTextChanged)
ON_CBN_SELCHANGE(IDC_LINK_TYPE, &CMenuItemDlg::OnLinkTypeChanged)
ON_BN_CLICKED(IDC_SELECT_PAGE, &CMenuItemDlg::OnSelectPage)
ON_CBN_SELCHANGE(IDC_TARGET_TYPE, &CMenuItemDlg::OnTargetTypeChanged)
ON_CBN_SELCHANGE(IDC_LINK_BOOKMARK, &CMenuItemDlg::OnBookmarkChanged)
ON_CBN_SELCHANGE(IDC_ICON_LIST, &CMenuItemDlg::OnSelChangeIcon)
ON_BN_CLICKED(IDC_BROWSE_FILE, &CMenuItemDlg::OnBrowse)
END_MESSAGE_MAP()

namespace {

// These values are the list positions in IDC_LINK_TYPE and IDC_TARGET_TYPE, so they must follow
// the order in which OnInitDialog adds the strings.
enum LinkType { kExternal = 0, kPage = 1, kEmail = 2, kFile = 3 };
enum TargetType { kSameWindow = 0, kNewWindow = 1, kOtherFrame = 2 };

// CSelectPageDlg compares the page name it is given with its own copy of this text to tell that no
// page is chosen; the two must stay the same.
constexpr LPCTSTR kPagePrompt = u"Click 'Select' to choose a page";

// The first node below pRoot, depth first in document order, for which match holds. The walk
// keeps its own stack, so a site nested however deep cannot exhaust the thread's.
template <typename Match>
CSiteNode* FindNode(CSiteStructure* pSite, CSiteNode* pRoot, Match match) {
    // The stack holds the nodes whose children are being walked. With A (child A1) and B below the
    // root, the order is A, A1, B; the root itself is not tested.
    std::vector<CSiteNode*> parents{pRoot};
    CSiteNode* pNode = pSite->GetFirstChild(pRoot);
    for (;;) {
        if (pNode != nullptr) {
            if (match(*pNode)) {
                return pNode;
            }
            parents.push_back(pNode);
            pNode = pSite->GetFirstChild(pNode);
            continue;
        }
        parents.pop_back();
        if (parents.empty()) {
            return nullptr;
        }
        // GetNextChild takes the parent, so once a subtree is done the walk goes on with the
        // sibling after it.
        pNode = pSite->GetNextChild(parents.back());
    }
}

// One row per Layout value: the label of the link row and which groups of controls go with it.
struct LayoutRow {
    LPCTSTR lpszLabel;
    bool bURL, bPage, bFile, bTargets, bBookmarks;
};

} // namespace

CMenuItemDlg::CMenuItemDlg(CWnd* pParent) : CDialog(IDD_MENU_ITEM, pParent) {}

// The chosen bookmark and icon are not exchanged here; their handlers read the lists themselves.
// DDX_CBIndex reads a list without a selection as -1.
void CMenuItemDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ICON_LIST, m_comboIcon);
    DDX_Control(pDX, IDC_LINK_BOOKMARK, m_comboBookmark);
    DDX_Text(pDX, IDC_ITEM_TEXT, m_strText);
    DDX_Text(pDX, IDC_LINK_PAGE, m_strPageName);
    DDX_CBString(pDX, IDC_TARGET_VALUE, m_strTarget);
    DDX_Text(pDX, IDC_LINK_URL, m_strURL);
    DDX_CBIndex(pDX, IDC_LINK_TYPE, m_nLinkType);
    DDX_Control(pDX, IDC_LINK_URL, m_comboURL);
    DDX_Control(pDX, IDC_TARGET_TYPE, m_comboTargetType);
    DDX_CBIndex(pDX, IDC_TARGET_TYPE, m_nTargetType);
    DDX_Text(pDX, IDC_LINK_FILE, m_strFileName);
}

CSiteNode* CMenuItemDlg::FindCurrentPage() {
    if (m_pSiteStructure == nullptr) {
        return nullptr;
    }
    return FindNode(m_pSiteStructure, m_pSiteStructure->GetRoot(), [](const CSiteNode& node) {
        return node.GetAttribute(u"current_page").CompareNoCase(u"true") == 0;
    });
}

CSiteNode* CMenuItemDlg::FindPageByName(LPCTSTR lpszName) {
    if (m_pSiteStructure == nullptr) {
        return nullptr;
    }
    return FindNode(m_pSiteStructure, m_pSiteStructure->GetRoot(),
                    [lpszName](const CSiteNode& node) {
                        return node.GetAttribute(u"name").CompareNoCase(lpszName) == 0;
                    });
}

// Only direct children of the page count as its bookmarks. The empty item put in first is the one
// that SetCurSel(0) selects elsewhere to mean no bookmark.
void CMenuItemDlg::FillBookmarks(CSiteNode* pNode) {
    if (pNode == nullptr) {
        pNode = m_pCurrentPage;
    }
    if (pNode == nullptr || m_pSiteStructure == nullptr) {
        return;
    }
    m_comboBookmark.ResetContent();
    m_comboBookmark.AddString(u"");
    for (CSiteNode* pChild = m_pSiteStructure->GetFirstChild(pNode); pChild != nullptr;
         pChild = m_pSiteStructure->GetNextChild(pNode)) {
        if (pChild->m_strTag.CompareNoCase(u"bookmark") == 0) {
            m_comboBookmark.AddString(pChild->GetAttribute(u"name"));
        }
    }
}

void CMenuItemDlg::ShowLayout(Layout layout) {
    static const LayoutRow kRows[] = {
        {u"&URL:", true, false, false, true, false},     // External
        {u"&Page:", false, true, false, true, true},     // Page
        {u"T&o:", true, false, false, false, false},     // Email
        {u"Filename:", false, false, true, true, false}, // File
        {u"Type:", false, false, false, true, false},    // Action
    };
    // The enum value is the index, so the rows must stay in the order of Layout.
    const LayoutRow& row = kRows[static_cast<int>(layout)];
    auto show = [this](int nID, bool bShow) {
        GetDlgItem(nID)->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    };
    SetDlgItemText(IDC_LINK_LABEL, row.lpszLabel);
    show(IDC_LINK_URL, row.bURL);
    if (row.bURL) {
        GetDlgItem(IDC_LINK_URL)->EnableWindow(TRUE);
    }
    show(IDC_LINK_PAGE, row.bPage);
    show(IDC_SELECT_PAGE, row.bPage);
    show(IDC_LINK_FILE, row.bFile);
    show(IDC_BROWSE_FILE, row.bFile);
    EnableTargetControls(row.bTargets);
    // The bookmark list stays visible in every layout and is only enabled or disabled.
    GetDlgItem(IDC_LINK_BOOKMARK)->EnableWindow(row.bBookmarks);
}

// Enabling leaves the value box alone, because that box also depends on the target type;
// EnableTargetValue decides it.
void CMenuItemDlg::EnableTargetControls(BOOL bEnable) {
    for (int nID : {IDC_TARGET_LABEL, IDC_TARGET_TYPE, IDC_TARGET_VALUE_LABEL}) {
        GetDlgItem(nID)->EnableWindow(bEnable);
    }
    if (!bEnable) {
        GetDlgItem(IDC_TARGET_VALUE)->EnableWindow(FALSE);
    }
}

void CMenuItemDlg::EnableTargetValue() {
    GetDlgItem(IDC_TARGET_VALUE)->EnableWindow(m_nTargetType == kOtherFrame);
}

// Fills the lists, lets the base class create the control bindings and show the members, then
// works out link type and target from the stored strings. The lists are filled by control ID
// because the combo box members have no window before the base call.
BOOL CMenuItemDlg::OnInitDialog() {
    // The fixed contents of the three lists, in place before the members are shown in them.
    for (LPCTSTR lpszItem :
         {u"External web address", u"Page in this project", u"Email address", u"File"}) {
        SendDlgItemMessage(IDC_LINK_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem));
    }
    for (LPCTSTR lpszItem : {u"Open in the same browser window", u"Open in a new browser window",
                             u"Open in another window or frame"}) {
        SendDlgItemMessage(IDC_TARGET_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem));
    }
    for (LPCTSTR lpszItem : {u"_blank", u"_self", u"_parent", u"_top"}) {
        SendDlgItemMessage(IDC_TARGET_VALUE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem));
    }
    CDialog::OnInitDialog();

    m_comboURL.LoadHistory(u"URL_History");
    // Must come before the link is analysed: a bare "#name" is looked up in the current page's
    // bookmarks.
    m_pCurrentPage = FindCurrentPage();
    FillBookmarks(m_pCurrentPage);

    // A named target other than "_self" and "_blank", such as "_top" or a frame's name, counts as
    // another window or frame.
    if (m_strTarget.IsEmpty() || m_strTarget.CompareNoCase(u"_self") == 0) {
        m_nTargetType = kSameWindow;
    } else if (m_strTarget.CompareNoCase(u"_blank") == 0) {
        m_nTargetType = kNewWindow;
    } else {
        m_nTargetType = kOtherFrame;
    }
    m_comboTargetType.SetCurSel(m_nTargetType);

    GetDlgItem(IDC_BROWSE_FILE)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_LINK_FILE)->ShowWindow(SW_HIDE);

    // Sets member and list together, since the next UpdateData(TRUE) overwrites the member with
    // the list's selection.
    auto selectLinkType = [this](int nType) {
        m_nLinkType = nType;
        SendDlgItemMessage(IDC_LINK_TYPE, CB_SETCURSEL, static_cast<WPARAM>(nType));
    };
    // Without a colon there is no scheme, so the link is relative.
    int nColon = m_strURL.Find(u':');
    if (nColon < 0) {
        // A page of the project, a bookmark of the current page, or a relative address.
        m_strPageName = kPagePrompt;
        SetDlgItemText(IDC_LINK_PAGE, kPagePrompt);
        bool bPage = false;
        if (m_strURL.Find(u"./") >= 0) {
            // The page name is the last path part without its extension: "./docs/about.htm#team"
            // gives "about.htm#team" and then "about".
            m_strPageName = m_strURL.Mid(m_strURL.ReverseFind(u'/') + 1);
            int nDot = m_strPageName.ReverseFind(u'.');
            if (nDot >= 0) {
                m_strPageName = m_strPageName.Left(nDot);
            }
            if (CSiteNode* pPage = FindPageByName(m_strPageName)) {
                selectLinkType(kPage);
                ShowLayout(Layout::Page);
                SetDlgItemText(IDC_LINK_PAGE, m_strPageName);
                FillBookmarks(pPage);
                bPage = true;
            }
        }
        // The list now holds the bookmarks of the page found above, or else the current page's. A
        // bookmark missing from it turns the whole link into an external address, even when the
        // page was found.
        int nHash = m_strURL.Find(u'#');
        if (nHash >= 0) {
            int nBookmark = m_comboBookmark.FindStringExact(-1, m_strURL.Mid(nHash + 1));
            if (nBookmark >= 0) {
                m_comboBookmark.SetCurSel(nBookmark);
                selectLinkType(kPage);
                ShowLayout(Layout::Page);
                bPage = true;
            } else {
                selectLinkType(kExternal);
                bPage = false;
            }
        }
        if (!bPage) {
            // A relative address that names no page of the project: an address like any other.
            ShowLayout(Layout::External);
        }
    } else {
        // The scheme is compared in lower case, so "MailTo:" is also taken as an e-mail link.
        CString strScheme = m_strURL.Left(nColon);
        strScheme.MakeLower();
        if (strScheme == u"mailto") {
            selectLinkType(kEmail);
            ShowLayout(Layout::Email);
        } else if (strScheme == u"file") {
            selectLinkType(kFile);
            ShowLayout(Layout::File);
            int nPrefix = m_strURL.Find(u"file://");
            if (nPrefix >= 0) {
                m_strFileName = m_strURL.Mid(nPrefix + 7);
            }
            SetDlgItemText(IDC_LINK_FILE, m_strFileName);
        } else if (strScheme == u"smartlink") {
            // A navigation action: kept as it is unless the user picks a link type.
            selectLinkType(-1);
            // With no type selected the exchange reads -1, which matches no case in
            // OnLinkTypeChanged and keeps OnOK from rebuilding the address.
            ShowLayout(Layout::Action);
        } else {
            selectLinkType(kExternal);
            ShowLayout(Layout::External);
        }
    }
    if (m_strURL.IsEmpty()) {
        // A new entry starts as a page of the project.
        selectLinkType(kPage);
        // Called by hand because selecting an item with CB_SETCURSEL sends no CBN_SELCHANGE.
        OnLinkTypeChanged();
    }
    EnableTargetValue();
    if (!m_bAddMode) {
        SetWindowText(u"Edit Menu Item");
    }
    m_comboIcon.MatchSelectionHeight(::GetDlgItem(m_hWnd, IDC_LINK_TYPE));
    FillIconList(m_comboIcon, m_strIcon);
    UpdateOKButton();
    return TRUE;
}

// Reads all the controls, not just the text, so whatever was set in a member alone is replaced by
// what its control shows.
void CMenuItemDlg::UpdateOKButton() {
    UpdateData(TRUE);
    GetDlgItem(IDOK)->EnableWindow(!m_strText.IsEmpty());
}

void CMenuItemDlg::OnTextChanged() {
    UpdateOKButton();
}

// Starts a fresh value for the new type. E-mail and file links also lose their target, as their
// layout or reset calls for the same window.
void CMenuItemDlg::OnLinkTypeChanged() {
    UpdateData(TRUE);
    switch (m_nLinkType) {
    case kExternal:
        // An address containing "./" is kept as a relative one; anything else gives way to the
        // bare prefix.
        if (m_strURL.Find(u"./") < 0) {
            m_strURL = u"http://";
        }
        ShowLayout(Layout::External);
        break;
    case kPage:
        ShowLayout(Layout::Page);
        m_strURL.Empty();
        m_strPageName = kPagePrompt;
        break;
    case kEmail:
        m_strURL = u"mailto:";
        ShowLayout(Layout::Email);
        m_strTarget.Empty();
        m_nTargetType = kSameWindow;
        break;
    case kFile:
        m_strURL = u"file://";
        ShowLayout(Layout::File);
        m_strTarget.Empty();
        m_nTargetType = kSameWindow;
        break;
    default:
        break;
    }
    if (m_nLinkType >= kExternal && m_nLinkType <= kFile) {
        m_comboBookmark.SetCurSel(0);
    }
    if (m_nLinkType == kPage) {
        GetDlgItem(IDC_SELECT_PAGE)->SetFocus();
    } else {
        // Focus goes to the edit field inside the combo box. GetComboBoxInfo fails unless cbSize
        // is set first.
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (::GetComboBoxInfo(m_comboURL, &info) && info.hwndItem != nullptr) {
            ::SetFocus(info.hwndItem);
        }
    }
    UpdateData(FALSE);
    EnableTargetValue();
}

// Takes both name and address from the chosen node and refills the bookmarks from it; after Cancel
// nothing changes.
void CMenuItemDlg::OnSelectPage() {
    UpdateData(TRUE);
    CSelectPageDlg dlg;
    dlg.m_pSiteStructure = m_pSiteStructure;
    dlg.m_strPageName = m_strPageName;
    if (dlg.DoModal() != IDOK) {
        return;
    }
    if (CSiteNode* pNode = dlg.m_pSelectedNode) {
        m_strPageName = pNode->GetAttribute(u"name");
        m_strURL = pNode->GetAttribute(u"url");
        FillBookmarks(pNode);
    }
    m_nLinkType = kPage;
    // Refilling the list cleared its selection, so the empty item is selected again.
    m_comboBookmark.SetCurSel(0);
    UpdateData(FALSE);
}

void CMenuItemDlg::OnBookmarkChanged() {
    int nSel = m_comboBookmark.GetCurSel();
    if (nSel < 0) {
        return;
    }
    UpdateData(TRUE);
    CString strBookmark;
    m_comboBookmark.GetLBText(nSel, strBookmark);
    int nHash = m_strURL.Find(u'#');
    if (!strBookmark.IsEmpty()) {
        if (m_nLinkType == kPage) {
            // Replaces an existing fragment instead of adding a second: "a.htm#x" with "y" chosen
            // becomes "a.htm#y". The empty item cuts it back to "a.htm".
            m_strURL = (nHash >= 0 ? m_strURL.Left(nHash) : m_strURL) + u"#" + strBookmark;
        }
    } else if (nHash >= 0) {
        m_strURL = m_strURL.Left(nHash);
    }
    UpdateData(FALSE);
}

void CMenuItemDlg::OnTargetTypeChanged() {
    UpdateData(TRUE);
    switch (m_nTargetType) {
    case kSameWindow:
        m_strTarget = u"_self";
        break;
    case kNewWindow:
        m_strTarget = u"_blank";
        break;
    case kOtherFrame:
        // Emptied so that the user can enter a frame's name in the box enabled below. Left empty,
        // it reads as the same window when the dialog next opens.
        m_strTarget.Empty();
        break;
    default:
        break;
    }
    EnableTargetValue();
    UpdateData(FALSE);
}

void CMenuItemDlg::OnSelChangeIcon() {
    int nIndex = m_comboIcon.GetCurSel();
    // Item 0 stands for no icon, and so does a list without a selection, which gives -1.
    if (nIndex > 0) {
        m_comboIcon.GetLBText(nIndex, m_strIcon);
    } else {
        m_strIcon.Empty();
    }
}

void CMenuItemDlg::OnBrowse() {
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    u"All Files (*.*)|*.*||");
    if (dlg.DoModal() != IDOK) {
        return;
    }
    // Pulls in the other edits first, because the UpdateData(FALSE) below rewrites every exchanged
    // control.
    UpdateData(TRUE);
    m_strFileName = dlg.GetPathName();
    UpdateData(FALSE);
}

void CMenuItemDlg::OnOK() {
    UpdateData(TRUE);
    // Offered whatever the link type; the history itself leaves out what is not an address.
    m_comboURL.AddToHistory();
    if (m_nLinkType == kFile) {
        m_strURL = u"file://" + m_strFileName;
    }
    // CDialog::OnOK reads the controls once more; without this the address built above would be
    // overwritten by the old text of the URL box.
    UpdateData(FALSE);
    CDialog::OnOK();
}
