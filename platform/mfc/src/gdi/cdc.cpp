// CDC and CClientDC: MFC's device-context classes over the GDI calls.
#include "afxgdi.h"

#include <climits>
#include <cstdint>

#include "../wnd/tempmaps.h"
#include "handlemap.h"

#ifdef TESSALINE_WINE
#include "afxwin.h"
#endif

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CClientDC, CDC)

namespace {

// Extremes of stored sizes must not overflow the corner arithmetic.
int SaturateInt(int64_t v) {
    // Callers compute in 64 bits and clamp here: INT_MAX plus 10 becomes INT_MAX instead of
    // wrapping to a negative number.
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

using DcMap = gdi::HandleMap<HDC, CDC>;

// Empties a temporary wrapper before it is dropped; otherwise its destructor would delete a device
// context it does not own.
void Disown(CDC& w) {
    w.m_hDC = w.m_hAttribDC = nullptr;
}

bool IsDc(HDC h) {
    return ::GetObjectType(h) != 0;
}

// The cast is unchecked and relies on CGdiObject::FromHandle choosing the class by the handle's
// type. A null handle, as from a failed selection, stays null.
template <typename T> T* Wrap(HGDIOBJ h) {
    return static_cast<T*>(CGdiObject::FromHandle(h));
}

} // namespace

// Pointers to temporary wrappers got from FromHandle must not be used after this call.
void AfxDropTemporaryDcs() {
    DcMap::Instance().DropTemporaries(Disown);
}

CDC::~CDC() {
    // CClientDC detaches in its own destructor, so this finds nothing to delete there.
    if (m_hDC != nullptr) {
        ::DeleteDC(Detach());
    }
}

CDC* CDC::FromHandle(HDC hDC) {
    if (!IsDc(hDC)) {
        return nullptr;
    }
    DcMap::Instance().SweepIfGrown(IsDc, Disown);
    return DcMap::Instance().FromHandle(hDC, [&] {
        auto wrapper = std::make_unique<CDC>();
        // The handles are set directly, because Attach would enter the wrapper as the owner of the
        // context.
        wrapper->m_hDC = wrapper->m_hAttribDC = hDC;
        return wrapper;
    });
}

BOOL CDC::Attach(HDC hDC) {
    // An object holds one context at a time; taking a second would lose the handle of the first.
    if (hDC == nullptr || m_hDC != nullptr) {
        return FALSE;
    }
    m_hDC = m_hAttribDC = hDC;
    DcMap::Instance().Attach(hDC, this);
    return TRUE;
}

// Hands the context back to the caller, who must then delete or release it.
HDC CDC::Detach() {
    HDC h = m_hDC;
    if (h != nullptr) {
        DcMap::Instance().Detach(h);
    }
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    // A null pDC gives a memory context compatible with the screen.
    return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
    // Detached first, so the map keeps no entry for a dead handle. A second call finds null and
    // returns FALSE.
    return m_hDC ? ::DeleteDC(Detach()) : FALSE;
}
int CDC::SaveDC() {
    return ::SaveDC(m_hDC);
}
BOOL CDC::RestoreDC(int nSavedDC) {
    return ::RestoreDC(m_hDC, nSavedDC);
}
int CDC::GetDeviceCaps(int nIndex) const {
    // Queries about attributes go to m_hAttribDC and drawing goes to m_hDC; Attach sets both to
    // the same handle.
    return ::GetDeviceCaps(m_hAttribDC, nIndex);
}

CPen* CDC::SelectObject(CPen* pPen) {
    // Returns the pen selected before. Callers keep it and select it back before they delete the
    // new one, since GDI does not delete a pen in use. The other overloads for drawing objects
    // work the same way.
    return Wrap<CPen>(::SelectObject(m_hDC, pPen ? pPen->m_hObject : nullptr));
}
CBrush* CDC::SelectObject(CBrush* pBrush) {
    return Wrap<CBrush>(::SelectObject(m_hDC, pBrush ? pBrush->m_hObject : nullptr));
}
CFont* CDC::SelectObject(CFont* pFont) {
    return Wrap<CFont>(::SelectObject(m_hDC, pFont ? pFont->m_hObject : nullptr));
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    return Wrap<CBitmap>(::SelectObject(m_hDC, pBitmap ? pBitmap->m_hObject : nullptr));
}
int CDC::SelectObject(CRgn* pRgn) {
    // For a region GDI returns the kind of the resulting clip area, not an earlier object, so
    // there is nothing to wrap.
    return static_cast<int>(
        reinterpret_cast<INT_PTR>(::SelectObject(m_hDC, pRgn ? pRgn->m_hObject : nullptr)));
}
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
    return Wrap<CGdiObject>(::SelectObject(m_hDC, pObject ? pObject->m_hObject : nullptr));
}
CGdiObject* CDC::SelectStockObject(int nIndex) {
    return Wrap<CGdiObject>(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}
CPen* CDC::GetCurrentPen() const {
    return Wrap<CPen>(::GetCurrentObject(m_hDC, OBJ_PEN));
}
CBrush* CDC::GetCurrentBrush() const {
    return Wrap<CBrush>(::GetCurrentObject(m_hDC, OBJ_BRUSH));
}
CFont* CDC::GetCurrentFont() const {
    return Wrap<CFont>(::GetCurrentObject(m_hDC, OBJ_FONT));
}
CBitmap* CDC::GetCurrentBitmap() const {
    return Wrap<CBitmap>(::GetCurrentObject(m_hDC, OBJ_BITMAP));
}

COLORREF CDC::SetTextColor(COLORREF crColor) {
    return ::SetTextColor(m_hDC, crColor);
}
COLORREF CDC::GetTextColor() const {
    return ::GetTextColor(m_hAttribDC);
}
COLORREF CDC::SetBkColor(COLORREF crColor) {
    return ::SetBkColor(m_hDC, crColor);
}
COLORREF CDC::GetBkColor() const {
    return ::GetBkColor(m_hAttribDC);
}
int CDC::SetBkMode(int nBkMode) {
    return ::SetBkMode(m_hDC, nBkMode);
}
int CDC::GetBkMode() const {
    return ::GetBkMode(m_hAttribDC);
}

int CDC::SelectClipRgn(CRgn* pRgn) {
    // A null region removes the clipping.
    return ::SelectClipRgn(m_hDC, pRgn ? reinterpret_cast<HRGN>(pRgn->m_hObject) : nullptr);
}
int CDC::GetClipBox(LPRECT lpRect) const {
    return ::GetClipBox(m_hDC, lpRect);
}
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
}
int CDC::IntersectClipRect(LPCRECT r) {
    return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
    return ::SetPixel(m_hDC, x, y, crColor);
}
COLORREF CDC::SetPixel(POINT point, COLORREF crColor) {
    return ::SetPixel(m_hDC, point.x, point.y, crColor);
}
COLORREF CDC::GetPixel(int x, int y) const {
    return ::GetPixel(m_hDC, x, y);
}
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}
BOOL CDC::Rectangle(LPCRECT r) {
    return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom);
}
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}
BOOL CDC::RoundRect(LPCRECT r, POINT point) {
    return ::RoundRect(m_hDC, r->left, r->top, r->right, r->bottom, point.x, point.y);
}
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
    ::FillRect(m_hDC, lpRect, pBrush ? reinterpret_cast<HBRUSH>(pBrush->m_hObject) : nullptr);
}
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
    ::FrameRect(m_hDC, lpRect, pBrush ? reinterpret_cast<HBRUSH>(pBrush->m_hObject) : nullptr);
}

