// The extension object: one per menu on a page. It is the menu (style, entries, breakpoints) with
// what the host tells it; its virtual operations, in this exact order, are the table through
// which the host drives it, each handing its work to the layer that does it.
#pragma once

#include <afx.h>

#include "model/MenuModel.h"
#include "model/ModuleApi.h"
#include "site/SiteStructure.h"
#include <orlenthext.h>

class CDC;

class TESSALINE_API COrlenthExtension : public IOrlenthExtension, public CMenuModel {
public:
    COrlenthExtension();

    // The operation table, in the host's slot order.
    ~COrlenthExtension() override;                                    // 0
    int GetVersion() override;                                        // 1
    void Draw(HDC hDC, const RECT* pRect) override;                   // 2
    void Properties(HWND hParent) override;                           // 3
    CString GetHtml(LPCTSTR lpszUnused) override;                     // 4
    CString GetHeaderHtml() override;                                 // 5
    BOOL CopyFiles(LPCTSTR lpszFolder, LPCTSTR lpszUnused) override;  // 6
    void Move(const RECT* pRect) override;                            // 7
    void Serialize(CArchive& ar) override;                            // 8
    BOOL UseDIV() override;                                           // 9
    void GetMinimumSize(int& nWidth, int& nHeight) override;          // 10
    CString GetBkColor() override;                                    // 11
    CString GetBkImage() override;                                    // 12
    CString GetUniqueName() override;                                 // 13
    void SetUniqueName(LPCTSTR lpszName) override;                    // 14
    void SetSiteStructure(LPCTSTR lpszText) override;                 // 15
    void SetID(int nID) override;                                     // 16
    BOOL IncludePngFix() override;                                    // 17
    int GetURLCount() override;                                       // 18
    CString GetURL(int nIndex) override;                              // 19
    void SetURL(int nIndex, LPCTSTR lpszURL) override;                // 20
    CString GetStartofPageHTML() override;                            // 21
    int GetAssetCount() override;                                     // 22
    CString GetAssetFileName(int nIndex) override;                    // 23
    void SetAssetFileName(int nIndex, LPCTSTR lpszFileName) override; // 24
    CString GetDocumentReadyScript() override;                        // 25
    void IncludeResource(CStringArray& list) override;                // 26
    CString GetTheme() override;                                      // 27
    void SetPublishFolders(CStringArray& folders) override;           // 28
    void SetRootFolder(LPCTSTR lpszFolder) override;                  // 29
    void SetSharedFolder(LPCTSTR lpszFolder) override;                // 30
    void SetStyleSheet(LPCTSTR lpszStyleSheet) override;              // 31
    CString GetBeginOfBodyHTML() override;                            // 32
    CString GetEndOfBodyHTML() override;                              // 33
    CString GetCSS() override;                                        // 34
    void IncludeFonts(CStringArray& list) override;                   // 35
    int GetDisplayMode() override;                                    // 36
    void LoadBreakpointData(int nID, int nUnused) override;           // 37
    CString GetBreakPointCSS(int, int, int nID, int) override;        // 38

    // Public operations the host does not call.
    void SetDefaults();
    void StoreBreakpointData();
    CString GetRealURL(LPCTSTR lpszURL);
    CString GetPublishSubFolder(LPCTSTR lpszName);
    CString PrepareImagesFolder(LPCTSTR lpszFolder, LPCTSTR lpszName);
    int GetURLCountMenu(CMenuItem* pItem);
    CMenuItem* GetMenuItem(int nIndex, int& nCounter, CMenuItem* pParent);
    void DrawCaret(CDC* pDC, int x, int y, COLORREF clr);

    // Beside the menu itself: the object's place, its theme, and the host's site and publish
    // rules.
    RECT m_rcObject{};
    CString m_strTheme;
    CSiteStructure m_siteStructure;
    CStringArray m_arrPublishFolders;

private:
    COrlenthExtension(const COrlenthExtension&) = delete;
    COrlenthExtension& operator=(const COrlenthExtension&) = delete;
};
