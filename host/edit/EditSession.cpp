/*
 * Keeps a menu object in step with its file while it is edited in property sheets. The constructor
 * loads the object and remembers the file's version in m_read. EditInSheet compares the object's
 * stored bytes before and after each sheet and passes changes to Save, which writes them if the
 * file is still as expected and otherwise asks. When nothing was written the sheet opens again on
 * the changed object, and a cancel then goes back through Restore.
 */
#include "host/edit/EditSession.h"

#include <commctrl.h>
#include <prsht.h>

#include "host/app/Commands.h"
#include "tools/windriver/WindowQuery.h"

namespace host {

namespace {

const char16_t* const kCaption = u"Tessaline";

// How the last sheet of this thread ended, as its pages were told: PSN_APPLY once OK applied
// them, PSN_RESET once it was cancelled or closed. The module's Properties answers nothing.
thread_local UINT t_nSheetEnd = 0;

// The hook sees a message sent on this thread before the window's own procedure does. The later of
// the two notifications wins.
LRESULT CALLBACK WatchSheet(int nCode, WPARAM wParam, LPARAM lParam) {
    const auto* pCall = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && pCall->message == WM_NOTIFY && pCall->lParam != 0) {
        const UINT nNotification = reinterpret_cast<const NMHDR*>(pCall->lParam)->code;
        if (nNotification == static_cast<UINT>(PSN_APPLY) ||
            nNotification == static_cast<UINT>(PSN_RESET)) {
            t_nSheetEnd = nNotification;
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

int Ask(HWND hOwner, const std::string& text, UINT nType) {
    return ::MessageBoxW(hOwner, windriver::Utf16(text).c_str(), kCaption, nType);
}

std::string ChangedMeanwhile(const std::string& file, const FileVersion& read,
                             const FileVersion& found) {
    std::string what = file + " was changed by another program since it was opened";
    if (!found.exists) {
        what = file + " was removed by another program since it was opened";
    } else if (found.resolved != read.resolved) {
        what += ": it now leads to " + found.resolved + ", no longer to " + read.resolved;
    }
    return what + ".\n\nReplace it with the changes made here?";
}

} // namespace

EditSession::EditSession(const ExtensionModule& module, std::string file)
    : m_module(module), m_file(std::move(file)), m_object(module.Create()) {
    // Errors in reading and in loading both become a FileError that names the file. The module is
    // held by reference and must outlive the session.
    try {
        m_read = ReadFileVersion(m_file);
        LoadObject(*m_object, m_read.bytes);
    } catch (const std::runtime_error& e) {
        throw FileError(m_file, e.what());
    }
}

void EditSession::SetSiteStructure(const std::u16string& text) {
    // The object is given a pointer into this copy, not into the caller's string; Restore passes
    // it on again.
    m_site = text;
    m_bHasSite = true;
    m_object->SetSiteStructure(m_site.c_str());
}

void EditSession::EditInSheet(HWND hOwner) {
    // The object as this editing began: what Cancel goes back to once changes were kept.
    const std::vector<uint8_t> original = StoreObject(*m_object);
    // Suppose an OK turns A into B and the write fails: the object stays at B and this becomes
    // true. The next OK is saved even if it leaves B alone, and a cancel goes back to A.
    bool bKept = false;
    for (;;) {
        const std::vector<uint8_t> before = StoreObject(*m_object);
        const bool bOk = RunSheet(hOwner);
        if (!bOk) {
            if (bKept) {
                Restore(original);
                ::InvalidateRect(hOwner, nullptr, TRUE);
            }
            return;
        }
        const std::vector<uint8_t> after = StoreObject(*m_object);
        // Changes kept from an OK that did not write are written by the next OK, changed or not.
        if (after == before && !bKept) {
            return;
        }
        ::InvalidateRect(hOwner, nullptr, TRUE);
        ::UpdateWindow(hOwner);
        // The host window was repainted just before, so it shows the new menu while Save may be
        // asking a question.
        if (Save(hOwner, after)) {
            return;
        }
        bKept = true;
    }
}

bool EditSession::RunSheet(HWND hOwner) {
    // Cleared first, so a run that ends with neither notification does not count as OK.
    t_nSheetEnd = 0;
    // Limited to this thread and removed right after Properties, which therefore has to return
    // only when the sheet has closed.
    HHOOK hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, WatchSheet, nullptr, ::GetCurrentThreadId());
    m_object->Properties(hOwner);
    ::UnhookWindowsHookEx(hHook);
    return t_nSheetEnd == static_cast<UINT>(PSN_APPLY);
}

bool EditSession::Save(HWND hOwner, const std::vector<uint8_t>& bytes) {
    // Moves on after each Yes, while m_read stays. With A read and B found, Yes expects B; if the
    // file holds C by then, the question comes again.
    FileVersion expected = m_read;
    for (;;) {
        ReplaceOutcome outcome;
        try {
            outcome = ReplaceFileIfUnchanged(m_file, expected, bytes);
        } catch (const std::runtime_error& e) {
            m_unsaved = m_file + ": not saved: " + e.what();
            Ask(hOwner,
                m_file + " could not be saved: " + e.what() +
                    ".\n\nThe changes are kept: press OK again once the cause is mended, or "
                    "Cancel to give them up.",
                MB_OK | MB_ICONERROR);
            return false;
        }
        if (outcome.replaced) {
            // The version just written is what the next Save expects, so the session's own write
            // does not pass for another program's.
            m_read = outcome.found;
            m_unsaved.clear();
            if (m_saved) {
                m_saved(*m_object);
            }
            return true;
        }
        // No is the default button, so a hasty Enter does not overwrite the other program's work.
        if (Ask(hOwner, ChangedMeanwhile(m_file, m_read, outcome.found),
                MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
            return false;
        }
        // The person agreed to replace what is there now, and only that: a change after this
        // question asks again.
        expected = outcome.found;
    }
}

void EditSession::Restore(const std::vector<uint8_t>& bytes) {
    // Loaded into a new object and swapped in last: if loading throws, m_object is unchanged.
    // References obtained from Object() before the swap no longer refer to the current object.
    ObjectPtr object = m_module.Create();
    LoadObject(*object, bytes);
    if (m_bHasSite) {
        object->SetSiteStructure(m_site.c_str());
    }
    m_object = std::move(object);
}

} // namespace host
