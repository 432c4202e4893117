/*
 * Prepares menu files for the edit session tests and works the session's windows from another
 * thread. Menus go through the loaded module both when written and when read, while RunTessaline
 * starts a separate process that can touch the same files. The window helpers are used in order:
 * wait for a dialog of the given thread, then pass its handle on to be clicked, listed or
 * pictured. Messages sent to that handle are answered by the thread that owns it, so that thread
 * must keep pumping messages meanwhile.
 */
#include "SessionDriver.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <memory>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "host/menufile/MenuFile.h"
#include "tests/support/win32ui/PictureCheck.h"
#include "tools/windriver/WindowPicture.h"
#include "tools/windriver/WindowQuery.h"
#include "tools/windriver/XInput.h"

extern char** environ;

namespace session_test {

namespace wd = windriver;

const host::ExtensionModule& Module() {
    static host::ExtensionModule module(host::ExtensionModule::DefaultPath());
    return module;
}

Folder::Folder() {
    // mkdtemp writes the chosen name over the six X's, so the pattern has to be a writable array.
    char pattern[] = "/tmp/tessaline-session.XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("cannot make a folder");
    }
    m_path = pattern;
}

Folder::~Folder() {
    // Depth first, links removed as links: nothing outside the folder is touched.
    ::nftw(
        m_path.c_str(),
        [](const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

void NewMenu(const std::string& path) {
    host::ObjectPtr object = Module().Create();
    host::WriteFileAtomically(path, host::StoreObject(*object));
}

// Loads the file into an object and decodes what the object stores again, so the record is the
// module's view of the file rather than its raw bytes.
host::MenuRecord ReadMenu(const std::string& path) {
    host::ObjectPtr object = Module().Create();
    host::LoadObject(*object, host::ReadFileBytes(path));
    return host::DecodeRecord(host::StoreObject(*object));
}

std::vector<std::u16string> Texts(const host::MenuRecord& record) {
    std::vector<std::u16string> texts;
    for (const host::MenuEntry& entry : record.entries) {
        texts.push_back(entry.text);
    }
    return texts;
}

int RunTessaline(const std::vector<std::string>& args) {
    std::vector<std::string> words = {TESSALINE_NATIVE_EXE};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into words, which must not change from here until the program is
    // spawned.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // The native program loads the native module beside it, not the one these tests name.
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e) {
        // 17 is the length of the name with its equals sign, so a variable whose name merely
        // starts the same is kept.
        if (std::strncmp(*e, "TESSALINE_MODULE=", 17) != 0) {
            envp.push_back(*e);
        }
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        throw std::runtime_error("cannot run tessaline");
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A program ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A dialog that is no property sheet does not know this message and answers 0, which WaitForDialog
// uses to tell a sheet from a box.
HWND CurrentPage(HWND hSheet) {
    return reinterpret_cast<HWND>(::SendMessageW(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

namespace {

HWND WaitForDialog(DWORD dwThread, bool bSheet, const char* what) {
    HWND hFound = nullptr;
    wd::WaitFor(
        [&] {
            HWND hDlg = wd::TopDialog(dwThread);
            if (hDlg == nullptr) {
                return false;
            }
            const bool bIsSheet = CurrentPage(hDlg) != nullptr;
            // 0xFFFF is the identifier of a message box's text control; MessageBoxText reads the
            // same one.
            const bool bIsBox = ::GetDlgItem(hDlg, 0xFFFF) != nullptr && !bIsSheet;
            if (bSheet ? bIsSheet : bIsBox) {
                hFound = hDlg;
                return true;
            }
            return false;
        },
        what);
    return hFound;
}

} // namespace

HWND WaitForSheet(DWORD dwThread) {
    return WaitForDialog(dwThread, true, "no property sheet showed");
}

HWND WaitForMessageBox(DWORD dwThread) {
    return WaitForDialog(dwThread, false, "no message box showed");
}

std::u16string MessageBoxText(HWND hBox) {
    return wd::WindowText(::GetDlgItem(hBox, 0xFFFF));
}

void WaitForNoDialog(DWORD dwThread) {
    wd::WaitFor([&] { return wd::TopDialog(dwThread) == nullptr; }, "a dialog stayed open");
}

void ClickButton(HWND hDlg, int nID) {
    HWND hButton = ::GetDlgItem(hDlg, nID);
    if (hButton == nullptr) {
        throw std::runtime_error("no button " + std::to_string(nID));
    }
    wd::ClickWindow(hButton);
}

void ClickListRow(HWND hDlg, int nID, int nRow) {
    HWND hList = ::GetDlgItem(hDlg, nID);
    RECT rc{};
    ::SendMessageW(hList, LB_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc));
    // Row rectangles are in the list's client coordinates, so the row has to be scrolled into
    // view; one from 32 to 48 is clicked at height 40.
    wd::ClickAt(hList, {rc.left + 6, (rc.top + rc.bottom) / 2});
}

std::vector<std::u16string> ListRows(HWND hDlg, int nID) {
    return wd::ListBoxRows(::GetDlgItem(hDlg, nID));
}

std::string TakePicture(HWND hWnd, const std::string& name) {
    const std::string path = win32ui::ShotPath(name);
    if (!wd::SaveWindowPicture(hWnd, path)) {
        return "no picture of " + name;
    }
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    return win32ui::CheckWindowPicture(path, rc.right - rc.left, rc.bottom - rc.top);
}

} // namespace session_test
