/*
 * Shows the menu style inherited from CMenuStyle in the controls of a property page and takes the
 * user's changes back into it. DoDataExchange carries most settings both ways. The font name and
 * size stay outside that path: OnInitDialog selects them in their lists, and the two selection
 * handlers write them back. The base class's OnInitDialog runs the first exchange, which attaches
 * the control members to their windows, so lists, spin ranges and the transparent choice can be
 * set up only after it.
 */
#include "editor/StylePage.h"

#include "model/ModuleInstance.h"
#include "res/resource.h"

#include <wcrt.h>

IMPLEMENT_DYNCREATE(CStylePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CStylePage, CPropertyPage)
ON_CBN_SELCHANGE(IDC_FONT_NAME, &CStylePage::OnSelChangeFont)
ON_CBN_SELCHANGE(IDC_FONT_SIZE, &CStylePage::OnSelChangeSize)
END_MESSAGE_MAP()

namespace {

// The sizes on offer. A stored size that is missing here, such as 17, leaves the box without a
// selection and stays in m_nFontSize until the user picks another.
const LPCTSTR kFontSizes[] = {u"6",  u"7",  u"8",  u"9",  u"10", u"11", u"12", u"13", u"14",
                              u"15", u"16", u"18", u"20", u"22", u"24", u"26", u"28", u"32",
                              u"36", u"40", u"48", u"56", u"64", u"72", u"80", u"96"};

} // namespace

CStylePage::CStylePage() : CPropertyPage(IDD_STYLE_PAGE) {}

CStylePage::~CStylePage() = default;

BOOL CStylePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // WM_NOTIFY passes a structure that begins with an NMHDR, so the code can be read before the
    // notification's kind is known. PSN_HELP comes from the sheet's Help button; it still goes on
    // to the base class, whose answer is returned.
    if (reinterpret_cast<NMHDR*>(lParam)->code == PSN_HELP) {
        OpenHelpDocument();
    }
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

