// Dialog data exchange and the property sheet's refusal of OK while a page's exchange fails.
#include "tests/support/win32ui/WineGTest.h"

#include <afxdlgs.h>

#include "exchange_dialogs.h"
#include "tests/support/win32ui/UiScript.h"

namespace {

// Follows data between a dialog's members and its controls in both directions: into the controls
// when the dialog opens, back into the members on OK. ui::Run is given the modal call and a script
// of user actions, which finds the window by its caption and has to end by closing it, or the
// modal call would not return. CNotifiedDlg adds a change handler to the same exchange, and
// CNumberPage puts one number box into a property sheet. A failed conversion is followed from the
// message box to the member that must keep its value.
class CExchangeDlg : public CDialog {
public:
    CExchangeDlg() : CDialog(IDD_TEST_EXCHANGE) {}
    int m_nNumber = 0;
    UINT m_uNumber = 0;
    CString m_strText;
    // Zero-based position in the box's list; reading back gives -1 when nothing is selected.
    int m_nChoice = 0;
    CString m_strEditable;
    int m_bCheck = 0;

protected:
    BOOL OnInitDialog() override {
        // The boxes must be filled before the base call, because that runs the first exchange, and
        // neither index 2 nor the text "right" could be selected in an empty list.
        for (HWND hCombo :
             {::GetDlgItem(m_hWnd, IDC_TEST_CHOICE), ::GetDlgItem(m_hWnd, IDC_TEST_EDITABLE)}) {
            // The order gives left index 0, right 1 and centre 2, which the tests count on.
            for (LPCTSTR item : {u"left", u"right", u"centre"}) {
                ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            }
        }
        return CDialog::OnInitDialog();
    }
    // The same calls serve both directions, as pDX carries the direction. A conversion that fails
    // throws out of this method, so the members listed after it keep their old values; a bad
    // m_nNumber therefore leaves all the others alone.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_TEST_NUMBER, m_nNumber);
        DDX_Text(pDX, IDC_TEST_UNSIGNED, m_uNumber);
        DDX_Text(pDX, IDC_TEST_TEXT, m_strText);
        DDX_CBIndex(pDX, IDC_TEST_CHOICE, m_nChoice);
        // Filling selects the list item that matches the text; reading takes the text in the box,
        // which need not be in the list.
        DDX_CBString(pDX, IDC_TEST_EDITABLE, m_strEditable);
        DDX_Check(pDX, IDC_TEST_CHECK, m_bCheck);
    }
};

TEST(DataExchangeTest, ShowsTheMembersAndReadsBackWhatTheUserChanged) {
    CExchangeDlg dlg;
    dlg.m_nNumber = -12;
    // Above the largest int, 2147483647, so it is shown correctly only if the box is filled as
    // unsigned. Taken as an int it would read -294967296.
    dlg.m_uNumber = 4000000000u;
    dlg.m_strText = u"Navigation";
    dlg.m_nChoice = 2;
    dlg.m_strEditable = u"right";
    dlg.m_bCheck = 1;
    INT_PTR nResult =
        ui::Run([&] { return dlg.DoModal(); },
                [] {
                    HWND hDlg = ui::WaitForWindow(u"Exchange");
                    EXPECT_EQ(ui::Text(ui::Item(hDlg, IDC_TEST_NUMBER)), u"-12");
                    EXPECT_EQ(ui::Text(ui::Item(hDlg, IDC_TEST_UNSIGNED)), u"4000000000");
                    EXPECT_EQ(ui::Text(ui::Item(hDlg, IDC_TEST_TEXT)), u"Navigation");
                    EXPECT_EQ(ui::ComboSelection(hDlg, IDC_TEST_CHOICE), 2);
                    // The text "right" was found in the list as item 1, not merely written into
                    // the edit part.
                    EXPECT_EQ(ui::ComboSelection(hDlg, IDC_TEST_EDITABLE), 1);
                    EXPECT_EQ(::SendMessageW(ui::Item(hDlg, IDC_TEST_CHECK), BM_GETCHECK, 0, 0), 1);
                    // The blanks test the reading: " 42 " has to come back as 42.
                    ui::Type(hDlg, IDC_TEST_NUMBER, u" 42 ");
                    ui::Type(hDlg, IDC_TEST_TEXT, u"Menu");
                    ui::PickItem(hDlg, IDC_TEST_CHOICE, 0);
                    // None of the three list items, so it can come back only as typed text.
                    ui::Type(hDlg, IDC_TEST_EDITABLE, u"justify");
                    // m_bCheck was 1, so a single click clears the box and the member becomes 0.
                    ui::Click(hDlg, IDC_TEST_CHECK);
                    ui::ClickAndGoOn(hDlg, IDOK);
                });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(dlg.m_nNumber, 42);
    EXPECT_EQ(dlg.m_strText, CString(u"Menu"));
    EXPECT_EQ(dlg.m_nChoice, 0);
    EXPECT_EQ(dlg.m_strEditable, CString(u"justify"));
    EXPECT_EQ(dlg.m_bCheck, 0);
}

