// Pictures of the sheet's pages, the Button dialog and the Menu item dialog, taken from the
// windows themselves, for a person to look at (build/screenshots/editor/).
#include "tests/support/win32ui/WineGTest.h"

#include "EditorFixtures.h"
#include "core/OrlenthExtension.h"
#include "editor/GeneralPage.h"
#include "editor/MenuButtonDlg.h"
#include "editor/MenuItemDlg.h"
#include "res/resource.h"
#include "site/SiteStructure.h"
#include "tests/support/win32ui/PictureCheck.h"
#include "tests/support/win32ui/UiScript.h"
#include "tools/windriver/WindowPicture.h"

namespace {

// A picture that shows the dialog, not a black or empty grab: the window's size, many colours.
void ExpectDialogPicture(HWND hWnd, const std::string& name) {
    std::string path = fixtures::ShotPath(name);
    RECT rc{};
    ASSERT_TRUE(::GetWindowRect(hWnd, &rc));
    ASSERT_TRUE(windriver::SaveWindowPicture(hWnd, path)) << path;
    EXPECT_EQ(win32ui::CheckWindowPicture(path, rc.right - rc.left, rc.bottom - rc.top), "");
}

TEST(PicturesTest, GeneralPageAndButtonDialog) {
    CGeneralPage page;
    page.m_items = fixtures::SampleMenu();
    fixtures::RunInSheet(page, [](HWND hSheet, HWND hPage) {
        ExpectDialogPicture(hSheet, "general-page.png");
        ui::SelectRow(hPage, IDC_ITEM_LIST, 1);
        ui::ClickAndGoOn(hPage, IDC_EDIT_ITEM);
        HWND hDlg = ui::WaitForWindow(u"Add Button");
        ui::SelectListViewRow(hDlg, IDC_CHILD_LIST, 0);
        ExpectDialogPicture(hDlg, "button-dialog.png");
        ui::ClickAndGoOn(hDlg, IDCANCEL);
        ui::WaitUntilGone(hDlg);
        ui::ClickAndGoOn(hSheet, IDCANCEL);
    });
}

// A new entry's dialog: no rows, the headings over an empty list.
TEST(PicturesTest, ButtonDialogOfANewEntry) {
    CMenuButtonDlg dlg;
    dlg.m_strText = u"Button";
    ui::Run([&] { return dlg.DoModal(); },
            [&] {
                HWND hDlg = ui::WaitForWindow(u"Add Button");
                ExpectDialogPicture(hDlg, "button-dialog-new.png");
                ui::ClickAndGoOn(hDlg, IDCANCEL);
            });
}

TEST(PicturesTest, StylePageWithTheDefaults) {
    COrlenthExtension object;
    fixtures::HostWindow host;
    fixtures::RunProperties(object, host.hWnd, [](HWND hSheet, HWND) {
        ::SendMessageW(hSheet, PSM_SETCURSEL, 1, 0);
        ExpectDialogPicture(hSheet, "style-page.png");
        ui::ClickAndGoOn(hSheet, IDCANCEL);
    });
}

// The Menu item dialog with a link of each type, each showing its own value controls.
TEST(PicturesTest, MenuItemDialogForEachLinkType) {
    CSiteStructure site;
    site.Parse(u"<site><page name=\"Home\" url=\"./index.html\" current_page=\"true\">"
               u"<bookmark name=\"top\"/></page>"
               u"<page name=\"About\" url=\"./about.html\"><bookmark name=\"team\"/></page>"
               u"</site>");
    struct Shot {
        const char* name;
        const char16_t* url;
        const char16_t* target;
        const char16_t* icon;
    };
    for (Shot shot :
         {Shot{"menu-item-external.png", u"https://example.com/news", u"_blank", u"globe"},
          Shot{"menu-item-page.png", u"./about.html#team", u"contentframe", u"info"},
          Shot{"menu-item-email.png", u"mailto:info@example.com", u"", u"envelope"},
          Shot{"menu-item-file.png", u"file://C:\\docs\\plan.pdf", u"", u"file"},
          Shot{"menu-item-action.png", u"smartlink://next", u"", u""}}) {
        CMenuItemDlg dlg;
        dlg.m_pSiteStructure = &site;
        dlg.m_bAddMode = FALSE;
        dlg.m_strText = u"Our team";
        dlg.m_strURL = shot.url;
        dlg.m_strTarget = shot.target;
        dlg.m_strIcon = shot.icon;
        ui::Run([&] { return dlg.DoModal(); },
                [&] {
                    HWND hDlg = ui::WaitForWindow(u"Edit Menu Item");
                    ExpectDialogPicture(hDlg, shot.name);
                    ui::ClickAndGoOn(hDlg, IDCANCEL);
                });
    }
    // A new entry, as the Button dialog's Add opens it.
    CMenuItemDlg dlg;
    dlg.m_pSiteStructure = &site;
    dlg.m_strText = u"Link";
    ui::Run([&] { return dlg.DoModal(); },
            [&] {
                HWND hDlg = ui::WaitForWindow(u"Add Menu Item");
                ExpectDialogPicture(hDlg, "menu-item-new.png");
                ui::ClickAndGoOn(hDlg, IDCANCEL);
            });
}

} // namespace
