// tessaline edit in the Wine build: a host window that shows the menu as Draw paints it and opens
// the property sheet at once, and again on a double-click or Enter. The file is written back,
// whole and atomically, only when the sheet ended with OK and the menu changed.
#include <afxole.h>
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>

#include "host/app/CommandSupport.h"
#include "host/app/Commands.h"
#include "host/edit/EditOptions.h"
#include "host/edit/EditScript.h"
#include "host/edit/WineFonts.h"
#include "host/menufile/MenuFile.h"
#include "tools/windriver/WindowPicture.h"
#include "tools/windriver/WineDesktop.h"

namespace host {
namespace {

constexpr UINT WM_OPEN_SHEET = WM_APP + 1;
constexpr int kPreviewWidth = 200;
constexpr int kPreviewHeight = 400;

struct EditSession {
    ExtensionObject* object = nullptr;
    std::string file;
    std::string writeError;
};

EditSession* g_pSession = nullptr;

void OpenSheet(HWND hWnd) {
    EditSession& session = *g_pSession;
    std::vector<uint8_t> before = StoreObject(*session.object);
    session.object->Properties(hWnd);
    std::vector<uint8_t> after = StoreObject(*session.object);
    if (after != before) {
        try {
            WriteFileAtomically(session.file, after);
        } catch (const std::exception& e) {
            session.writeError = session.file + ": " + e.what();
            std::cerr << "tessaline: " << session.writeError << "\n";
        }
        ::InvalidateRect(hWnd, nullptr, TRUE);
    }
}

LRESULT CALLBACK HostWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hDC = ::BeginPaint(hWnd, &ps);
        RECT rc = {0, 0, kPreviewWidth, kPreviewHeight};
        g_pSession->object->Draw(hDC, &rc);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
    case WM_OPEN_SHEET:
        OpenSheet(hWnd);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            OpenSheet(hWnd);
            return 0;
        }
        break;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// Pictures of each dialog as it first comes up and just before it goes.
class DialogShots {
public:
    explicit DialogShots(std::string folder) : m_folder(std::move(folder)) {
        windriver::MakeFolders(m_folder);
        s_pShots = this;
        m_hHook = ::SetWindowsHookExW(WH_CBT, CbtProc, nullptr, ::GetCurrentThreadId());
        m_hHideHook =
            ::SetWindowsHookExW(WH_CALLWNDPROC, CallWndProc, nullptr, ::GetCurrentThreadId());
    }
    ~DialogShots() {
        ::UnhookWindowsHookEx(m_hHideHook);
        ::UnhookWindowsHookEx(m_hHook);
        s_pShots = nullptr;
    }
    DialogShots(const DialogShots&) = delete;
    DialogShots& operator=(const DialogShots&) = delete;

private:
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam) {
        auto hWnd = reinterpret_cast<HWND>(wParam);
        if (s_pShots != nullptr && IsDialog(hWnd)) {
            if (nCode == HCBT_ACTIVATE && s_pShots->m_open.insert(hWnd).second) {
                // A dialog is activated before it has its final caption and has painted: the
                // picture waits for the dialog's own loop to come round.
                s_pShots->m_pending.push_back(hWnd);
                ::SetTimer(nullptr, 0, 150, TakePending);
            } else if (nCode == HCBT_DESTROYWND && s_pShots->m_open.erase(hWnd) != 0) {
                s_pShots->Take(hWnd, "close");
            }
        }
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    // A modal dialog is hidden before it is destroyed, and a hidden window's picture is black:
    // its last picture is taken as it is about to be hidden.
    static LRESULT CALLBACK CallWndProc(int nCode, WPARAM wParam, LPARAM lParam) {
        const auto* pCall = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (nCode == HC_ACTION && s_pShots != nullptr && pCall->message == WM_WINDOWPOSCHANGING &&
            (reinterpret_cast<const WINDOWPOS*>(pCall->lParam)->flags & SWP_HIDEWINDOW) != 0 &&
            ::IsWindowVisible(pCall->hwnd) && s_pShots->m_open.erase(pCall->hwnd) != 0) {
            s_pShots->Take(pCall->hwnd, "close");
        }
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    static void CALLBACK TakePending(HWND, UINT, UINT_PTR nTimer, DWORD) {
        ::KillTimer(nullptr, nTimer);
        if (s_pShots == nullptr) {
            return;
        }
        std::vector<HWND> pending;
        pending.swap(s_pShots->m_pending);
        for (HWND hWnd : pending) {
            // A dialog can be activated while its initialisation runs, before it is shown: its
            // picture waits until it is.
            if (::IsWindow(hWnd) && !::IsWindowVisible(hWnd)) {
                s_pShots->m_pending.push_back(hWnd);
            } else if (::IsWindow(hWnd)) {
                s_pShots->Take(hWnd, "open");
            }
        }
        if (!s_pShots->m_pending.empty()) {
            ::SetTimer(nullptr, 0, 50, TakePending);
        }
    }

    static bool IsDialog(HWND hWnd) {
        char16_t szClass[16] = {};
        ::GetClassNameW(hWnd, szClass, 16);
        return std::u16string(szClass) == u"#32770" &&
               (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0;
    }

    void Take(HWND hWnd, const char* when) {
        char16_t szCaption[128] = {};
        ::GetWindowTextW(hWnd, szCaption, 128);
        std::string name;
        for (const char16_t* p = szCaption; *p; ++p) {
            name += *p < 0x80 && std::isalnum(static_cast<int>(*p))
                        ? static_cast<char>(std::tolower(*p))
                        : '-';
        }
        std::string number = std::to_string(++m_nShots);
        number.insert(0, number.size() < 2 ? 1 : 0, '0');
        windriver::SaveWindowPicture(hWnd,
                                     m_folder + "/" + number + "-" + name + "-" + when + ".png");
    }

    static DialogShots* s_pShots;
    std::string m_folder;
    HHOOK m_hHook = nullptr;
    HHOOK m_hHideHook = nullptr;
    std::set<HWND> m_open;
    std::vector<HWND> m_pending;
    int m_nShots = 0;
};

DialogShots* DialogShots::s_pShots = nullptr;

std::u16string ReadUtf16File(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FileError(path, "cannot read it");
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    int n =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string wide(static_cast<size_t>(n), u'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

int RunEditSession(CommandContext& ctx) {
    EditOptions options = ParseEditOptions(ctx.args);
    // A damaged or missing file fails before any window opens.
    ObjectPtr object = OpenMenuOrFail(ctx.module, options.file);
    std::vector<ScriptAction> actions;
    if (!options.script.empty()) {
        actions = ReadScript(options.script);
    }
    bool bHadDesktop = windriver::EnsureOwnDesktop();
    bool bHadFontNames = EnsureWindowsFontNames();
    if (!bHadDesktop || !bHadFontNames) {
        std::vector<std::string> again = {"edit"};
        again.insert(again.end(), ctx.args.begin(), ctx.args.end());
        return windriver::RunSelfAgain(again);
    }
    if (!options.site.empty()) {
        object->SetSiteStructure(ReadUtf16File(options.site).c_str());
    }

    // The clipboard classes of the sheet need OLE on this thread; at the end a menu copied to
    // the clipboard is handed to the system, so that it can be pasted after this program ended.
    AfxOleInit();
    struct OleTerm {
        ~OleTerm() { AfxOleTerm(); }
    } oleTerm;
    EditSession session{object.get(), options.file, ""};
    g_pSession = &session;
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = HostWndProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = u"TessalineEditHost";
    ::RegisterClassW(&wc);
    RECT frame = {0, 0, kPreviewWidth, kPreviewHeight};
    ::AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    std::string name = options.file.substr(options.file.find_last_of('/') + 1);
    std::u16string title = u"Tessaline - " + std::u16string(name.begin(), name.end());
    HWND hWnd = ::CreateWindowExW(0, wc.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW, 40, 40,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    // The host's main window, as the module's framework sees it: dialogs opened without a parent
    // belong to its active dialog, and the colour picker opens its theme on it.
    CWnd mainWnd;
    mainWnd.Attach(hWnd);
    AfxGetApp()->m_pMainWnd = &mainWnd;
    std::unique_ptr<DialogShots> shots;
    if (!options.shots.empty()) {
        shots = std::make_unique<DialogShots>(options.shots);
    }
    ::ShowWindow(hWnd, SW_SHOWNORMAL);
    ::UpdateWindow(hWnd);
    ::PostMessageW(hWnd, WM_OPEN_SHEET, 0, 0);

    std::unique_ptr<EditScript> script;
    if (!actions.empty()) {
        script = std::make_unique<EditScript>(actions, hWnd);
        script->Start();
    }
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    g_pSession = nullptr;
    AfxGetApp()->m_pMainWnd = nullptr;
    mainWnd.Detach();
    std::string failure = script ? script->Failure() : "";
    if (!failure.empty()) {
        std::cerr << "tessaline: " << failure << "\n";
        return 1;
    }
    return session.writeError.empty() ? 0 : 1;
}

CommandRegistration registration({"edit", kEditUsage,
                                  "edit the menu in the property sheet, on the display",
                                  RunEditSession});

} // namespace
} // namespace host
