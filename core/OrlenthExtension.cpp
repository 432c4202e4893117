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
    static_cast<CMenuStyle&>(*this) = CMenuStyle();
    m_nID = 0;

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
