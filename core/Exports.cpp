// The module's exports: object factory and the toolbar entry.
#include "core/Exports.h"

#include <new>

#include "core/OrlenthExtension.h"
#include "res/resource.h"

namespace {

constexpr LPCTSTR kModuleName = u"Tessaline";

// lstrcpyn of the name; the result is its length, or nMaxLength when it did not fit.
int CopyModuleName(WCHAR* lpszBuffer, UINT nMaxLength) {
    lstrcpyn(lpszBuffer, kModuleName, static_cast<int>(nMaxLength));
    UINT nLength = static_cast<UINT>(lstrlenW(kModuleName));
    return static_cast<int>(nLength <= nMaxLength ? nLength : nMaxLength);
}

} // namespace

COrlenthExtension* __cdecl CreateExtensionObject() {
    try {
        return new COrlenthExtension;
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (CMemoryException* e) {
        e->Delete();
        return nullptr;
    }
}

void __cdecl DeleteExtensionObject(COrlenthExtension* pObject) {
    delete pObject;
}

HBITMAP __cdecl GetToolbarBitmap() {
    return LoadBitmap(AfxFindResourceHandle(MAKEINTRESOURCE(IDB_TOOLBAR), RT_BITMAP),
                      MAKEINTRESOURCE(IDB_TOOLBAR));
}

int __stdcall GetToolbarText(WCHAR* lpszBuffer, UINT nMaxLength) {
    return CopyModuleName(lpszBuffer, nMaxLength);
}

int __stdcall GetDescription(WCHAR* lpszBuffer, UINT nMaxLength) {
    return CopyModuleName(lpszBuffer, nMaxLength);
}
