// The extension object's operations: each hands its work to the layer that does it, over the
// object's own menu and what the host has told it.
#include "core/OrlenthExtension.h"

#include "editor/Properties.h"
#include "model/DefaultMenu.h"
#include "model/MenuRecord.h"
#include "output/Breakpoints.h"
#include "output/Formatters.h"
#include "output/LinkEnumeration.h"
#include "output/Markup.h"
#include "output/PublishFolders.h"
#include "output/Scripts.h"
#include "output/Stylesheet.h"
#include "preview/Preview.h"

// A new object gets the same reset as a later SetDefaults call, so it has entries and a stored
// font size before the host makes its first call.
COrlenthExtension::COrlenthExtension() {
    SetDefaults();
}

COrlenthExtension::~COrlenthExtension() = default;

void COrlenthExtension::SetDefaults() {
    // Only the style part is replaced, through its base class. The theme, the object's rectangle,
    // the site structure and the publish folders keep what they hold.
    static_cast<CMenuStyle&>(*this) = CMenuStyle();
    m_nID = 0;
    AppendDefaultEntries(m_items);
    // Comes last because it files m_nFontSize as it stands after the reset, under the breakpoint
    // that is current at that moment.
    StoreBreakpointData();
}

int COrlenthExtension::GetVersion() {
    return 10;
}

// The design surface

void COrlenthExtension::Draw(HDC hDC, const RECT* pRect) {
    DrawPreview(hDC, pRect, *this, m_items, m_nItemHeight);
}

void COrlenthExtension::GetMinimumSize(int& nWidth, int& nHeight) {
    MeasureMinimumSize(*this, nWidth, nHeight);
}

// The leading :: is needed: this member has the same name and parameters as the drawing function,
// so a plain call would call itself without end.
void COrlenthExtension::DrawCaret(CDC* pDC, int x, int y, COLORREF clr) {
    ::DrawCaret(pDC, x, y, clr);
}

void COrlenthExtension::Move(const RECT* pRect) {
    // A null rectangle leaves the last known place as it is.
    if (pRect != nullptr) {
        m_rcObject = *pRect;
    }
}

void COrlenthExtension::Properties(HWND hParent) {
    // The font size goes into the breakpoint map only when the edit reports success. Otherwise the
    // map keeps the size it had for the current breakpoint.
    if (EditMenuProperties(hParent, *this, m_items, &m_siteStructure)) {
        StoreBreakpointData();
    }
}

// The record

void COrlenthExtension::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreMenuRecord(ar, *this);
    } else {
        LoadMenuRecord(ar, *this);
    }
}

// The published page

CString COrlenthExtension::GetHtml(LPCTSTR) {
    // GetHtml, GetHeaderHtml and CopyFiles all work from m_arrPublishFolders, so SetPublishFolders
    // has to come before them. A change between these calls would give the page and the copied
    // files different folder rules.
    return WriteMarkup(*this, m_items, m_arrPublishFolders);
}

CString COrlenthExtension::GetHeaderHtml() {
    return WriteHeaderScripts(m_arrPublishFolders);
}

CString COrlenthExtension::GetCSS() {
    return WriteStylesheet(*this, m_nItemHeight);
}

CString COrlenthExtension::GetDocumentReadyScript() {
    return DocumentReadyScript();
}

BOOL COrlenthExtension::CopyFiles(LPCTSTR lpszFolder, LPCTSTR) {
    return CopyMenuFiles(m_items, m_arrPublishFolders, lpszFolder);
}

void COrlenthExtension::IncludeResource(CStringArray& list) {
    AddNeededResources(m_items, list);
}

void COrlenthExtension::IncludeFonts(CStringArray& list) {
    AddUnique(list, m_strFontName);
}

CString COrlenthExtension::GetRealURL(LPCTSTR lpszURL) {
    return RealURL(m_arrPublishFolders, lpszURL);
}

