// Appends stylesheet text in the layout published pages carry: selector lines, "{", declaration
// lines (each given with its own indentation and line break), "}". Media blocks wrap rules the
// same way around their head line.
#pragma once

#include <afx.h>

#include "model/MenuStyle.h"
#include "output/Formatters.h"

class CCssWriter {
public:
    explicit CCssWriter(CString& text) : m_text(text) {}

    void Open(LPCTSTR lpszSelectors) {
        m_text += lpszSelectors;
        m_text += _T("{\r\n");
    }
    void Close() { m_text += _T("}\r\n"); }
    // A rule whose declarations are fixed text.
    void Rule(LPCTSTR lpszSelectors, LPCTSTR lpszDeclarations) {
        Open(lpszSelectors);
        m_text += lpszDeclarations;
        Close();
    }

    // A rule of one colour declaration.
    void HexRule(LPCTSTR lpszSelectors, LPCTSTR lpszStart, COLORREF clr) {
        Open(lpszSelectors);
        Hex(lpszStart, clr);
        Close();
    }
    // A rule that colours a caret's top and bottom borders alike.
    void CaretRule(LPCTSTR lpszSelectors, COLORREF clr) {
        Open(lpszSelectors);
        Hex(u"   border-top-color: ", clr);
        Hex(u"   border-bottom-color: ", clr);
        Close();
    }

    void Line(LPCTSTR lpszLine) { m_text += lpszLine; }
    // A declaration line made of its start, one value and its end.
    void Decl(LPCTSTR lpszStart, LPCTSTR lpszValue, LPCTSTR lpszEnd) {
        m_text += lpszStart;
        m_text += lpszValue;
        m_text += lpszEnd;
    }
    // lpszStart followed by a value and ";\r\n", or "px;\r\n" for lengths.
    void Text(LPCTSTR lpszStart, LPCTSTR lpszValue) { Decl(lpszStart, lpszValue, _T(";\r\n")); }
    void Px(LPCTSTR lpszStart, int n) { Decl(lpszStart, FormatInt(n), _T("px;\r\n")); }
    void PointsPx(LPCTSTR lpszStart, int nPoints) {
        Decl(lpszStart, PointsToPixelText(nPoints), _T("px;\r\n"));
    }
    void Hex(LPCTSTR lpszStart, COLORREF clr) { Text(lpszStart, FormatColorHex(clr)); }
    // A background colour: the transparent value is written as the word.
    void Bg(LPCTSTR lpszStart, COLORREF clr) {
        Text(lpszStart,
             clr == CLR_TRANSPARENT_VALUE ? CString(_T("transparent")) : FormatColorHex(clr));
    }
    // lpszStart, then top, right, bottom and left in px.
    void Padding(LPCTSTR lpszStart, int nTop, int nRight, int nBottom, int nLeft) {
        m_text += lpszStart;
        m_text += FormatInt(nTop);
        m_text += _T("px ");
        m_text += FormatInt(nRight);
        m_text += _T("px ");
        m_text += FormatInt(nBottom);
        m_text += _T("px ");
        m_text += FormatInt(nLeft);
        m_text += _T("px;\r\n");
    }

    // "@media (max-width: 480px) " and its brace; lpszFeature is "max-width" or "min-width".
    void OpenMedia(LPCTSTR lpszFeature, int nWidth) {
        m_text += _T("@media (");
        m_text += lpszFeature;
        m_text += _T(": ");
        m_text += FormatInt(nWidth);
        m_text += _T("px) \r\n");
        m_text += _T("{\r\n");
    }

    CString& Output() { return m_text; }

private:
    CString& m_text;
};

// The fixed declaration line of the clearing pairs.
inline constexpr LPCTSTR kCssContentLine = u"   content: \" \";\r\n";
