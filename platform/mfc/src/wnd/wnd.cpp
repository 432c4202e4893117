// CWnd: the handle map, taking windows over (creation hook, subclassing), and the routing of
// messages through message maps, with notifications reflected to the controls that sent them.
#include "afxwin.h"

#include "../gdi/handlemap.h"
#include "notifylockout.h"
#include "tempmaps.h"

// Ties each window handle to a C++ object and turns the window's messages into calls of that
// object's handlers. A window enters the permanent map through Attach, usually from
// SubclassWindow, which the creation hook calls for new windows. From then on AfxWndProc looks the
// object up, records the message in t_current and passes it through WindowProc and OnWndMsg to the
// message maps; what no entry handles goes to the previous window procedure. Notifications are
// offered to the sending control's object before the parent's own entries. WM_NCDESTROY undoes the
// tie and ends with PostNcDestroy.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

using WndMap = gdi::HandleMap<HWND, CWnd>;

// The message being handled on this thread, for Default().
struct CurrentMessage {
    HWND hWnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
// Messages nest when a handler sends another one, so AfxWndProc saves this before each message and
// puts it back afterwards.
thread_local CurrentMessage t_current;

// The object that takes over the next window this thread creates, and the hook that does it.
thread_local CWnd* t_pWndInit = nullptr;
thread_local HHOOK t_hHookCreate = nullptr;

// The seven colour messages have consecutive numbers, 0x0132 to 0x0138, so a range test covers
// them.
bool IsCtlColor(UINT message) {
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The window a child notification comes from, or null when the message is no such notification.
HWND NotifyingChild(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // Null for a menu or accelerator command, which has no control to reflect to.
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        // For a menu, hwndItem holds a menu handle and must not be used as a window.
        return dis->CtlType == ODT_MENU ? nullptr : dis->hwndItem;
    }
    default:
        return IsCtlColor(message) ? reinterpret_cast<HWND>(lParam) : nullptr;
    }
}

} // namespace

void AfxDropTemporaryWindows() {
    // With the handle cleared, the wrapper's destructor neither destroys the window nor detaches
    // anything: a temporary wrapper does not own its window.
    WndMap::Instance().DropTemporaries([](CWnd& w) { w.m_hWnd = nullptr; });
}

// ---- CCmdTarget

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The entry with a null pfn ends the table; the loops over entries stop there. The null base
    // map ends the walk from derived class to base.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, void*) {
    // An entry covers the ids from nID to nLastID inclusive, so one entry can serve a range: 100
    // to 105 accepts 103 but not 106.
    const AFX_MSGMAP_ENTRY* entry = FindEntry([&](const AFX_MSGMAP_ENTRY& e) {
        return e.nMessage == WM_COMMAND && e.nCode == static_cast<UINT>(nCode) && e.nID <= nID &&
               nID <= e.nLastID;
    });
    if (entry == nullptr) {
        return FALSE;
    }
    LRESULT result = 0;
    // The command is packed again as a WM_COMMAND. Its lParam comes from the message being
    // handled, since OnCmdMsg has no parameter for it.
    return entry->pfn(this, WM_COMMAND, MAKEWPARAM(nID, nCode), t_current.lParam, &result);
}

// ---- The handle map

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CWnd::~CWnd() {
    // Only the object in the permanent map destroys the window. The derived parts are gone by now,
    // so messages sent during this destruction reach CWnd's own virtual methods; a class whose
    // handlers must still run has to destroy its window earlier.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        DestroyWindow();
    }
    if (m_hWnd != nullptr) {
        Detach();
    }
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (hWnd == nullptr) {
        return nullptr;
    }
    // A handle without an object gets a temporary wrapper, which AfxDropTemporaryWindows removes
    // at idle time. Callers must not keep the pointer beyond the current message.
    return WndMap::Instance().FromHandle(hWnd, [&] {
        auto wrapper = std::make_unique<CWnd>();
        wrapper->m_hWnd = hWnd;
        return wrapper;
    });
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    if (hWnd == nullptr) {
        return nullptr;
    }
    return WndMap::Instance().Permanent(hWnd);
}

BOOL CWnd::Attach(HWND hWndNew) {
    // One object has at most one window and one window at most one permanent object; an attempt to
    // break either rule changes nothing.
    if (hWndNew == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWndNew) != nullptr) {
        return FALSE;
    }
    WndMap::Instance().Attach(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    // A temporary wrapper has no permanent entry, so it merely forgets its handle.
    if (hWnd != nullptr && FromHandlePermanent(hWnd) == this) {
        WndMap::Instance().Detach(hWnd);
    }
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!::IsWindow(hWnd) || !Attach(hWnd)) {
        return FALSE;
    }
    // The object is attached before this call, so an override can already use m_hWnd, and before
    // the procedure is swapped, so the first message through AfxWndProc finds its object.
    PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // If the window already used AfxWndProc, storing that as the previous procedure would make
    // DefWindowProc call back into AfxWndProc without end.
    if (old != &AfxWndProc) {
        m_pfnSuper = old;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow() {
    // Puts the earlier procedure back while m_hWnd is still known; Detach clears it. If none was
    // stored, AfxWndProc stays in place and treats the unmapped window with DefWindowProcW.
    if (m_pfnSuper != nullptr) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = nullptr;
    }
    return Detach();
}

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

