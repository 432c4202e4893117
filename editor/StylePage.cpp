#include "editor/StylePage.h"

#include "core/ModuleEntry.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CStylePage, CPropertyPage)

CStylePage::CStylePage() : CPropertyPage(IDD_STYLE_PAGE) {}

BOOL CStylePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (reinterpret_cast<NMHDR*>(lParam)->code == PSN_HELP) {
        OpenHelpDocument();
    }
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}
