// CPalette: logical palettes, for windows that draw on palette devices. Wine build only.
#include "afxwin.h"

// Wraps a GDI logical palette: creation hands the new handle to Attach, and the queries pass the
// held handle to GDI.
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette) {
    return Attach(reinterpret_cast<HGDIOBJ>(::CreatePalette(lpLogPalette)));
}

int CPalette::GetEntryCount() const {
    // GetObjectW fills in just a WORD for a palette, its entry count, so this must stay 16 bits
    // wide.
    WORD nEntries = 0;
    if (::GetObjectW(m_hObject, sizeof(nEntries), &nEntries) == 0) {
        return 0;
    }
    return nEntries;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries,
                                 LPPALETTEENTRY lpPaletteColors) const {
    return ::GetPaletteEntries(reinterpret_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries,
                               lpPaletteColors);
}