// ---- Creation

namespace {

LRESULT CALLBACK CreateHook(int nCode, WPARAM wParam, LPARAM lParam) {
    // Windows calls this hook before it sends WM_NCCREATE, so the object also receives the
    // messages of its own creation. wParam is the new window's handle.
    if (nCode == HCBT_CREATEWND && t_pWndInit != nullptr) {
        CWnd* pWnd = t_pWndInit;
        t_pWndInit = nullptr; // the window's children are not ours to take
        pWnd->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return ::CallNextHookEx(t_hHookCreate, nCode, wParam, lParam);
}

} // namespace

void CWnd::HookWindowCreate(CWnd* pWnd) {
    // The hook is limited to the current thread. A window created inside another's WM_CREATE
    // reuses the installed hook and removes it; the outer UnhookWindowCreate then finds nothing
    // left to remove.
    if (t_hHookCreate == nullptr) {
        t_hHookCreate = ::SetWindowsHookExW(WH_CBT, &CreateHook, nullptr, ::GetCurrentThreadId());
    }
    t_pWndInit = pWnd;
}

BOOL CWnd::UnhookWindowCreate() {
    if (t_hHookCreate != nullptr) {
        ::UnhookWindowsHookEx(t_hHookCreate);
        t_hHookCreate = nullptr;
    }
    // The hook clears t_pWndInit when it takes a window, so a pointer still set means that no
    // window was created for it. Clearing it keeps a later window from being tied to this object.
    bool taken = t_pWndInit == nullptr;
    t_pWndInit = nullptr;
    return taken;
}

LPCTSTR CWnd::AfxWndClassName() {
    // The static runs the registration once per copy of this library. An existing class also
    // counts as success, because another copy in the process registers the same name under the
    // same program handle.
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        // A system colour used as a class brush must be given as its index plus one.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = u"AfxWnd";
        return ::RegisterClassW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered ? u"AfxWnd" : nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = AfxWndClassName();
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    if (m_hWnd != nullptr) {
        return FALSE;
    }
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = ::GetModuleHandleW(nullptr);
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // Creation ended before a window existed, so no WM_NCDESTROY will come. An object that
        // deletes itself in PostNcDestroy gets its chance here, and no member may be touched
        // afterwards.
        PostNcDestroy();
        return FALSE;
    }
    HookWindowCreate(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                  static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    UnhookWindowCreate();
    if (hWnd == nullptr) {
        // A window refused in WM_NCCREATE or WM_CREATE has been destroyed and detached already.
        return FALSE;
    }
    // Creation counts as successful only if the hook also attached the window to this object.
    return m_hWnd == hWnd;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID) {
    // A RECT holds edges while CreateEx wants a size: left 10 and right 110 give a width of 100.
    // For a child window the menu parameter carries the control id.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    bool owned = FromHandlePermanent(m_hWnd) == this;
    HWND hWnd = m_hWnd;
    BOOL result = ::DestroyWindow(hWnd);
    // A window attached without subclassing never saw its WM_NCDESTROY go through us.
    if (owned && m_hWnd == hWnd) {
        Detach();
    }
    return result;
}

// ---- The window procedure and message routing

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // An unmapped handle is normal after UnsubclassWindow or Detach, and its messages get the
    // system's default handling.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr) {
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    CurrentMessage saved = t_current;
    t_current = {hWnd, message, wParam, lParam};
    LRESULT result = 0;
    try {
        result = pWnd->WindowProc(message, wParam, lParam);
    } catch (CException* e) {
        // An exception must not unwind through user32's frames: it ends here, told to the user.
        MSG msg{hWnd, message, wParam, lParam, 0, {}};
        result = AfxProcessWndProcException(e, &msg);
        e->Delete();
    }
    t_current = saved;
    // The handler may have deleted the object, so pWnd is only compared as an address. The object
    // is used only if the map still holds it.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
        pWnd->OnNcDestroy(); // a map whose OnNcDestroy did not pass it on
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The previous procedure is what gives a subclassed system control, such as an edit box, its
    // own behaviour; DefWindowProcW would lose it.
    if (m_pfnSuper != nullptr) {
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    }
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // Uses the message as it arrived, so a handler that changes its own copies of the arguments
    // does not change what the default handling sees.
    return DefWindowProc(t_current.message, t_current.wParam, t_current.lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) {
            return FALSE;
        }
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        if (!OnNotify(wParam, lParam, &result)) {
            return FALSE;
        }
        *pResult = result;
        return TRUE;
    }
    // The colour messages share one entry; a reflected one comes as its reflected form.
    UINT key = message;
    if (IsCtlColor(message)) {
        // For example WM_CTLCOLOREDIT, 0x0133, is looked up as WM_CTLCOLOR. The entry is still
        // called with the original number, so the kind of control is not lost.
        key = WM_CTLCOLOR;
    } else if (message >= WM_REFLECT_BASE && IsCtlColor(message - WM_REFLECT_BASE)) {
        key = WM_REFLECT_BASE + WM_CTLCOLOR;
    }
    UINT code = 0;
    bool matchCode = false;
    // Reflected commands and notifications must also match the notification code, or a control's
    // handler for one event would run for all of them. The id is not compared, since the control
    // is the sender itself.
    if (key == WM_REFLECT_BASE + WM_COMMAND) {
        code = HIWORD(wParam);
        matchCode = true;
    } else if (key == WM_REFLECT_BASE + WM_NOTIFY) {
        code = reinterpret_cast<NMHDR*>(lParam)->code;
        matchCode = true;
    }
    // The walk goes from the most derived map to the base, so a derived class's entry comes first.
    // An entry whose function returns FALSE does not end the search; later entries and base maps
    // are still tried.
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            if (e->nMessage != key || (matchCode && e->nCode != code)) {
                continue;
            }
            LRESULT result = 0;
            if (e->pfn(this, message, wParam, lParam, &result)) {
                *pResult = result;
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    auto hWndCtrl = reinterpret_cast<HWND>(lParam);
    if (hWndCtrl != nullptr) {
        if (AfxLockoutNotifyWindow() == m_hWnd) {
            return TRUE; // the controls are being filled: not the user's doing
        }
        LRESULT result = 0;
        // The control's own object is asked first; if it handles the command, the parent's entries
        // never see it.
        if (ReflectMessage(hWndCtrl, WM_COMMAND, wParam, lParam, &result)) {
            return TRUE;
        }
    }
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // As in OnCommand, notifications are swallowed while the controls are being filled. The result
    // stays the 0 that OnWndMsg set.
    if (AfxLockoutNotifyWindow() == m_hWnd) {
        return TRUE;
    }
    if (ReflectMessage(pNMHDR->hwndFrom, WM_NOTIFY, wParam, lParam, pResult)) {
        return TRUE;
    }
    auto nID = static_cast<UINT>(pNMHDR->idFrom);
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            // Code and id must both match, and the handler must accept: FALSE from it passes the
            // notification on to the next matching entry.
            if (e->nMessage == WM_NOTIFY && e->nCode == pNMHDR->code && e->nID <= nID &&
                nID <= e->nLastID && e->pfn(this, WM_NOTIFY, wParam, lParam, pResult)) {
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CWnd::ReflectMessage(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT* pResult) {
    // Only a control with a permanent object can receive its notification back. For others the
    // result is FALSE and the parent handles it.
    CWnd* pChild = FromHandlePermanent(hWndChild);
    return pChild != nullptr && pChild->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // WM_MEASUREITEM carries no window handle, so NotifyingChild gives null for it; it is let
    // through because OnMeasureItem has already found the control by id.
    if (NotifyingChild(message, wParam, lParam) == nullptr && message != WM_MEASUREITEM) {
        return FALSE;
    }
    LRESULT result = 0;
    // The shifted number keeps a control's reflected notifications apart from the ordinary ones
    // that it gets from its own children.
    if (!OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, &result)) {
        return FALSE;
    }
    if (pResult != nullptr) {
        *pResult = result;
    }
    return TRUE;
}

void CWnd::OnNcDestroy() {
    // Remove ourselves from the window first, so that nothing after this reaches the object.
    LRESULT result = Default();
    static_cast<void>(result);
    // Must follow Default, which still needs m_hWnd and m_pfnSuper; both are cleared here.
    UnsubclassWindow();
    // Comes last because an override may delete the object.
    PostNcDestroy();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    LRESULT result = 0;
    // The reflection passes the raw message from t_current, since this handler received only its
    // decoded arguments.
    if (lpDrawItemStruct->CtlType != ODT_MENU &&
        ReflectMessage(lpDrawItemStruct->hwndItem, t_current.message, t_current.wParam,
                       t_current.lParam, &result)) {
        return;
    }
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    // The item's control is found by its id; a control not yet taken over keeps its default.
    LRESULT result = 0;
    // Menu items have no control and an id of 0, so they go directly to the default handling.
    if (lpMeasureItemStruct->CtlType != ODT_MENU && nIDCtl != 0 &&
        ReflectMessage(::GetDlgItem(m_hWnd, nIDCtl), t_current.message, t_current.wParam,
                       t_current.lParam, &result)) {
        return;
    }
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
    LRESULT result = 0;
    if (pWnd != nullptr && ReflectMessage(pWnd->m_hWnd, t_current.message, t_current.wParam,
                                          t_current.lParam, &result)) {
        // A control that handles the message supplies the brush for its own background; otherwise
        // the default procedure chooses it.
        return reinterpret_cast<HBRUSH>(result);
    }
    return reinterpret_cast<HBRUSH>(Default());
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    // Starts at the window the message is for and climbs, so a control can use a key before its
    // dialog does. hWndStop itself is still asked before the walk ends. With a null hWndStop the
    // walk goes on until GetParent finds no parent or owner.
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg)) {
            return TRUE;
        }
        if (hWnd == hWndStop) {
            break;
        }
    }
    return FALSE;
}

// Empty, so a class without values to exchange needs no override.
void CWnd::DoDataExchange(CDataExchange*) {}
