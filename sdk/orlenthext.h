// The host application's declaration of a page object's operation table, as its extension
// interface publishes it: an extension module's object class derives from it, and the host calls
// objects only through it. The slot order is the contract between the two.
#pragma once

#include "afxarch.h"
#include "afxcoll.h"
#include "afxstr.h"

class IOrlenthExtension {
public:
    virtual ~IOrlenthExtension() = default;                      // 0
    virtual int GetVersion() = 0;                                // 1
    virtual void Draw(HDC hDC, const RECT* pRect) = 0;           // 2
    virtual void Properties(HWND hParent) = 0;                   // 3
    virtual CString GetHtml(LPCTSTR unused) = 0;                 // 4
    virtual CString GetHeaderHtml() = 0;                         // 5
    virtual BOOL CopyFiles(LPCTSTR folder, LPCTSTR unused) = 0;  // 6
    virtual void Move(const RECT* pRect) = 0;                    // 7
    virtual void Serialize(CArchive& ar) = 0;                    // 8
    virtual BOOL UseDIV() = 0;                                   // 9
    virtual void GetMinimumSize(int& width, int& height) = 0;    // 10
    virtual CString GetBkColor() = 0;                            // 11
    virtual CString GetBkImage() = 0;                            // 12
    virtual CString GetUniqueName() = 0;                         // 13
    virtual void SetUniqueName(LPCTSTR name) = 0;                // 14
    virtual void SetSiteStructure(LPCTSTR text) = 0;             // 15
    virtual void SetID(int id) = 0;                              // 16
    virtual BOOL IncludePngFix() = 0;                            // 17
    virtual int GetURLCount() = 0;                               // 18
    virtual CString GetURL(int index) = 0;                       // 19
    virtual void SetURL(int index, LPCTSTR url) = 0;             // 20
    virtual CString GetStartofPageHTML() = 0;                    // 21
    virtual int GetAssetCount() = 0;                             // 22
    virtual CString GetAssetFileName(int index) = 0;             // 23
    virtual void SetAssetFileName(int index, LPCTSTR name) = 0;  // 24
    virtual CString GetDocumentReadyScript() = 0;                // 25
    virtual void IncludeResource(CStringArray& list) = 0;        // 26
    virtual CString GetTheme() = 0;                              // 27
    virtual void SetPublishFolders(CStringArray& folders) = 0;   // 28
    virtual void SetRootFolder(LPCTSTR folder) = 0;              // 29
    virtual void SetSharedFolder(LPCTSTR folder) = 0;            // 30
    virtual void SetStyleSheet(LPCTSTR styleSheet) = 0;          // 31
    virtual CString GetBeginOfBodyHTML() = 0;                    // 32
    virtual CString GetEndOfBodyHTML() = 0;                      // 33
    virtual CString GetCSS() = 0;                                // 34
    virtual void IncludeFonts(CStringArray& list) = 0;           // 35
    virtual int GetDisplayMode() = 0;                            // 36
    virtual void LoadBreakpointData(int id, int unused) = 0;     // 37
    virtual CString GetBreakPointCSS(int, int, int id, int) = 0; // 38
};

// The factory and its counterpart as the host calls them: a module defines its exports with these
// types, so a call through the pointers the host resolves matches the definition exactly.
using PFN_CREATEEXTENSIONOBJECT = IOrlenthExtension*(__cdecl*)();
using PFN_DELETEEXTENSIONOBJECT = void(__cdecl*)(IOrlenthExtension*);
