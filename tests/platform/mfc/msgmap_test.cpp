// Message maps over Wine's controls: each ON_ entry reached by what a user's action makes the
// control send, the map chain of a derived class, and notifications reflected to the control.
#include "tests/support/win32ui/gtest_winelib.h"

#include <afxwin.h>

#include <string>
#include <vector>

#include "tests/platform/mfc/window_test_ids.h"
#include "tools/windriver/UserActions.h"

using namespace windriver;

namespace {

using Events = std::vector<std::string>;

// A child control that takes its own notifications back.
class CReflectingButton : public CWnd {
public:
    // Points at the dialog's log, which it does not own. CControlsDlg::OnInitDialog sets it, and
    // it must be set before the first reflected message arrives.
    Events* m_pEvents = nullptr;
    // Chooses the answer of OnClickedEx: true lets the parent's entry run after the control's own.
    bool m_bLetParentSee = false;

    // Logs instead of painting. The control id in the text ties the event to the control that was
    // to be drawn.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) {
        m_pEvents->push_back("reflected draw " + std::to_string(lpDIS->CtlID));
    }

protected:
    BOOL OnClickedEx() {
        m_pEvents->push_back("reflected click");
        // For an EX reflection entry TRUE ends the routing at the control, while FALSE sends the
        // notification on to the parent's map.
        return m_bLetParentSee ? FALSE : TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingButton, CWnd)
ON_CONTROL_REFLECT_EX(BN_CLICKED, &CReflectingButton::OnClickedEx)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

class CReflectingList : public CWnd {
public:
    Events* m_pEvents = nullptr;

protected:
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
        // The cast holds because an LVN_ITEMCHANGED notification points at an NMLISTVIEW, which
        // begins with the NMHDR.
        auto* pItem = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
        // The same notification also reports changes of text or image; only changes of state, such
        // as a selection, are logged.
        if (pItem->uChanged & LVIF_STATE) {
            m_pEvents->push_back("reflected item changed " + std::to_string(pItem->iItem));
        }
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingList, CWnd)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CReflectingList::OnItemChanged)
END_MESSAGE_MAP()