// What a number box accepts: blanks around an optionally signed decimal that fits the member.
TEST(DataExchangeTest, NumberBoxesRefuseWhatIsNotAnInteger) {
    struct Case {
        const char16_t* typed;
        bool bAccepted;
        int nValue;
    };
    // The range is tried at both ends: -2147483648 still fits an int, 2147483648 is one too many.
    // The lowest value is written as a subtraction because 2147483648 is not an int literal. "12x"
    // and "0x10" begin with digits and must not pass as 12 or 0.
    for (Case c :
         {Case{u"7", true, 7}, Case{u"  -2147483648\t", true, -2147483647 - 1},
          Case{u"+15", true, 15}, Case{u"12x", false, 0}, Case{u"", false, 0}, Case{u"-", false, 0},
          Case{u"1 2", false, 0}, Case{u"2147483648", false, 0}, Case{u"0x10", false, 0}}) {
        std::string label(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed));
        CExchangeDlg dlg;
        // No case has the value 99, so finding it afterwards means that the refused text never
        // reached the member.
        dlg.m_nNumber = 99;
        INT_PTR nResult =
            ui::Run([&] { return dlg.DoModal(); },
                    [&] {
                        HWND hDlg = ui::WaitForWindow(u"Exchange");
                        ui::Type(hDlg, IDC_TEST_NUMBER, c.typed);
                        ui::ClickAndGoOn(hDlg, IDOK);
                        // An accepted number has already ended the dialog, so there is no message
                        // box to dismiss and nothing left to cancel.
                        if (c.bAccepted) {
                            return;
                        }
                        EXPECT_EQ(ui::DismissMessageBox(), u"Please enter an integer.") << label;
                        // Still open, back in the box that was wrong, its text selected.
                        EXPECT_TRUE(::IsWindowVisible(hDlg)) << label;
                        // EM_GETSEL stores the end of the selection through lParam; the null
                        // wParam means the start is not asked for. For "12x" the end is 3, for the
                        // empty text 0.
                        DWORD dwEnd = 0;
                        ::SendMessageW(ui::Item(hDlg, IDC_TEST_NUMBER), EM_GETSEL, 0,
                                       reinterpret_cast<LPARAM>(&dwEnd));
                        EXPECT_EQ(dwEnd, std::char_traits<char16_t>::length(c.typed)) << label;
                        // Cancel runs no exchange, so the dialog can close although the number is
                        // still bad.
                        ui::ClickAndGoOn(hDlg, IDCANCEL);
                    });
        EXPECT_EQ(nResult, c.bAccepted ? IDOK : IDCANCEL) << label;
        EXPECT_EQ(dlg.m_nNumber, c.bAccepted ? c.nValue : 99) << label;
    }
}

