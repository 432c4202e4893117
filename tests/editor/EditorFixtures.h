// Menus the editor's tests start from, the sheet they run the General page in, the window that
// stands for the host's, and where pictures for a person to look at go.
#pragma once

#include <functional>
#include <string>

#include "model/MenuItem.h"
#include "tests/support/MenuEntries.h"

class CGeneralPage;
class COrlenthExtension;

namespace fixtures {

using test_support::Entry;
// HOME; ABOUT with Team (which has a child of its own, as a pasted menu can) and History;
// CONTACT US with a mail link.
CMenuItemArray SampleMenu();
// The texts of the top-level entries, in order.
std::vector<std::u16string> Texts(const CMenuItemArray& items);

// Runs page in a sheet as the editor builds it, with the script given the sheet and the page.
INT_PTR RunInSheet(CGeneralPage& page, const std::function<void(HWND, HWND)>& script);

// name in the folder of pictures for a person to look at ($TESSALINE_EDITOR_SHOTS, else
// screenshots/editor), which is made when missing.
std::string ShotPath(const std::string& name);

// A small visible top-level window standing for the host's, which owns the sheet.
struct HostWindow {
    HostWindow();
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    HWND hWnd;
};

// Runs the object's Properties with hParent, the script given the sheet and its current page.
void RunProperties(COrlenthExtension& object, HWND hParent,
                   const std::function<void(HWND, HWND)>& script);

} // namespace fixtures
