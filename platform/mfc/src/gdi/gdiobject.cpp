// CGdiObject and its pens, brushes, fonts, regions and bitmaps. Handles map to the objects that
// own them (attached) or to temporary wrappers made by FromHandle, dropped as handlemap.h says.
#include "../wnd/tempmaps.h"
#include "afxgdi.h"
#include "afxmodule.h"
#include "handlemap.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

namespace {

using ObjectMap = gdi::HandleMap<HGDIOBJ, CGdiObject>;

// A temporary wrapper is emptied before it goes, as the destructor would otherwise delete the
// object of another owner.
void Disown(CGdiObject& w) {
    w.m_hObject = nullptr;
}

void ForgetTemporary(HGDIOBJ h) {
    ObjectMap::Instance().ForgetTemporary(h, Disown);
}

// GetObjectType answers 0 for a handle that no longer names an object.
bool IsObject(HGDIOBJ h) {
    return ::GetObjectType(h) != 0;
}

// The class has to fit the handle's type, because the FromHandle functions of the derived classes
// cast the result without a check. Types without a class of their own get a plain CGdiObject.
std::unique_ptr<CGdiObject> WrapperFor(DWORD type) {
    switch (type) {
    case OBJ_PEN:
        return std::make_unique<CPen>();
    case OBJ_BRUSH:
        return std::make_unique<CBrush>();
    case OBJ_FONT:
        return std::make_unique<CFont>();
    case OBJ_REGION:
        return std::make_unique<CRgn>();
    case OBJ_BITMAP:
        return std::make_unique<CBitmap>();
    default:
        return std::make_unique<CGdiObject>();
    }
}

} // namespace

void AfxDropTemporaryGdiObjects() {
    ObjectMap::Instance().DropTemporaries(Disown);
}

// Deletes the GDI object still attached. One that is selected into a device context must be
// selected out first, or GDI refuses to delete it.
CGdiObject::~CGdiObject() {
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
    DWORD type = ::GetObjectType(hObject);
    if (hObject == nullptr || type == 0) {
        return nullptr;
    }
    // Nobody is told when a handle goes away: a wrapper left from an earlier object under the
    // same handle value may be of another class.
    if (CGdiObject* old = ObjectMap::Instance().Temporary(hObject);
        old != nullptr && old->GetRuntimeClass() != WrapperFor(type)->GetRuntimeClass()) {
        // If a CPen was left under a value that now names a brush, CBrush::FromHandle would cast
        // that CPen to CBrush.
        ForgetTemporary(hObject);
    }
    ObjectMap::Instance().SweepIfGrown(IsObject, Disown);
    return ObjectMap::Instance().FromHandle(hObject, [&] {
        std::unique_ptr<CGdiObject> wrapper = WrapperFor(type);
        // Set directly instead of through Attach, so the wrapper counts as temporary and not as
        // the owner.
        wrapper->m_hObject = hObject;
        return wrapper;
    });
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    // An object that already holds a handle refuses another, as the first would otherwise be lost
    // without being deleted.
    if (hObject == nullptr || m_hObject != nullptr) {
        return FALSE;
    }
    m_hObject = hObject;
    ObjectMap::Instance().Attach(hObject, this);
    return TRUE;
}

// Gives the handle up without deleting it; from here on that is the caller's task.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    if (h != nullptr) {
        ObjectMap::Instance().Detach(h);
    }
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    // Makes a repeated call harmless: after an explicit DeleteObject the destructor finds null and
    // does nothing.
    if (m_hObject == nullptr) {
        return FALSE;
    }
    // Detach clears the map entry and the member before the system call, so the object is empty
    // even if the deletion fails.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex) {
    // The destructor passes a stock object to DeleteObject like any other; the system leaves it in
    // place.
    return Attach(reinterpret_cast<HGDIOBJ>(::GetStockObject(nIndex)));
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const {
    // Returns the number of bytes stored, or 0 on failure. With a null lpObject it returns the
    // size needed.
    return ::GetObjectW(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const {
    return ::GetObjectType(m_hObject);
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    // A constructor cannot return the result, so a failed creation shows only in an empty
    // m_hObject.
    CreatePen(nPenStyle, nWidth, crColor);
}
CPen* CPen::FromHandle(HPEN hPen) {
    return static_cast<CPen*>(CGdiObject::FromHandle(reinterpret_cast<HGDIOBJ>(hPen)));
}
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    return Attach(reinterpret_cast<HGDIOBJ>(::CreatePen(nPenStyle, nWidth, crColor)));
}
BOOL CPen::CreatePenIndirect(LOGPEN* lpLogPen) {
    return Attach(reinterpret_cast<HGDIOBJ>(::CreatePenIndirect(lpLogPen)));
}
int CPen::GetLogPen(LOGPEN* pLogPen) const {
    return ::GetObjectW(m_hObject, sizeof(LOGPEN), pLogPen);
}

CBrush::CBrush(COLORREF crColor) {
    CreateSolidBrush(crColor);
}
CBrush* CBrush::FromHandle(HBRUSH hBrush) {
    return static_cast<CBrush*>(CGdiObject::FromHandle(reinterpret_cast<HGDIOBJ>(hBrush)));
}
BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    return Attach(reinterpret_cast<HGDIOBJ>(::CreateSolidBrush(crColor)));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
    return Attach(reinterpret_cast<HGDIOBJ>(::CreateBrushIndirect(lpLogBrush)));
}
int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const {
    return ::GetObjectW(m_hObject, sizeof(LOGBRUSH), pLogBrush);
}