// Runs in both directions, as pDX says: members to controls on opening, controls to members on
// saving. A new setting needs its value line here, and a DDX_Control line if code must reach the
// control.
void CStylePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    // DDX_Control attaches the member to its window in the first exchange and leaves it alone in
    // later ones.
    DDX_Control(pDX, IDC_DROPDOWN_BORDER_RADIUS_SPIN, m_spinDropdownBorderRadius);
    DDX_Control(pDX, IDC_CLR_TEXT_ACTIVE, m_btnTextActive);
    DDX_Control(pDX, IDC_CLR_BORDER_ACTIVE, m_btnBorderActive);
    DDX_Control(pDX, IDC_CLR_BACKGROUND_ACTIVE, m_btnBackgroundActive);
    DDX_Control(pDX, IDC_CLR_BORDER_HOVER, m_btnBorderHover);
    DDX_Control(pDX, IDC_BORDER_RADIUS_SPIN, m_spinBorderRadius);
    DDX_Control(pDX, IDC_ICON_SIZE_SPIN, m_spinIconSize);
    DDX_Control(pDX, IDC_ICON_OFFSET_SPIN, m_spinIconOffset);
    DDX_Control(pDX, IDC_DROPDOWN_PADDING_TOP_SPIN, m_spinDropdownPaddingTop);
    DDX_Control(pDX, IDC_DROPDOWN_PADDING_RIGHT_SPIN, m_spinDropdownPaddingRight);
    DDX_Control(pDX, IDC_DROPDOWN_PADDING_LEFT_SPIN, m_spinDropdownPaddingLeft);
    DDX_Control(pDX, IDC_DROPDOWN_PADDING_BOTTOM_SPIN, m_spinDropdownPaddingBottom);
    DDX_Control(pDX, IDC_ARROW_OFFSET_SPIN, m_spinArrowOffset);
    DDX_Control(pDX, IDC_MAX_HEIGHT_SPIN, m_spinMaxHeight);
    DDX_Control(pDX, IDC_CLR_BORDER, m_btnBorder);
    DDX_Control(pDX, IDC_CLR_BACKGROUND, m_btnBackground);
    DDX_Control(pDX, IDC_CLR_BACKGROUND_HOVER, m_btnBackgroundHover);
    DDX_Control(pDX, IDC_CLR_TEXT, m_btnText);
    DDX_Control(pDX, IDC_CLR_TEXT_HOVER, m_btnTextHover);
    DDX_Control(pDX, IDC_CLR_DROPDOWN_BORDER, m_btnDropdownBorder);
    DDX_Control(pDX, IDC_CLR_DROPDOWN_BACKGROUND, m_btnDropdownBackground);
    DDX_Control(pDX, IDC_CLR_DROPDOWN_BACKGROUND_HOVER, m_btnDropdownBackgroundHover);
    DDX_Control(pDX, IDC_CLR_DROPDOWN_TEXT, m_btnDropdownText);
    DDX_Control(pDX, IDC_CLR_DROPDOWN_TEXT_HOVER, m_btnDropdownTextHover);
    DDX_Control(pDX, IDC_CLR_DROPDOWN_SHADOW, m_btnDropdownShadow);
    // The two font boxes are attached but have no value line, since an exchange would replace a
    // stored name or size that their lists lack.
    DDX_Control(pDX, IDC_FONT_SIZE, m_comboSize);
    DDX_Control(pDX, IDC_FONT_NAME, m_comboFont);

    // The setting is the row's index, so the order of the rows in the dialog resource gives the
    // number its meaning. No selection is -1.
    DDX_CBIndex(pDX, IDC_FONT_STYLE, m_nFontStyle);

    DDX_Control(pDX, IDC_PADDING_TOP_SPIN, m_spinPaddingTop);
    DDX_Control(pDX, IDC_PADDING_RIGHT_SPIN, m_spinPaddingRight);
    DDX_Control(pDX, IDC_PADDING_LEFT_SPIN, m_spinPaddingLeft);
    DDX_Control(pDX, IDC_PADDING_BOTTOM_SPIN, m_spinPaddingBottom);

    // When saving, text that is not a number shows a message and ends the exchange by an
    // exception: members handled above are already updated, those below keep their old values.
    DDX_Text(pDX, IDC_PADDING_BOTTOM, m_nPaddingBottom);
    DDX_Text(pDX, IDC_PADDING_LEFT, m_nPaddingLeft);
    DDX_Text(pDX, IDC_PADDING_RIGHT, m_nPaddingRight);
    DDX_Text(pDX, IDC_PADDING_TOP, m_nPaddingTop);
    DDX_Text(pDX, IDC_BREAKPOINT, m_nBreakpoint);
    DDX_Text(pDX, IDC_MAX_HEIGHT, m_nMaxHeight);

    DDX_CBIndex(pDX, IDC_TEXT_ALIGN, m_nTextAlign);
    DDX_CBIndex(pDX, IDC_TOGGLE_POSITION, m_nTogglePosition);

    DDX_Text(pDX, IDC_TITLE, m_strTitle);

    // This flag is set through a list, not a check box: the first row stores 0, the second 1.
    DDX_CBIndex(pDX, IDC_FULL_WIDTH, m_bFullWidth);

    DDX_Text(pDX, IDC_ARROW_OFFSET, m_nArrowOffset);
    DDX_Text(pDX, IDC_DROPDOWN_PADDING_BOTTOM, m_nDropdownPaddingBottom);
    DDX_Text(pDX, IDC_DROPDOWN_PADDING_LEFT, m_nDropdownPaddingLeft);
    DDX_Text(pDX, IDC_DROPDOWN_PADDING_RIGHT, m_nDropdownPaddingRight);
    DDX_Text(pDX, IDC_DROPDOWN_PADDING_TOP, m_nDropdownPaddingTop);
    DDX_Text(pDX, IDC_ICON_OFFSET, m_nIconOffset);

    DDX_CBIndex(pDX, IDC_MENU_MODE, m_nMode);

    DDX_Text(pDX, IDC_BORDER_RADIUS, m_nBorderRadius);
    DDX_Text(pDX, IDC_DROPDOWN_BORDER_RADIUS, m_nDropdownBorderRadius);
    DDX_Text(pDX, IDC_ICON_SIZE, m_nIconSize);

    DDX_Check(pDX, IDC_FIXED_POSITION, m_bFixedPosition);

    DDX_PickerColor(pDX, IDC_CLR_BORDER, m_clrBorder);
    DDX_PickerColor(pDX, IDC_CLR_BORDER_HOVER, m_clrBorderHover);
    DDX_PickerColor(pDX, IDC_CLR_BORDER_ACTIVE, m_clrBorderActive);
    DDX_PickerColor(pDX, IDC_CLR_BACKGROUND_HOVER, m_clrBackgroundHover);
    DDX_PickerColor(pDX, IDC_CLR_BACKGROUND_ACTIVE, m_clrBackgroundActive);
    DDX_PickerColor(pDX, IDC_CLR_BACKGROUND, m_clrBackground);
    DDX_PickerColor(pDX, IDC_CLR_TEXT_HOVER, m_clrTextHover);
    DDX_PickerColor(pDX, IDC_CLR_TEXT_ACTIVE, m_clrTextActive);
    DDX_PickerColor(pDX, IDC_CLR_TEXT, m_clrText);
    DDX_PickerColor(pDX, IDC_CLR_DROPDOWN_BORDER, m_clrDropdownBorder);
    DDX_PickerColor(pDX, IDC_CLR_DROPDOWN_BACKGROUND_HOVER, m_clrDropdownBackgroundHover);
    DDX_PickerColor(pDX, IDC_CLR_DROPDOWN_BACKGROUND, m_clrDropdownBackground);
    DDX_PickerColor(pDX, IDC_CLR_DROPDOWN_TEXT_HOVER, m_clrDropdownTextHover);
    DDX_PickerColor(pDX, IDC_CLR_DROPDOWN_TEXT, m_clrDropdownText);
    DDX_PickerColor(pDX, IDC_CLR_DROPDOWN_SHADOW, m_clrDropdownShadow);
}

