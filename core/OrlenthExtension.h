// The extension object: one per menu on a page. Its fields are the menu's settings and entries;
// its virtual operations, in this exact order, are the table through which the host drives it.
#pragma once

#include <afx.h>

#include "core/MenuItem.h"
#include "core/ModuleApi.h"
#include "site/SiteStructure.h"

class CDC;

// The colour pickers store this instead of a COLORREF for "transparent".
constexpr COLORREF CLR_TRANSPARENT_VALUE = 0xFF000000;
// A drop-down shadow colour of this value writes no shadow.
constexpr COLORREF CLR_SHADOW_OFF = 0xFEFEFE;

class TESSALINE_API COrlenthExtension {
public:
    COrlenthExtension();

    // The operation table; slot numbers are the host's.
    virtual ~COrlenthExtension();                                    // 0
    virtual int GetVersion();                                        // 1
    virtual void Draw(HDC hDC, const RECT* pRect);                   // 2
    virtual void Properties(HWND hParent);                           // 3
    virtual CString GetHtml(LPCTSTR lpszUnused);                     // 4
    virtual CString GetHeaderHtml();                                 // 5
    virtual BOOL CopyFiles(LPCTSTR lpszFolder, LPCTSTR lpszUnused);  // 6
    virtual void Move(const RECT* pRect);                            // 7
    virtual void Serialize(CArchive& ar);                            // 8
    virtual BOOL UseDIV();                                           // 9
    virtual void GetMinimumSize(int& nWidth, int& nHeight);          // 10
    virtual CString GetBkColor();                                    // 11
    virtual CString GetBkImage();                                    // 12
    virtual CString GetUniqueName();                                 // 13
    virtual void SetUniqueName(LPCTSTR lpszName);                    // 14
    virtual void SetSiteStructure(LPCTSTR lpszText);                 // 15
    virtual void SetID(int nID);                                     // 16
    virtual BOOL IncludePngFix();                                    // 17
    virtual int GetURLCount();                                       // 18
    virtual CString GetURL(int nIndex);                              // 19
    virtual void SetURL(int nIndex, LPCTSTR lpszURL);                // 20
    virtual CString GetStartofPageHTML();                            // 21
    virtual int GetAssetCount();                                     // 22
    virtual CString GetAssetFileName(int nIndex);                    // 23
    virtual void SetAssetFileName(int nIndex, LPCTSTR lpszFileName); // 24
    virtual CString GetDocumentReadyScript();                        // 25
    virtual void IncludeResource(CStringArray& list);                // 26
    virtual CString GetTheme();                                      // 27
    virtual void SetPublishFolders(CStringArray& folders);           // 28
    virtual void SetRootFolder(LPCTSTR lpszFolder);                  // 29
    virtual void SetSharedFolder(LPCTSTR lpszFolder);                // 30
    virtual void SetStyleSheet(LPCTSTR lpszStyleSheet);              // 31
    virtual CString GetBeginOfBodyHTML();                            // 32
    virtual CString GetEndOfBodyHTML();                              // 33
    virtual CString GetCSS();                                        // 34
    virtual void IncludeFonts(CStringArray& list);                   // 35
    virtual int GetDisplayMode();                                    // 36
    virtual void LoadBreakpointData(int nID, int nUnused);           // 37
    virtual CString GetBreakPointCSS(int, int, int nID, int);        // 38

    // Public operations the host does not call.
    void SetDefaults();
    void StoreBreakpointData();
    CString GetRealURL(LPCTSTR lpszURL);
    CString GetPublishSubFolder(LPCTSTR lpszName);
    CString PrepareImagesFolder(LPCTSTR lpszFolder, LPCTSTR lpszName);
    int GetURLCountMenu(CMenuItem* pItem);
    CMenuItem* GetMenuItem(int nIndex, int& nCounter, CMenuItem* pParent);
    void DrawCaret(CDC* pDC, int x, int y, COLORREF clr);

    // Settings, in declaration order.
    RECT m_rcObject{};
    int m_nID = 0;
    CString m_strTheme;
    CString m_strFontName;
    int m_nFontSize = 0;
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
    int m_nFontStyle = 0;
    int m_nTextAlign = 0;
    int m_nTogglePosition = 0;
    int m_nBorderWidth = 0;
    CString m_strTitle;
    int m_nItemHeight = 46; // what Draw measures for the default menu, until it first runs
    int m_nMaxHeight = 0;
    int m_nIconSize = 0;
    CSiteStructure m_siteStructure;
    int m_bFullWidth = 0;
    int m_nArrowOffset = 0;
    int m_nIconOffset = 0;
    int m_nItemSpacing = 0;
    int m_nBorderRadius = 0;
    int m_nDropdownBorderRadius = 0;
    int m_nMode = 0;
    int m_bFixedPosition = 0;
    CMenuItemArray m_items;
    CStringArray m_arrPublishFolders;
    COLORREF m_clrText = 0;
    COLORREF m_clrTextHover = 0;
    COLORREF m_clrTextActive = 0;
    COLORREF m_clrBackground = 0;
    COLORREF m_clrBackgroundHover = 0;
    COLORREF m_clrBackgroundActive = 0;
    COLORREF m_clrBorder = 0;
    COLORREF m_clrBorderHover = 0;
    COLORREF m_clrBorderActive = 0;
    COLORREF m_clrDropdownText = 0;
    COLORREF m_clrDropdownBackground = 0;
    COLORREF m_clrDropdownTextHover = 0;
    COLORREF m_clrDropdownBackgroundHover = 0;
    COLORREF m_clrDropdownBorder = 0;
    COLORREF m_clrDropdownShadow = 0;
    int m_nBreakpoint = 0;
    int m_nPaddingBottom = 0;
    int m_nPaddingLeft = 0;
    int m_nPaddingRight = 0;
    int m_nPaddingTop = 0;
    int m_nDropdownPaddingBottom = 0;
    int m_nDropdownPaddingLeft = 0;
    int m_nDropdownPaddingRight = 0;
    int m_nDropdownPaddingTop = 0;
    int m_nCurrentBreakpoint = -1;
    CMapStringToString m_mapBreakpoints{10};

private:
    COrlenthExtension(const COrlenthExtension&) = delete;
    COrlenthExtension& operator=(const COrlenthExtension&) = delete;
};
