// The design-time preview: a simplified picture of the published menu on the host's design
// surface. Wide, the top-level entries as a stack of boxes (only the icon strip in the sliding
// modes); at or below the breakpoint, the header bar with the title and the toggle.
#include "preview/Preview.h"

#include <algorithm>

#include "output/Formatters.h"
#include "preview/IconCatalogue.h"

namespace {

constexpr int kToggleBarWidth = 24;
constexpr int kToggleBarHeight = 2;
constexpr int kToggleBarPitch = 6;
constexpr int kToggleHeight = 2 * kToggleBarPitch + kToggleBarHeight; // three bars: 14 pixels
constexpr int kCaretHeight = 8;
constexpr LPCTSTR kMeasureText = u"XYxy";

bool IsTransparent(COLORREF clr) {
    return clr == CLR_TRANSPARENT_VALUE;
}

// The menu's text font as the DC at dpi shows it, scaled back to 96 dpi.
LOGFONT TextFont(const CMenuStyle& ext, int dpi) {
    LOGFONT lf{};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    lstrcpyn(lf.lfFaceName, ext.m_strFontName, LF_FACESIZE);
    lf.lfHeight =
        ScaleTo96Dpi(SaturateInt(-static_cast<long long>(MulDiv(ext.m_nFontSize, dpi, 72))), dpi);
    lf.lfWeight = ext.m_nFontStyle < 2 ? FW_NORMAL : FW_BOLD;
    lf.lfItalic = ext.m_nFontStyle == 1 || ext.m_nFontStyle == 3;
    lf.lfQuality = CLEARTYPE_NATURAL_QUALITY;
    return lf;
}

// The icon font: a positive height, so the icon size is the font's cell height.
LOGFONT IconFont(const CMenuStyle& ext, int dpi) {
    LOGFONT lf{};
    lstrcpyn(lf.lfFaceName, u"FontAwesome", LF_FACESIZE);
    lf.lfWeight = FW_NORMAL;
    lf.lfQuality = ANTIALIASED_QUALITY;
    int nPoints = SaturateInt((-72LL * ext.m_nIconSize) / dpi);
    lf.lfHeight = ScaleTo96Dpi(SaturateInt(-static_cast<long long>(MulDiv(nPoints, dpi, 72))), dpi);
    return lf;
}

struct EntryColors {
    COLORREF text;
    COLORREF background;
    COLORREF border;
};

EntryColors ColorsOf(const CMenuStyle& ext, const CMenuItem& item) {
    if (item.m_bActive) {
        return {ext.m_clrTextActive, ext.m_clrBackgroundActive, ext.m_clrBorderActive};
    }
    return {ext.m_clrText, ext.m_clrBackground, ext.m_clrBorder};
}

// How far above its box an entry can paint: its text and icon are offset from the box, and a
// large icon is centred on it.
long long OverhangAbove(const CMenuStyle& ext, long long nItemHeight) {
    return -std::min({0LL, nItemHeight, 0LL + ext.m_nPaddingTop,
                      (nItemHeight - ext.m_nIconSize) / 2, (nItemHeight - kCaretHeight) / 2 + 2});
}

void DrawEntries(const CMenuStyle& ext, const CMenuItemArray& items, CDC* pDC, const CRect& rc,
                 int nItemHeight, CFont& iconFont) {
    const long long H = nItemHeight;
    const long long nStep = H + ext.m_nItemSpacing - 1; // neighbours share their border row
    // Entries that begin below the clip box paint nothing, and while each entry lies below the
    // one before, none after them does either.
    CRect rcVisible;
    pDC->GetClipBox(rcVisible);
    const long long nLastTop = rcVisible.bottom + OverhangAbove(ext, H);
    long long y = rc.top;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        if (nStep > 0 && y >= nLastTop) {
            break;
        }
        const CMenuItem& item = items[i];
        const int tw = pDC->GetTextExtent(item.m_strText).cx;
        const CRect box(rc.left, SaturateInt(y), rc.right, SaturateInt(y + H));
        const EntryColors colors = ColorsOf(ext, item);
        pDC->SetTextColor(colors.text);

        CPen pen(PS_INSIDEFRAME, 1, colors.border);
        CBrush brush(colors.background);
        CPen* pOldPen = pDC->SelectObject(&pen);
        CGdiObject* pOldBrush = IsTransparent(colors.background)
                                    ? pDC->SelectStockObject(NULL_BRUSH)
                                    : pDC->SelectObject(&brush);
        const int nCorner = SaturateInt(2LL * ext.m_nBorderRadius);
        pDC->RoundRect(box, CPoint(nCorner, nCorner));
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
        pen.DeleteObject();
        brush.DeleteObject();

        // As in the markup, an entry becomes a drop-down only with two children or more.
        if (item.m_children.GetSize() > 1) {
            DrawCaret(pDC,
                      SaturateInt(0LL + rc.left + ext.m_nPaddingLeft + ext.m_nArrowOffset + tw),
                      SaturateInt(y + (H - kCaretHeight) / 2), colors.text);
        }
        if (ext.m_nMode == 0) {
            CRect rcText(box);
            rcText.OffsetRect(ext.m_nPaddingLeft, ext.m_nPaddingTop);
            pDC->DrawText(item.m_strText, rcText, DT_SINGLELINE | DT_NOPREFIX);
        }
        if (!item.m_strIcon.IsEmpty()) {
            CRect rcIcon(SaturateInt(0LL + rc.right - ext.m_nPaddingRight - ext.m_nIconSize),
                         SaturateInt(y + (H - ext.m_nIconSize) / 2), 0, 0);
            rcIcon.right = SaturateInt(0LL + rcIcon.left + ext.m_nIconSize);
            rcIcon.bottom = SaturateInt(0LL + rcIcon.top + ext.m_nIconSize);
            CFont* pTextFont = pDC->SelectObject(&iconFont);
            pDC->DrawText(GetIconGlyphByName(item.m_strIcon), rcIcon,
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            pDC->SelectObject(pTextFont);
        }
        y += nStep;
    }
}

void DrawHeaderBar(const CMenuStyle& ext, CDC* pDC, const CRect& rc, int nItemHeight) {
    const CRect bar(rc.left, rc.top, rc.right, SaturateInt(0LL + rc.top + nItemHeight));
    if (!IsTransparent(ext.m_clrBackground)) {
        pDC->FillSolidRect(bar, ext.m_clrBackground);
    }
    if (!IsTransparent(ext.m_clrBackgroundActive)) {
        pDC->Draw3dRect(bar, ext.m_clrBackgroundActive, ext.m_clrBackgroundActive);
    }
    const bool bToggleLeft = ext.m_nTogglePosition == 0;
    CRect rcTitle(bar);
    rcTitle.OffsetRect(SaturateInt(bToggleLeft ? 0LL + ext.m_nBorderWidth +
                                                     2LL * ext.m_nPaddingLeft + kToggleBarWidth
                                               : 0LL + ext.m_nBorderWidth + ext.m_nPaddingLeft),
                       ext.m_nPaddingTop);
    pDC->SetTextColor(ext.m_clrText);
    pDC->DrawText(ext.m_strTitle, rcTitle, DT_SINGLELINE | DT_NOPREFIX);

    const int x = SaturateInt(bToggleLeft ? 0LL + rc.left + ext.m_nBorderWidth + ext.m_nPaddingLeft
                                          : 0LL + rc.right - ext.m_nPaddingRight -
                                                ext.m_nBorderWidth - kToggleBarWidth);
    const long long top = rc.top + (0LL + nItemHeight - kToggleHeight) / 2;
    for (int i = 0; i < 3; ++i) {
        pDC->FillSolidRect(x, SaturateInt(top + i * kToggleBarPitch), kToggleBarWidth,
                           kToggleBarHeight, ext.m_clrText);
    }
}

} // namespace