BOOL CStylePage::OnInitDialog() {
    // Until this call the combo and spin members have no windows, so nothing below may move above
    // it.
    CPropertyPage::OnInitDialog();

    // The stored name, as a prefix in any case; else an Arial face, looked for after the first
    // item and wrapping round to it. The stored name itself stays as it is.
    int nFont = m_comboFont.FindString(-1, m_strFontName);
    if (nFont == CB_ERR) {
        // The search starts behind item 0: in a list that begins "Arial", "Arial Black", the
        // second is selected.
        nFont = m_comboFont.FindString(0, u"Arial");
    }
    // With neither name found nFont is -1, which clears the selection. Selecting from code sends
    // no CBN_SELCHANGE, so OnSelChangeFont does not run and m_strFontName is untouched.
    m_comboFont.SetCurSel(nFont);

    for (LPCTSTR lpszSize : kFontSizes) {
        m_comboSize.AddString(lpszSize);
    }
    int nSize = -1;
    for (int i = 0; i < m_comboSize.GetCount(); ++i) {
        CString strSize;
        m_comboSize.GetLBText(i, strSize);
        // The row's text is read back and compared as a number, so the index is right even if the
        // box orders its rows differently from kFontSizes.
        if (_wtoi(strSize) == m_nFontSize) {
            nSize = i;
            break;
        }
    }
    m_comboSize.SetCurSel(nSize);

    // The arrows stop at the range; what the user types is not compared with it.
    for (CSpinButtonCtrl* pSpin :
         {&m_spinIconSize, &m_spinIconOffset, &m_spinPaddingLeft, &m_spinPaddingRight,
          &m_spinPaddingTop, &m_spinPaddingBottom, &m_spinArrowOffset, &m_spinBorderRadius,
          &m_spinDropdownPaddingLeft, &m_spinDropdownPaddingRight, &m_spinDropdownPaddingTop,
          &m_spinDropdownPaddingBottom, &m_spinDropdownBorderRadius}) {
        pSpin->SetRange(0, 99);
    }
    // SetRange takes 16-bit limits; one above 32767 would need SetRange32.
    m_spinMaxHeight.SetRange(0, 9999);

    // Only the backgrounds and the shadow may be transparent.
    for (CColorPicker* pPicker :
         {&m_btnBackground, &m_btnBackgroundHover, &m_btnBackgroundActive, &m_btnDropdownBackground,
          &m_btnDropdownBackgroundHover, &m_btnDropdownShadow}) {
        pPicker->SetTransparentText(u"transparent");
    }
    return TRUE;
}

// Writes straight into the setting at the moment of the pick, without an exchange, so the other
// fields are neither read nor checked.
void CStylePage::OnSelChangeFont() {
    int nFont = m_comboFont.GetCurSel();
    if (nFont != CB_ERR) {
        m_comboFont.GetLBText(nFont, m_strFontName);
    }
}

void CStylePage::OnSelChangeSize() {
    // The box has already moved to the new row when CBN_SELCHANGE arrives, so GetCurSel gives the
    // user's pick: the row "12" makes m_nFontSize 12.
    int nSize = m_comboSize.GetCurSel();
    if (nSize != CB_ERR) {
        CString strSize;
        m_comboSize.GetLBText(nSize, strSize);
        m_nFontSize = _wtoi(strSize);
    }
}
