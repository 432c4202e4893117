// The page object's operation table written down a second time, by the tests alone, from the
// host's published slot list. Host and module both compile against platform/include/orlenthext.h,
// so a slot moved there would move on both sides and go unnoticed; calls through this table, and
// the names checked against the loaded module's own virtual table, do not move with it.
#pragma once

#include <afx.h>

namespace host_test {

class OperationSlots {
public:
    virtual ~OperationSlots() = default; // 0: never called here, objects go back to the module
    virtual int GetVersion() = 0;
    virtual void Draw(HDC hDC, const RECT* pRect) = 0;
    virtual void Properties(HWND hParent) = 0;
    virtual CString GetHtml(LPCTSTR unused) = 0;
    virtual CString GetHeaderHtml() = 0;
    virtual BOOL CopyFiles(LPCTSTR folder, LPCTSTR unused) = 0;
    virtual void Move(const RECT* pRect) = 0;
    virtual void Serialize(CArchive& ar) = 0;
    virtual BOOL UseDIV() = 0;
    virtual void GetMinimumSize(int& width, int& height) = 0; // 10
    virtual CString GetBkColor() = 0;
    virtual CString GetBkImage() = 0;
    virtual CString GetUniqueName() = 0;
    virtual void SetUniqueName(LPCTSTR name) = 0;
    virtual void SetSiteStructure(LPCTSTR text) = 0;
    virtual void SetID(int id) = 0;
    virtual BOOL IncludePngFix() = 0;
    virtual int GetURLCount() = 0;
    virtual CString GetURL(int index) = 0;
    virtual void SetURL(int index, LPCTSTR url) = 0; // 20
    virtual CString GetStartofPageHTML() = 0;
    virtual int GetAssetCount() = 0;
    virtual CString GetAssetFileName(int index) = 0;
    virtual void SetAssetFileName(int index, LPCTSTR name) = 0;
    virtual CString GetDocumentReadyScript() = 0;
    virtual void IncludeResource(CStringArray& list) = 0;
    virtual CString GetTheme() = 0;
    virtual void SetPublishFolders(CStringArray& folders) = 0;
    virtual void SetRootFolder(LPCTSTR folder) = 0;
    virtual void SetSharedFolder(LPCTSTR folder) = 0; // 30
    virtual void SetStyleSheet(LPCTSTR styleSheet) = 0;
    virtual CString GetBeginOfBodyHTML() = 0;
    virtual CString GetEndOfBodyHTML() = 0;
    virtual CString GetCSS() = 0;
    virtual void IncludeFonts(CStringArray& list) = 0;
    virtual int GetDisplayMode() = 0;
    virtual void LoadBreakpointData(int id, int unused) = 0;
    virtual CString GetBreakPointCSS(int, int, int id, int) = 0; // 38
};

// The operation each slot holds, as the module's exported method names read once demangled.
inline constexpr const char* kSlotOperations[39] = {
    "~COrlenthExtension()",
    "GetVersion()",
    "Draw(HDC__*, RECT const*)",
    "Properties(HWND__*)",
    "GetHtml(char16_t const*)",
    "GetHeaderHtml()",
    "CopyFiles(char16_t const*, char16_t const*)",
    "Move(RECT const*)",
    "Serialize(CArchive&)",
    "UseDIV()",
    "GetMinimumSize(int&, int&)",
    "GetBkColor()",
    "GetBkImage()",
    "GetUniqueName()",
    "SetUniqueName(char16_t const*)",
    "SetSiteStructure(char16_t const*)",
    "SetID(int)",
    "IncludePngFix()",
    "GetURLCount()",
    "GetURL(int)",
    "SetURL(int, char16_t const*)",
    "GetStartofPageHTML()",
    "GetAssetCount()",
    "GetAssetFileName(int)",
    "SetAssetFileName(int, char16_t const*)",
    "GetDocumentReadyScript()",
    "IncludeResource(CStringArray&)",
    "GetTheme()",
    "SetPublishFolders(CStringArray&)",
    "SetRootFolder(char16_t const*)",
    "SetSharedFolder(char16_t const*)",
    "SetStyleSheet(char16_t const*)",
    "GetBeginOfBodyHTML()",
    "GetEndOfBodyHTML()",
    "GetCSS()",
    "IncludeFonts(CStringArray&)",
    "GetDisplayMode()",
    "LoadBreakpointData(int, int)",
    "GetBreakPointCSS(int, int, int, int)",
};

// An object of the module seen through this table: the layout is the platform ABI's, the same
// that a host built from its own header relies on.
template <class Object> OperationSlots* Slots(Object* object) {
    return reinterpret_cast<OperationSlots*>(object);
}

} // namespace host_test