class CNumberPage : public CPropertyPage {
public:
    CNumberPage() : CPropertyPage(IDD_TEST_PAGE) {}
    int m_nValue = 3;

protected:
    // The sheet has its page run this on OK. If the text does not convert, the exchange fails and
    // the sheet stays open.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_TEST_NUMBER, m_nValue); }
};

// While the exchange fills the controls, their notifications do not reach the dialog's handlers,
// which would otherwise read back controls not yet filled; what the user types does.
class CNotifiedDlg : public CExchangeDlg {
public:
    std::vector<CString> m_seen; // the members as each change notification found them

protected:
    afx_msg void OnTextChanged() {
        // Reads every box, not just the changed one. The text box is filled before the editable
        // combo, so a notification let through during filling would find the combo empty and
        // overwrite "right" with nothing.
        UpdateData(TRUE);
        // The left half shows how far the typing has come, the right half that the combo was
        // already filled by then.
        m_seen.push_back(m_strText + u"/" + m_strEditable);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifiedDlg, CExchangeDlg)
ON_EN_CHANGE(IDC_TEST_TEXT, &CNotifiedDlg::OnTextChanged)
END_MESSAGE_MAP()

TEST(DataExchangeTest, ControlNotificationsWaitUntilTheExchangeIsDone) {
    CNotifiedDlg dlg;
    dlg.m_strText = u"Navigation";
    dlg.m_strEditable = u"right";
    ui::Run([&] { return dlg.DoModal(); },
            [] {
                HWND hDlg = ui::WaitForWindow(u"Exchange");
                ui::Type(hDlg, IDC_TEST_TEXT, u"M");
                ui::ClickAndGoOn(hDlg, IDOK);
            });
    // The typing's two changes (the selection removed, the letter typed), none from the filling.
    EXPECT_EQ(dlg.m_seen, (std::vector<CString>{u"/right", u"M/right"}));
    EXPECT_EQ(dlg.m_strEditable, CString(u"right"));
}

TEST(PropertySheetTest, OkIsRefusedWhileAPageHoldsABadNumber) {
    CPropertySheet sheet(u"Sheet");
    // Has to be set before DoModal, since the sheet is created from m_psh.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    CNumberPage page;
    sheet.AddPage(&page);
    INT_PTR nResult = ui::Run([&] { return sheet.DoModal(); },
                              [] {
                                  HWND hSheet = ui::WaitForWindow(u"Sheet");
                                  // The number box belongs to the page and the OK button to the
                                  // sheet, so typing goes to one window and clicks to the other.
                                  HWND hPage = ui::CurrentPage(hSheet);
                                  EXPECT_EQ(ui::Text(ui::Item(hPage, IDC_TEST_NUMBER)), u"3");
                                  ui::Type(hPage, IDC_TEST_NUMBER, u"three");
                                  ui::ClickAndGoOn(hSheet, IDOK);
                                  EXPECT_EQ(ui::DismissMessageBox(), u"Please enter an integer.");
                                  EXPECT_TRUE(::IsWindowVisible(hSheet));
                                  // A second try with a good number shows that the refusal does
                                  // not outlast the bad text.
                                  ui::Type(hPage, IDC_TEST_NUMBER, u"30");
                                  ui::ClickAndGoOn(hSheet, IDOK);
                              });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(page.m_nValue, 30);
}

TEST(PropertySheetTest, CancelAnswersIdCancelAndLeavesTheMembers) {
    CPropertySheet sheet(u"Sheet");
    CNumberPage page;
    sheet.AddPage(&page);
    INT_PTR nResult = ui::Run([&] { return sheet.DoModal(); },
                              [] {
                                  HWND hSheet = ui::WaitForWindow(u"Sheet");
                                  // 8 would be accepted on OK, so only Cancel can be the reason
                                  // why the member is still 3.
                                  ui::Type(ui::CurrentPage(hSheet), IDC_TEST_NUMBER, u"8");
                                  ui::ClickAndGoOn(hSheet, IDCANCEL);
                              });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(page.m_nValue, 3);
}

} // namespace