void DrawPreview(HDC hDC, const RECT* pRect, const CMenuStyle& style, const CMenuItemArray& items,
                 int& nItemHeight) {
    CDC* pDC = CDC::FromHandle(hDC);
    if (pDC == nullptr) {
        return;
    }
    CRect rc(pRect);
    const bool bNarrow = rc.Width() <= style.m_nBreakpoint;
    if (!bNarrow && (style.m_nMode == 1 || style.m_nMode == 2)) {
        const long long nStrip =
            style.m_nIconSize + 2 * (0LL + style.m_nPaddingRight + style.m_nBorderWidth);
        if (rc.Width() >= nStrip) {
            rc.right = SaturateInt(rc.left + nStrip);
        }
    }

    // The region is in device units: this relies on the host's clip box starting at the
    // device origin.
    CRect rcClip;
    pDC->GetClipBox(rcClip);
    CRgn rgn;
    rgn.CreateRectRgn(rc.left - rcClip.left, rc.top - rcClip.top, rc.right - rcClip.left,
                      rc.bottom - rcClip.top);
    pDC->SelectClipRgn(&rgn);

    const int nDpi = pDC->GetDeviceCaps(LOGPIXELSY);
    LOGFONT lfText = TextFont(style, nDpi);
    CFont textFont;
    textFont.CreateFontIndirect(&lfText);
    CFont* pOldFont = pDC->SelectObject(&textFont);
    const COLORREF clrOldText = pDC->SetTextColor(style.m_clrText);
    const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);

    LOGFONT lfIcon = IconFont(style, nDpi);
    CFont iconFont;
    iconFont.CreateFontIndirect(&lfIcon);

    const CSize size = pDC->GetTextExtent(kMeasureText, lstrlen(kMeasureText));
    nItemHeight = SaturateInt(0LL + style.m_nPaddingBottom + style.m_nBorderWidth + size.cy +
                              style.m_nPaddingTop);

    if (bNarrow) {
        DrawHeaderBar(style, pDC, rc, nItemHeight);
    } else {
        DrawEntries(style, items, pDC, rc, nItemHeight, iconFont);
    }

    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldBkMode);
    pDC->SetTextColor(clrOldText);
    textFont.DeleteObject();
    pDC->SelectClipRgn(nullptr); // the host's earlier clip region is not put back
    iconFont.DeleteObject();
    rgn.DeleteObject();
}

void MeasureMinimumSize(const CMenuStyle& style, int& nWidth, int& nHeight) {
    nWidth = 10;
    CClientDC dc(nullptr);
    LOGFONT lf = TextFont(style, dc.GetDeviceCaps(LOGPIXELSY));
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = dc.SelectObject(&font);
    const CSize size = dc.GetTextExtent(kMeasureText, lstrlen(kMeasureText));
    nHeight = SaturateInt(0LL + size.cy + style.m_nPaddingTop + style.m_nPaddingBottom +
                          2LL * style.m_nBorderWidth);
    dc.SelectObject(pOldFont);
    font.DeleteObject();
}

void DrawCaret(CDC* pDC, int x, int y, COLORREF clr) {
    // A downward triangle: rows of 7, 5, 3 and 1 pixels from y + 2.
    for (int row = 0; row < 4; ++row) {
        for (int col = 1 + row; col <= 7 - row; ++col) {
            pDC->SetPixel(SaturateInt(0LL + x + col), SaturateInt(y + 2LL + row), clr);
        }
    }
}