// An opaque text call without text paints the rectangle in the background colour and needs no
// brush. The context keeps clr as its background colour afterwards.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    // ExtTextOut orders the corners of a negative extent.
    RECT r{x, y, SaturateInt(int64_t{x} + cx), SaturateInt(int64_t{y} + cy)};
    // A negative extent covers the pixels before the start: x 100 with cx -1 gives the edges 100
    // and 99, which is column 99. Draw3dRect relies on this.
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    // The difference can exceed an int: from -2000000000 to 2000000000 it is 4000000000, which is
    // clamped to INT_MAX.
    Draw3dRect(r->left, r->top, SaturateInt(int64_t{r->right} - r->left),
               SaturateInt(int64_t{r->bottom} - r->top), clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    // The top-right and bottom-left corner pixels belong to the bottom-right colour.
    FillSolidRect(x, y, SaturateInt(int64_t{cx} - 1), 1, clrTopLeft);
    // One pixel short, like the top line, so the corner is left to the other colour.
    FillSolidRect(x, y, 1, SaturateInt(int64_t{cy} - 1), clrTopLeft);
    // Starts at the outer edge and goes back by one: with x 10 and cx 5 it fills column 14, the
    // last one inside.
    FillSolidRect(SaturateInt(int64_t{x} + cx), y, -1, cy, clrBottomRight);
    FillSolidRect(x, SaturateInt(int64_t{y} + cy), cx, -1, clrBottomRight);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
    // A null source suits raster operations that read none, such as BLACKNESS.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                    dwRop);
}
BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) {
    return ::TextOutW(m_hDC, x, y, lpszString, nCount);
}
BOOL CDC::TextOut(int x, int y, const CString& str) {
    return ::TextOutW(m_hDC, x, y, str, str.GetLength());
}
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                     const int* lpDxWidths) {
    return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    // With nCount -1 the text ends at its zero. With DT_CALCRECT nothing is drawn and lpRect
    // receives the size needed, so it cannot be const.
    return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
}
int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return ::DrawTextW(m_hDC, str, str.GetLength(), lpRect, nFormat);
}
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
    // Stays zero when the call fails, so the caller gets an empty size rather than random values.
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
    return size;
}
CSize CDC::GetTextExtent(const CString& str) const {
    return GetTextExtent(str, str.GetLength());
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const {
    return ::GetTextMetricsW(m_hAttribDC, lpMetrics);
}
int CDC::GetTextFace(CString& rString) const {
    WCHAR face[LF_FACESIZE] = {};
    int n = ::GetTextFaceW(m_hAttribDC, LF_FACESIZE, face);
    rString = face; // n counts the terminating zero
    return n;
}

CClientDC::CClientDC(CWnd* pWnd) {
#ifdef TESSALINE_WINE
    m_hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
#endif
    // A null window gives the context of the whole screen. m_hWnd is kept because ReleaseDC needs
    // the same window again.
    Attach(::GetDC(m_hWnd));
}

// A context from GetDC must be released, not deleted; detaching here keeps the base destructor
// from calling DeleteDC on it.
CClientDC::~CClientDC() {
    ::ReleaseDC(m_hWnd, Detach());
}
