// Resources compiled into modules, found by the module's instance handle.
#include <map>
#include <vector>

#include "embedres.h"
#include "winbase.h"

namespace {

// Built on first use, so tables constructed during static initialisation can register whatever
// order the sources initialise in. One module may own several tables, hence the multimap.
std::multimap<HINSTANCE, const AFX_RESOURCE_TABLE*>& Tables() {
    static std::multimap<HINSTANCE, const AFX_RESOURCE_TABLE*> tables;
    return tables;
}

// An integer id, given as MAKEINTRESOURCE or as the text "#101"; 0 for a plain name.
UINT_PTR IdOf(LPCTSTR p) {
    if (IS_INTRESOURCE(p)) {
        return reinterpret_cast<UINT_PTR>(p);
    }
    if (p[0] != u'#' || p[1] == 0) {
        return 0;
    }
    UINT_PTR id = 0;
    // "#101" runs through 1, 10 and 101. The limit is tested before each multiplication, so a long
    // digit string cannot overflow; "#70000" passes the loop and is turned down by the final range
    // check.
    for (LPCTSTR q = p + 1; *q != 0; ++q) {
        if (*q < u'0' || *q > u'9' || id > 0xFFFF) {
            return 0;
        }
        id = id * 10 + static_cast<UINT_PTR>(*q - u'0');
    }
    return id <= 0xFFFF ? id : 0;
}

bool SameName(LPCTSTR a, LPCTSTR b) {
    UINT_PTR idA = IdOf(a);
    UINT_PTR idB = IdOf(b);
    // Once either side is an integer, only numbers are compared, because an integer id is not a
    // pointer that lstrcmpiW could read. MAKEINTRESOURCE(101) equals "#101", while a plain name
    // yields 0 and differs from both.
    if (idA != 0 || idB != 0 || IS_INTRESOURCE(a) || IS_INTRESOURCE(b)) {
        return idA == idB;
    }
    return lstrcmpiW(a, b) == 0; // resource names ignore case
}

HINSTANCE InstanceOf(const void* address) {
    HMODULE h = nullptr;
    // The address of the resource array identifies the module holding it. The reference count
    // stays unchanged, so registering a table does not keep its module loaded.
    GetModuleHandleEx(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                          GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                      static_cast<LPCWSTR>(address), &h);
    return h;
}

} // namespace

AFX_RESOURCE_TABLE::AFX_RESOURCE_TABLE(const AFX_RESOURCE* pResources, size_t nCount)
    : m_pResources(pResources), m_nCount(nCount), m_hInstance(InstanceOf(pResources)) {
    Tables().emplace(m_hInstance, this);
}

AFX_RESOURCE_TABLE::~AFX_RESOURCE_TABLE() {
    auto range = Tables().equal_range(m_hInstance);
    for (auto it = range.first; it != range.second; ++it) {
        // Other tables can share this handle, so only the entry for this object goes. The erased
        // iterator is invalid, so the loop must stop here.
        if (it->second == this) {
            Tables().erase(it);
            break;
        }
    }
}

HRSRC FindResource(HMODULE hModule, LPCTSTR lpName, LPCTSTR lpType) {
    if (hModule == nullptr) {
        hModule = GetModuleHandle(nullptr); // null means the program, as in Win32
    }
    auto range = Tables().equal_range(hModule);
    for (auto it = range.first; it != range.second; ++it) {
        const AFX_RESOURCE_TABLE* table = it->second;
        for (size_t i = 0; i < table->m_nCount; ++i) {
            const AFX_RESOURCE& r = table->m_pResources[i];
            if (SameName(r.lpszType, lpType) && SameName(r.lpszName, lpName)) {
                // The handle is the address of the entry itself, which LoadResource and
                // SizeofResource cast back; it is good only while the module's array exists.
                return reinterpret_cast<HRSRC>(const_cast<AFX_RESOURCE*>(&r));
            }
        }
    }
    return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC hResInfo) {
    if (hResInfo == nullptr) {
        return nullptr;
    }
    // Points at the module's own bytes without copying, so callers may only read them and
    // FreeResource has nothing to release.
    return const_cast<BYTE*>(reinterpret_cast<const AFX_RESOURCE*>(hResInfo)->pData);
}

LPVOID LockResource(HGLOBAL hResData) {
    return hResData;
}

DWORD SizeofResource(HMODULE, HRSRC hResInfo) {
    return hResInfo ? reinterpret_cast<const AFX_RESOURCE*>(hResInfo)->nSize : 0;
}

BOOL FreeResource(HGLOBAL) {
    return FALSE;
}