CString COrlenthExtension::GetPublishSubFolder(LPCTSTR lpszName) {
    return PublishSubFolder(m_arrPublishFolders, lpszName);
}

CString COrlenthExtension::PrepareImagesFolder(LPCTSTR lpszFolder, LPCTSTR lpszName) {
    // The :: reaches the free function with three parameters. Without it the two-parameter member
    // hides that function and the call does not compile.
    return ::PrepareImagesFolder(m_arrPublishFolders, lpszFolder, lpszName);
}

void COrlenthExtension::SetPublishFolders(CStringArray& folders) {
    // The new list replaces the old one: three folders followed by a call with one leave one. The
    // argument must be a different array, since m_arrPublishFolders is emptied before the copy.
    m_arrPublishFolders.RemoveAll();
    for (INT_PTR i = 0; i < folders.GetSize(); ++i) {
        m_arrPublishFolders.Add(folders[i]);
    }
}

// Breakpoints

void COrlenthExtension::LoadBreakpointData(int nID, int) {
    // Sets the key under which later StoreBreakpointData calls file the font size. The size of the
    // breakpoint being left is not stored here; Properties does that after each successful edit.
    m_nCurrentBreakpoint = nID;
    LoadBreakpointFontSize(m_mapBreakpoints, nID, m_nFontSize);
}

// For example, after LoadBreakpointData(768, 0), an edit that leaves m_nFontSize at 14 files 14
// under 768.
void COrlenthExtension::StoreBreakpointData() {
    StoreBreakpointFontSize(m_mapBreakpoints, m_nCurrentBreakpoint, m_nFontSize);
}

CString COrlenthExtension::GetBreakPointCSS(int, int, int nID, int) {
    // The breakpoint is the one the caller names, which need not be m_nCurrentBreakpoint. The
    // other three numbers are ignored.
    return WriteBreakpointStylesheet(m_mapBreakpoints, nID, m_nFontSize);
}

// Links

// The host walks the links by number, one call each: the index answers each call in constant
// time, in the order that GetMenuItem's walk numbers them.
int COrlenthExtension::GetURLCount() {
    return m_entryIndex.Count(m_items);
}

CString COrlenthExtension::GetURL(int nIndex) {
    CMenuItem* pItem = m_entryIndex.At(m_items, nIndex);
    // When the index yields no entry the result is an empty string, and SetURL with the same
    // number changes nothing.
    return pItem != nullptr ? pItem->m_strURL : CString();
}

void COrlenthExtension::SetURL(int nIndex, LPCTSTR lpszURL) {
    CMenuItem* pItem = m_entryIndex.At(m_items, nIndex);
    if (pItem != nullptr) {
        pItem->m_strURL = lpszURL;
    }
}

int COrlenthExtension::GetURLCountMenu(CMenuItem* pItem) {
    // pItem is dereferenced at once and must not be null, unlike the parent in GetMenuItem.
    return CountLinksBelow(*pItem);
}

CMenuItem* COrlenthExtension::GetMenuItem(int nIndex, int& nCounter, CMenuItem* pParent) {
    // A null parent starts the search at the top-level entries. The counter is the caller's
    // variable, passed on by reference, so it must have a value before the call.
    return FindLink(pParent != nullptr ? pParent->m_children : m_items, nIndex, nCounter);
}

// The site

void COrlenthExtension::SetSiteStructure(LPCTSTR lpszText) {
    // Properties passes this structure to the editor, so the host's text has to arrive before the
    // dialog opens.
    m_siteStructure.Parse(lpszText);
}

// What this menu leaves to the host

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
// The name is dropped, so GetUniqueName stays empty whatever the host sets.
void COrlenthExtension::SetUniqueName(LPCTSTR) {}
void COrlenthExtension::SetID(int nID) {
    // Holds until the next SetDefaults, which puts the number back to 0.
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
    // The full-width flag itself serves as the mode number, so 0 means that it is off.
    return m_bFullWidth;
}
