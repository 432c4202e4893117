// CWnd::ExecuteDlgInit: the strings that a resource script gives a dialog's list and combo boxes
// (a DLGINIT block beside the dialog template).
#include "afxwin.h"

#include <cstring>
#include <string>

namespace {

// The block stores the 16-bit numbers of the two messages.
constexpr WORD kLbAddString16 = 0x0401;
constexpr WORD kCbAddString16 = 0x0403;

WORD ReadWord(const BYTE* p) {
    WORD w = 0;
    std::memcpy(&w, p, sizeof(w));
    return w;
}

DWORD ReadDword(const BYTE* p) {
    DWORD dw = 0;
    std::memcpy(&dw, p, sizeof(dw));
    return dw;
}

} // namespace

BOOL CWnd::ExecuteDlgInit(LPCTSTR lpszResourceName) {
    if (lpszResourceName == nullptr) {
        return TRUE;
    }
    HINSTANCE hInstance = AfxFindResourceHandle(lpszResourceName, MAKEINTRESOURCEW(240));
    HRSRC hResource = ::FindResourceW(hInstance, lpszResourceName, MAKEINTRESOURCEW(240));
    if (hResource == nullptr) {
        return TRUE;
    }
    HGLOBAL hData = ::LoadResource(hInstance, hResource);
    const auto* pData = static_cast<const BYTE*>(hData ? ::LockResource(hData) : nullptr);
    if (pData == nullptr) {
        return FALSE;
    }
    // Each entry: control id, message, length of the data, then the data (a zero-terminated
    // 8-bit string); an id of 0 ends the block. Entries that run past the resource are ignored.
    const BYTE* p = pData;
    const BYTE* pEnd = pData + ::SizeofResource(hInstance, hResource);
    while (pEnd - p >= 8 && ReadWord(p) != 0) {
        WORD nIDC = ReadWord(p);
        WORD nMessage = ReadWord(p + 2);
        DWORD dwLength = ReadDword(p + 4);
        p += 8;
        if (dwLength > static_cast<DWORD>(pEnd - p)) {
            break;
        }
        UINT message = nMessage == kLbAddString16   ? LB_ADDSTRING
                       : nMessage == kCbAddString16 ? CB_ADDSTRING
                                                    : nMessage;
        if (message == LB_ADDSTRING || message == CB_ADDSTRING) {
            std::string text(reinterpret_cast<const char*>(p), dwLength);
            text.resize(std::strlen(text.c_str()));
            LRESULT nResult = ::SendDlgItemMessageA(m_hWnd, nIDC, message, 0,
                                                    reinterpret_cast<LPARAM>(text.c_str()));
            if (nResult == LB_ERR || nResult == LB_ERRSPACE) {
                return FALSE;
            }
        }
        p += dwLength;
    }
    return TRUE;
}