CFont* CFont::FromHandle(HFONT hFont) {
    return static_cast<CFont*>(CGdiObject::FromHandle(reinterpret_cast<HGDIOBJ>(hFont)));
}
BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
    return Attach(reinterpret_cast<HGDIOBJ>(::CreateFontIndirectW(lpLogFont)));
}
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName) {
    LOGFONT lf{};
    // nPointSize is in tenths of a point, 720 to the inch, at a fixed 96 dots per inch: 120, which
    // is 12 points, gives 120 * 96 / 720 = 16. The minus sign asks for the height of the
    // characters rather than of the whole cell.
    lf.lfHeight = -MulDiv(nPointSize, 96, 720);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // A longer name is cut to LF_FACESIZE - 1 characters and still ends with a zero.
    lstrcpyn(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreateFontIndirect(&lf);
}
int CFont::GetLogFont(LOGFONT* pLogFont) const {
    return ::GetObjectW(m_hObject, sizeof(LOGFONT), pLogFont);
}

CRgn* CRgn::FromHandle(HRGN hRgn) {
    return static_cast<CRgn*>(CGdiObject::FromHandle(reinterpret_cast<HGDIOBJ>(hRgn)));
}
BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
    return Attach(reinterpret_cast<HGDIOBJ>(::CreateRectRgn(x1, y1, x2, y2)));
}
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
    return Attach(reinterpret_cast<HGDIOBJ>(::CreateRectRgnIndirect(lpRect)));
}
// Changes the existing region in place, so one must have been created or attached before.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
    ::SetRectRgn(reinterpret_cast<HRGN>(m_hObject), x1, y1, x2, y2);
}
int CRgn::GetRgnBox(LPRECT lpRect) const {
    // Returns the kind of region, such as NULLREGION or SIMPLEREGION, and 0 on failure; the box
    // itself goes to lpRect.
    return ::GetRgnBox(reinterpret_cast<HRGN>(m_hObject), lpRect);
}
int CRgn::OffsetRgn(int x, int y) {
    return ::OffsetRgn(reinterpret_cast<HRGN>(m_hObject), x, y);
}
// The right and bottom edges lie outside: a region from 0, 0 to 10, 10 contains 9, 9 but not 10,
// 10.
BOOL CRgn::PtInRegion(int x, int y) const {
    return ::PtInRegion(reinterpret_cast<HRGN>(m_hObject), x, y);
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) {
    return static_cast<CBitmap*>(CGdiObject::FromHandle(reinterpret_cast<HGDIOBJ>(hBitmap)));
}
BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName) {
    // The program is searched before the extension libraries, so bitmaps of either can be loaded
    // by name or number.
    HINSTANCE module = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    return Attach(reinterpret_cast<HGDIOBJ>(::LoadBitmapW(module, lpszResourceName)));
}
BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    // The bitmap takes its colour format from pDC. A new memory context still holds a monochrome
    // bitmap and would give a monochrome one, so pass the window's or screen's context for colour.
    return Attach(reinterpret_cast<HGDIOBJ>(
        ::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight)));
}
int CBitmap::GetBitmap(BITMAP* pBitMap) const {
    return ::GetObjectW(m_hObject, sizeof(BITMAP), pBitMap);
}
