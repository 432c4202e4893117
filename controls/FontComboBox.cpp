#include "controls/FontComboBox.h"

#include "controls/DroppedWidth.h"

namespace {
int CALLBACK AddFace(const LOGFONTW* lpelfe, const TEXTMETRICW*, DWORD, LPARAM lParam) {
    // Faces that begin with '@' are the vertical variants of East Asian fonts.
    if (lpelfe->lfFaceName[0] != u'@') {
        auto hCombo = reinterpret_cast<HWND>(lParam);
        // One face can come once per character set: list it once.
        if (::SendMessageW(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(lpelfe->lfFaceName)) == CB_ERR) {
            ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpelfe->lfFaceName));
        }
    }
    return 1;
}
} // namespace

void CFontComboBox::PreSubclassWindow() {
    HDC hDC = ::GetDC(m_hWnd);
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExW(hDC, &lf, AddFace, reinterpret_cast<LPARAM>(m_hWnd), 0);
    ::ReleaseDC(m_hWnd, hDC);
    CComboBox::PreSubclassWindow();
    FitDroppedWidth(*this, 0);
}
