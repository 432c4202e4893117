// The module's exports: object factory and the toolbar entry.
#include "core/Exports.h"

#include <new>

#include "core/OrlenthExtension.h"
#include "res/ToolbarBitmap.h"

namespace {

constexpr LPCTSTR kModuleName = u"Tessaline";

// lstrcpyn of the name; the result is its length, or nMaxLength when it did not fit.
int CopyModuleName(WCHAR* lpszBuffer, UINT nMaxLength) {
    lstrcpyn(lpszBuffer, kModuleName, static_cast<int>(nMaxLength));
    UINT nLength = static_cast<UINT>(lstrlenW(kModuleName));
    return static_cast<int>(nLength <= nMaxLength ? nLength : nMaxLength);
}

} // namespace

COrlenthExtension* CreateExtensionObject() {
    try {
        return new COrlenthExtension;
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (CMemoryException* e) {
        e->Delete();
        return nullptr;
    }
}

void DeleteExtensionObject(COrlenthExtension* pObject) {
    delete pObject;
}

HBITMAP GetToolbarBitmap() {
    return LoadBitmap(AfxFindResourceHandle(MAKEINTRESOURCE(IDB_TOOLBAR), RT_BITMAP),
                      MAKEINTRESOURCE(IDB_TOOLBAR));
}

int GetToolbarText(WCHAR* lpszBuffer, UINT nMaxLength) {
    return CopyModuleName(lpszBuffer, nMaxLength);
}

int GetDescription(WCHAR* lpszBuffer, UINT nMaxLength) {
    return CopyModuleName(lpszBuffer, nMaxLength);
}
