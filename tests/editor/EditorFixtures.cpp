/*
 * Builds the sample menu and opens the windows that the editor tests share. RunInSheet and
 * RunProperties hand ui::Run two callables: the first opens a modal sheet, the second waits for
 * the window titled "Tessaline" and gives it, with its current page, to the test's script. The
 * modal call returns when the sheet closes, so the script has to press OK or Cancel before it
 * ends. What the user's actions changed is then read from the page or object that the caller
 * passed in.
 */
#include "EditorFixtures.h"

#include <afxdlgs.h>

#include <cstdlib>

#include "core/OrlenthExtension.h"
#include "editor/GeneralPage.h"
#include "editor/StylePage.h"
#include "tests/support/win32ui/PictureCheck.h"
#include "tests/support/win32ui/UiScript.h"

namespace fixtures {

// Tests address these entries by number: 0 is HOME, 1 is ABOUT, 2 is CONTACT US. A change of order
// or count here breaks their expected rows.
CMenuItemArray SampleMenu() {
    CMenuItemArray items;
    items.Add(Entry(u"HOME", u"index.html", u"", u"home"));
    CMenuItem about = Entry(u"ABOUT", u"about.html", u"_self", u"info");
    CMenuItem team = Entry(u"Team", u"team.html", u"_blank", u"users");
    team.m_children.Add(Entry(u"Founders", u"founders.html"));
    // The list stores its entries by value, so Team gets its own child before it is added to
    // ABOUT.
    about.m_children.Add(team);
    about.m_children.Add(Entry(u"History", u"", u"", u"not-an-icon"));
    items.Add(about);
    items.Add(Entry(u"CONTACT US", u"mailto:info@example.com", u"", u"envelope"));
    return items;
}

std::vector<std::u16string> Texts(const CMenuItemArray& items) {
    std::vector<std::u16string> texts;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        texts.emplace_back(items[i].m_strText.GetString());
    }
    return texts;
}

// Returns what DoModal gives, so a caller can tell IDOK from IDCANCEL.
INT_PTR RunInSheet(CGeneralPage& page, const std::function<void(HWND, HWND)>& script) {
    CPropertySheet sheet(u"Tessaline");
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
    CStylePage style;
    page.m_psp.dwFlags |= PSP_HASHELP;
    style.m_psp.dwFlags |= PSP_HASHELP;
    // The tested page is added first, which makes it the page shown when the script starts.
    sheet.AddPage(&page);
    sheet.AddPage(&style);
    return ui::Run([&] { return sheet.DoModal(); },
                   [&] {
                       HWND hSheet = ui::WaitForWindow(u"Tessaline");
                       script(hSheet, ui::CurrentPage(hSheet));
                   });
}

std::string ShotPath(const std::string& name) {
    return win32ui::ShotPath(name);
}

HostWindow::HostWindow()
    : hWnd(::CreateWindowExW(0, u"STATIC", u"Host", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                             nullptr, nullptr, nullptr)) {}

HostWindow::~HostWindow() {
    ::DestroyWindow(hWnd);
}

void RunProperties(COrlenthExtension& object, HWND hParent,
                   const std::function<void(HWND, HWND)>& script) {
    ui::Run(
        [&] {
            object.Properties(hParent);
            // The result of Properties is left aside; this zero just gives ui::Run a value to
            // return. Callers look at the object instead.
            return INT_PTR{0};
        },
        [&] {
            HWND hSheet = ui::WaitForWindow(u"Tessaline");
            script(hSheet, ui::CurrentPage(hSheet));
        });
}

} // namespace fixtures
