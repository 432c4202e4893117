// The drop-down lists of the entry dialogs and the Style page as they look, opened with real X
// input: the icon box as high as the other drop-down lists with rows of 18 pixels, and the icon
// and font lists open as wide as their widest name.
#include "tests/support/win32ui/WineGTest.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "EditorFixtures.h"
#include "core/OrlenthExtension.h"
#include "editor/MenuButtonDlg.h"
#include "editor/MenuItemDlg.h"
#include "res/resource.h"
#include "tests/support/win32ui/UiScript.h"
#include "tools/windriver/WindowPicture.h"
#include "tools/windriver/WindowQuery.h"
#include "tools/windriver/XInput.h"

namespace {

int Height(HWND hWnd) {
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    return rc.bottom - rc.top;
}

// The widest item's text in the box's font.
int WidestItem(HWND hCombo) {
    HDC hDC = ::GetDC(hCombo);
    HGDIOBJ hOld =
        ::SelectObject(hDC, reinterpret_cast<HFONT>(::SendMessageW(hCombo, WM_GETFONT, 0, 0)));
    int nWidest = 0;
    for (const std::u16string& item : windriver::ComboItems(hCombo)) {
        SIZE size{};
        ::GetTextExtentPoint32W(hDC, item.c_str(), static_cast<int>(item.size()), &size);
        nWidest = std::max(nWidest, static_cast<int>(size.cx));
    }
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hCombo, hDC);
    return nWidest;
}

struct OpenList {
    int nClientWidth;
    int nRowHeight;
};

// Opens the box's list with a click on the box, as a person does, measures it, takes its picture
// (and the dialog's) for a person to look at, and closes it with Escape.
OpenList OpenAndMeasure(HWND hCombo, const std::string& picture) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    EXPECT_TRUE(::GetComboBoxInfo(hCombo, &info));
    windriver::ClickWindow(hCombo);
    windriver::WaitFor([&] { return ::IsWindowVisible(info.hwndList) != FALSE; },
                       "the list did not open");
    RECT rc{};
    ::GetClientRect(info.hwndList, &rc);
    OpenList open{rc.right,
                  static_cast<int>(::SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0))};
    EXPECT_TRUE(windriver::SaveWindowPicture(info.hwndList, fixtures::ShotPath(picture + ".png")));
    EXPECT_TRUE(windriver::SaveWindowPicture(::GetAncestor(hCombo, GA_ROOT),
                                             fixtures::ShotPath(picture + "-dialog.png")));
    windriver::PressKeys(hCombo, {"Escape"});
    windriver::WaitFor([&] { return !::IsWindowVisible(info.hwndList); }, "the list did not close");
    return open;
}

// The icon list's names start 20 pixels in, after the glyph.
constexpr int kIconTextIndent = 20;

void ExpectIconBox(HWND hDlg, int nReference, const std::string& picture) {
    HWND hIcons = ui::Item(hDlg, IDC_ICON_LIST);
    EXPECT_EQ(Height(hIcons), Height(ui::Item(hDlg, nReference)))
        << "as high as the dialog's other drop-down lists";
    EXPECT_EQ(::SendMessageW(hIcons, CB_GETITEMHEIGHT, 0, 0), 18);
    OpenList open = OpenAndMeasure(hIcons, picture);
    EXPECT_EQ(open.nRowHeight, 18);
    EXPECT_GE(open.nClientWidth, kIconTextIndent + WidestItem(hIcons))
        << "every name shows whole, \"american-sign-language-interpreting\" too";
}

TEST(DropDownListsTest, TheButtonDialogsIconBox) {
    CMenuButtonDlg dlg;
    dlg.m_strText = u"Button";
    ui::Run([&] { return dlg.DoModal(); },
            [&] {
                HWND hDlg = ui::WaitForWindow(u"Add Button");
                ExpectIconBox(hDlg, IDC_ICON_HEIGHT_REFERENCE, "icon-list-button-dialog");
                ui::ClickAndGoOn(hDlg, IDCANCEL);
            });
}

TEST(DropDownListsTest, TheMenuItemDialogsIconBox) {
    CMenuItemDlg dlg;
    dlg.m_strText = u"Link";
    ui::Run([&] { return dlg.DoModal(); },
            [&] {
                HWND hDlg = ui::WaitForWindow(u"Add Menu Item");
                ExpectIconBox(hDlg, IDC_LINK_TYPE, "icon-list-menu-item-dialog");
                ui::ClickAndGoOn(hDlg, IDCANCEL);
            });
}

TEST(DropDownListsTest, TheStylePagesFontList) {
    COrlenthExtension object;
    fixtures::HostWindow host;
    fixtures::RunProperties(object, host.hWnd, [](HWND hSheet, HWND) {
        ::SendMessageW(hSheet, PSM_SETCURSEL, 1, 0);
        HWND hFonts = ui::Item(ui::CurrentPage(hSheet), IDC_FONT_NAME);
        int nWidest = WidestItem(hFonts);
        RECT rcBox{};
        ::GetWindowRect(hFonts, &rcBox);
        // A list as wide as the box has its border inside that width: a name this wide would
        // be cut there (with Wine's Tahoma the box itself is a little wider than the name).
        EXPECT_GT(nWidest + 2, rcBox.right - rcBox.left) << "a name the box's width would cut";
        OpenList open = OpenAndMeasure(hFonts, "font-list-style-page");
        EXPECT_GE(open.nClientWidth, nWidest + 2) << "every face name shows whole";
        ui::ClickAndGoOn(hSheet, IDCANCEL);
    });
}

} // namespace
