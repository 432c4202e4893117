// The extension object: construction, defaults, the default menu and the trivial operations.
#include "core/OrlenthExtension.h"

namespace {

struct DefaultEntry {
    LPCTSTR text;
    LPCTSTR icon;
    int active;
    std::initializer_list<LPCTSTR> children;
};

const DefaultEntry kDefaultMenu[] = {
    {u"HOME", u"home", 1, {}},
    {u"ABOUT",
     u"user",
     0,
     {u"History", u"Executives", u"Board of Directors", u"Offices", u"---", u"Legal"}},
    {u"SERVICES",
     u"video-camera",
     0,
     {u"Web Design", u"Internet Marketing", u"Hosting", u"Domain Names", u"---", u"Planning",
      u"Deployment", u"---", u"Other solutions"}},
    {u"PROJECTS", u"picture-o", 0, {u"Current projects", u"Older project", u"Under development"}},
    {u"SOCIAL MEDIA",
     u"twitter",
     0,
     {u"Facebook", u"Twitter", u"LinkedIn", u"---", u"YouTube", u"Instagram", u"Pinterest"}},
    {u"CONTACT US", u"envelope", 0, {u"United Kingdom", u"France", u"Germany", u"---", u"USA"}},
};

} // namespace

COrlenthExtension::COrlenthExtension() {
    m_nCurrentBreakpoint = -1;
    SetDefaults();
}

COrlenthExtension::~COrlenthExtension() = default;

void COrlenthExtension::SetDefaults() {
    m_nID = 0;
    m_strFontName = u"Arial";
    m_nFontSize = 10;
    m_nReserved1 = 10;
    m_nReserved2 = 2;
    m_nFontStyle = 0;
    m_nTextAlign = 0;
    m_nTogglePosition = 0;
    m_nBorderWidth = 1;
    m_nMaxHeight = 340;
    m_nIconSize = 16;
    m_bFullWidth = 1;
    m_nArrowOffset = 4;
    m_nIconOffset = 0;
    m_nItemSpacing = 0;
    m_nBorderRadius = 0;
    m_nDropdownBorderRadius = 0;
    m_nMode = 1;
    m_bFixedPosition = 1;
    m_clrText = 0x777777;
    m_clrTextHover = 0xFFFFFF;
    m_clrTextActive = 0xFFFFFF;
    m_clrBackground = 0x222222;
    m_clrBackgroundHover = 0x222222;
    m_clrBackgroundActive = 0x080808;
    m_clrBorder = 0xE5E5E5;
    m_clrBorderHover = 0xE5E5E5;
    m_clrBorderActive = 0xE5E5E5;
    m_clrDropdownText = 0x777777;
    m_clrDropdownBackground = 0x222222;
    m_clrDropdownTextHover = 0xFFFFFF;
    m_clrDropdownBackgroundHover = 0x222222;
    m_clrDropdownBorder = 0xFFFFFF;
    m_clrDropdownShadow = 0x000000;
    m_nBreakpoint = 480;
    m_nPaddingBottom = 15;
    m_nPaddingLeft = 15;
    m_nPaddingRight = 15;
    m_nPaddingTop = 15;
    m_nDropdownPaddingBottom = 3;
    m_nDropdownPaddingLeft = 20;
    m_nDropdownPaddingRight = 20;
    m_nDropdownPaddingTop = 3;

    for (const DefaultEntry& entry : kDefaultMenu) {
        CMenuItem item;
        item.m_strText = entry.text;
        item.m_strIcon = entry.icon;
        item.m_bActive = entry.active;
        for (LPCTSTR child : entry.children) {
            CMenuItem sub;
            sub.m_strText = child;
            item.m_children.Add(sub);
        }
        m_items.Add(item);
    }

    m_strTitle = u"Menu";
    StoreBreakpointData();
}

int COrlenthExtension::GetVersion() {
    return 10;
}

void COrlenthExtension::Move(const RECT* pRect) {
    if (pRect != nullptr) {
        m_rcObject = *pRect;
    }
}

BOOL COrlenthExtension::UseDIV() {
    return TRUE;
}
CString COrlenthExtension::GetBkColor() {
    return {};
}
CString COrlenthExtension::GetBkImage() {
    return {};
}
CString COrlenthExtension::GetUniqueName() {
    return {};
}
void COrlenthExtension::SetUniqueName(LPCTSTR) {}
void COrlenthExtension::SetID(int nID) {
    m_nID = nID;
}
BOOL COrlenthExtension::IncludePngFix() {
    return FALSE;
}
CString COrlenthExtension::GetStartofPageHTML() {
    return {};
}
int COrlenthExtension::GetAssetCount() {
    return 0;
}
CString COrlenthExtension::GetAssetFileName(int) {
    return {};
}
void COrlenthExtension::SetAssetFileName(int, LPCTSTR) {}
CString COrlenthExtension::GetTheme() {
    return m_strTheme;
}

void COrlenthExtension::SetPublishFolders(CStringArray& folders) {
    m_arrPublishFolders.RemoveAll();
    for (INT_PTR i = 0; i < folders.GetSize(); ++i) {
        m_arrPublishFolders.Add(folders[i]);
    }
}

void COrlenthExtension::SetRootFolder(LPCTSTR) {}
void COrlenthExtension::SetSharedFolder(LPCTSTR) {}
void COrlenthExtension::SetStyleSheet(LPCTSTR) {}
CString COrlenthExtension::GetBeginOfBodyHTML() {
    return {};
}
CString COrlenthExtension::GetEndOfBodyHTML() {
    return {};
}
int COrlenthExtension::GetDisplayMode() {
    return m_bFullWidth;
}