class CBaseControlsDlg : public CDialog {
public:
    CBaseControlsDlg() : CDialog(IDD_CONTROLS) {}
    // One log for the dialog and its attached controls, so the order of entries shows who was
    // reached first.
    Events m_events;

protected:
    // CControlsDlg has its own entry for IDC_ADD, so this line would appear only if the search
    // went past the derived map.
    void OnAdd() { m_events.push_back("base add"); }
    // The derived map has no entry for IDC_NAME, so this is reached only through the chain to the
    // base map.
    void OnNameChange() { m_events.push_back("base name change"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseControlsDlg, CDialog)
ON_BN_CLICKED(IDC_ADD, &CBaseControlsDlg::OnAdd)
ON_EN_CHANGE(IDC_NAME, &CBaseControlsDlg::OnNameChange)
END_MESSAGE_MAP()

class CControlsDlg : public CBaseControlsDlg {
public:
    std::function<void(CControlsDlg&)> m_script;
    // Neither object has a window at first. A test attaches it with SubclassDlgItem when it wants
    // reflection, m_swatch to IDC_ADD in one test and to IDC_SWATCH in another; until then the
    // notifications go to the dialog alone.
    CReflectingButton m_swatch;
    CReflectingList m_rows;
    bool m_bHandleDrawItem = false;
    // Read only when m_bHandleDrawItem is set, because the handler otherwise returns before it
    // gets here.
    bool m_bPassDrawItemOn = false;

    BOOL OnInitDialog() override {
        CBaseControlsDlg::OnInitDialog();
        // Three items in each box give the tests the indices 0 to 2 to pick from.
        for (LPCWSTR item : {u"HOME", u"ABOUT US", u"CONTACT US"}) {
            SendDlgItemMessage(IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            SendDlgItemMessage(IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        HWND hRows = ::GetDlgItem(m_hWnd, IDC_ROWS);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 100;
        // The structure's pointer is not const although inserting only reads the text, hence the
        // cast.
        column.pszText = const_cast<LPWSTR>(u"Text");
        ::SendMessageW(hRows, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
        for (int i = 0; i < 3; ++i) {
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.pszText = const_cast<LPWSTR>(u"row");
            ::SendMessageW(hRows, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        // Set for every dialog, attached or not. The steps run only later in the modal loop, so
        // the pointers are ready before any SubclassDlgItem.
        m_swatch.m_pEvents = &m_events;
        m_rows.m_pEvents = &m_events;
        return TRUE;
    }

protected:
    void OnAddDerived() { m_events.push_back("derived add"); }
    void OnListSelChange() {
        // The notification carries no index, so the list is asked; by then it already holds the
        // new selection.
        m_events.push_back("list selection " +
                           std::to_string(SendDlgItemMessage(IDC_LIST, LB_GETCURSEL)));
    }
    void OnListDblClk() { m_events.push_back("list double-click"); }
    void OnComboSelChange() {
        m_events.push_back("combo selection " +
                           std::to_string(SendDlgItemMessage(IDC_COMBO, CB_GETCURSEL)));
    }
    // Logs the same change as CReflectingList but without the word "reflected", so the log tells
    // which of the two was reached.
    void OnRowChanged(NMHDR* pNMHDR, LRESULT* pResult) {
        auto* pItem = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
        if (pItem->uChanged & LVIF_STATE) {
            m_events.push_back("item changed " + std::to_string(pItem->iItem));
        }
        *pResult = 0;
    }
    // One handler serves the whole id range, and nID tells which button was clicked.
    void OnOption(UINT nID) { m_events.push_back("option " + std::to_string(nID)); }
    // Echoes both parameters and returns a number that is easy to recognise, so the test can check
    // the way in and the way back.
    LRESULT OnRunScript(WPARAM wParam, LPARAM lParam) {
        m_events.push_back("app message " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 1234;
    }
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) {
        if (!m_bHandleDrawItem) {
            // The base handler is what reflects the drawing to an attached control. With the flag
            // off the dialog thus behaves as if it had no entry of its own.
            CWnd::OnDrawItem(nIDCtl, lpDIS);
            return;
        }
        // Logged before the base call, so the parent's line comes ahead of the control's when both
        // take part.
        m_events.push_back("parent draw " + std::to_string(nIDCtl));
        if (m_bPassDrawItemOn) {
            CWnd::OnDrawItem(nIDCtl, lpDIS);
        }
    }
    DECLARE_MESSAGE_MAP()
};

// This map is searched before that of CBaseControlsDlg, and the first match ends the search:
// IDC_ADD stops here, IDC_NAME goes on to the base.
BEGIN_MESSAGE_MAP(CControlsDlg, CBaseControlsDlg)
ON_BN_CLICKED(IDC_ADD, &CControlsDlg::OnAddDerived)
ON_LBN_SELCHANGE(IDC_LIST, &CControlsDlg::OnListSelChange)
ON_LBN_DBLCLK(IDC_LIST, &CControlsDlg::OnListDblClk)
ON_CBN_SELCHANGE(IDC_COMBO, &CControlsDlg::OnComboSelChange)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_ROWS, &CControlsDlg::OnRowChanged)
ON_CONTROL_RANGE(BN_CLICKED, IDC_FIRST_OPTION, IDC_LAST_OPTION, &CControlsDlg::OnOption)
ON_MESSAGE(WM_APP + 1, &CControlsDlg::OnRunScript)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

// Runs the steps inside the dialog's modal loop, then closes it with Cancel.
Events RunDialog(CControlsDlg& dlg, std::vector<std::function<void(CControlsDlg&)>> steps) {
    HangGuard guard;
    for (auto& step : steps) {
        // Each step gets an idle turn of its own, so the messages that one step leaves in the
        // queue are handled before the next begins.
        WhenIdle([&dlg, step] { step(dlg); });
    }
    // Queued last, so it runs after all the steps; without it DoModal would not return. Neither
    // map has an entry for Cancel, so it adds nothing to the log.
    WhenIdle([&dlg] { Click(::GetDlgItem(dlg.m_hWnd, IDCANCEL)); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    return dlg.m_events;
}

// Looks the control up at each use, since its handle exists only while the dialog is open.
HWND Item(CWnd& dlg, int nID) {
    return ::GetDlgItem(dlg.m_hWnd, nID);
}

TEST(MessageMap, CommandNotificationsReachTheirEntries) {
    CControlsDlg dlg;
    Events events =
        RunDialog(dlg, {
                           [](CControlsDlg& d) { Click(Item(d, IDC_ADD)); },
                           [](CControlsDlg& d) {
                               ::SetFocus(Item(d, IDC_NAME));
                               Type(Item(d, IDC_NAME), u"ab");
                           },
                           [](CControlsDlg& d) { PickListItem(Item(d, IDC_LIST), 2); },
                           [](CControlsDlg& d) { PickComboItem(Item(d, IDC_COMBO), 1); },
                           [](CControlsDlg& d) { Click(Item(d, IDC_LAST_OPTION)); },
                       });
    // The entries follow the order of the steps. Two typed letters make two changes, hence the
    // repeated line. 1012 is the last id of the option range, so the upper bound is included.
    EXPECT_EQ(events, (Events{"derived add", "base name change", "base name change",
                              "list selection 2", "combo selection 1", "option 1012"}));
}

TEST(MessageMap, ListBoxSendsItsOwnNotificationsForTheKeyboard) {
    CControlsDlg dlg;
    Events events =
        RunDialog(dlg, {
                           [](CControlsDlg& d) {
                               ::SetFocus(Item(d, IDC_LIST));
                               ::SendMessageW(Item(d, IDC_LIST), WM_KEYDOWN, VK_DOWN, 0);
                           },
                       });
    // Nothing is selected at first, so the Down key goes to item 0 and not to item 1.
    EXPECT_EQ(events, (Events{"list selection 0"})) << "LBN_SELCHANGE from the list box itself";
}

TEST(MessageMap, ListBoxDoubleClickIsNotified) {
    CControlsDlg dlg;
    Events events = RunDialog(dlg, {
                                       [](CControlsDlg& d) {
                                           HWND hList = Item(d, IDC_LIST);
                                           RECT item{};
                                           ::SendMessageW(hList, LB_GETITEMRECT, 1,
                                                          reinterpret_cast<LPARAM>(&item));
                                           // Two pixels inside item 1. The rectangle is in the
                                           // list's client coordinates, which the mouse messages
                                           // use too. The first press and release select the item,
                                           // and the double-click message then gives the second
                                           // notification.
                                           LPARAM at = MAKELPARAM(item.left + 2, item.top + 2);
                                           ::SendMessageW(hList, WM_LBUTTONDOWN, MK_LBUTTON, at);
                                           ::SendMessageW(hList, WM_LBUTTONUP, 0, at);
                                           ::SendMessageW(hList, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
                                           ::SendMessageW(hList, WM_LBUTTONUP, 0, at);
                                       },
                                   });
    EXPECT_EQ(events, (Events{"list selection 1", "list double-click"}));
}

TEST(MessageMap, NotifyAndMessageEntries) {
    CControlsDlg dlg;
    LRESULT answer = 0;
    Events events =
        RunDialog(dlg, {
                           [](CControlsDlg& d) {
                               // stateMask names the bits to change, so only the selection of row
                               // 2 is touched. The row number travels in wParam, not in the
                               // structure.
                               LVITEMW state{};
                               state.stateMask = LVIS_SELECTED;
                               state.state = LVIS_SELECTED;
                               ::SendMessageW(Item(d, IDC_ROWS), LVM_SETITEMSTATE, 2,
                                              reinterpret_cast<LPARAM>(&state));
                           },
                           [&answer](CControlsDlg& d) { answer = d.SendMessage(WM_APP + 1, 5, 6); },
                       });
    EXPECT_EQ(events, (Events{"item changed 2", "app message 5 6"}));
    EXPECT_EQ(answer, 1234) << "ON_MESSAGE's result is the message's result";
}

TEST(MessageMap, ReflectedNotificationsGoToTheControlFirst) {
    struct Case {
        const char* what;
        bool letParentSee;
        Events expected;
    };
    // The same click with two answers from the control: TRUE keeps it there, FALSE lets it go on
    // to the parent, where the derived entry logs "derived add".
    for (const Case& c :
         {Case{"handled by the control", false, {"reflected click"}},
          Case{"passed on by the control", true, {"reflected click", "derived add"}}}) {
        SCOPED_TRACE(c.what);
        CControlsDlg dlg;
        dlg.m_swatch.m_bLetParentSee = c.letParentSee;
        Events events = RunDialog(dlg, {
                                           [](CControlsDlg& d) {
                                               // Done in a step because the button exists only once
                                               // the dialog has been created. A failed ASSERT
                                               // leaves just this lambda, so the queued Cancel
                                               // still closes the dialog.
                                               ASSERT_TRUE(d.m_swatch.SubclassDlgItem(IDC_ADD, &d));
                                               Click(Item(d, IDC_ADD));
                                           },
                                       });
        EXPECT_EQ(events, c.expected);
    }
}

TEST(MessageMap, WmNotifyIsReflectedToAControlThatTakesIt) {
    CControlsDlg dlg;
    Events events = RunDialog(dlg, {
                                       [](CControlsDlg& d) {
                                           // From here on the list's notifications are offered to
                                           // m_rows first. The plain reflection entry has no
                                           // answer to give and ends the routing, so "item changed
                                           // 1" must not follow.
                                           ASSERT_TRUE(d.m_rows.SubclassDlgItem(IDC_ROWS, &d));
                                           LVITEMW state{};
                                           state.stateMask = LVIS_SELECTED;
                                           state.state = LVIS_SELECTED;
                                           ::SendMessageW(Item(d, IDC_ROWS), LVM_SETITEMSTATE, 1,
                                                          reinterpret_cast<LPARAM>(&state));
                                       },
                                   });
    EXPECT_EQ(events, (Events{"reflected item changed 1"}))
        << "the parent's ON_NOTIFY is not reached";
}

TEST(MessageMap, OwnerDrawGoesToTheParentEntryWhoseDefaultReflects) {
    struct Case {
        const char* what;
        bool parentHandles;
        bool parentPassesOn;
        Events expected;
    };
    const std::string draw = std::to_string(IDC_SWATCH);
    // The control is reached in two ways, with the parent's handling off or with its handler
    // calling the base, as both end in CWnd::OnDrawItem. A parent that handles the drawing and
    // does not pass it on leaves the control out.
    for (const Case& c : {Case{"no parent handler", false, false, {"reflected draw " + draw}},
                          Case{"parent handler", true, false, {"parent draw " + draw}},
                          Case{"parent handler calling the base",
                               true,
                               true,
                               {"parent draw " + draw, "reflected draw " + draw}}}) {
        SCOPED_TRACE(c.what);
        CControlsDlg dlg;
        dlg.m_bHandleDrawItem = c.parentHandles;
        dlg.m_bPassDrawItemOn = c.parentPassesOn;
        Events events = RunDialog(
            dlg,
            {
                [](CControlsDlg& d) {
                    // Attached before the repaint is forced: InvalidateRect and UpdateWindow then
                    // make the control ask for its drawing within this step.
                    ASSERT_TRUE(d.m_swatch.SubclassDlgItem(IDC_SWATCH, &d));
                    d.m_events.clear(); // drawing before the control was taken over does not count
                    ::InvalidateRect(Item(d, IDC_SWATCH), nullptr, TRUE);
                    ::UpdateWindow(Item(d, IDC_SWATCH));
                },
            });
        EXPECT_EQ(events, c.expected);
    }
}

} // namespace
