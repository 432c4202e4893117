// MFC's window core over user32: command targets and message maps, CWnd with its handle map,
// CDialog with its modal loop, CWinApp, and the DCs of windows. Built in the Wine build only: the
// native stand-in has no windows.
#pragma once

#include "afx.h"

#include <commctrl.h>
#include <windowsx.h>
// windowsx.h names a macro after the member.
#undef SubclassWindow

#include "afxmsg_.h"

// Marks the members that message maps call; it means nothing to the compiler, as in MFC.
#ifndef afx_msg
#define afx_msg
#endif

class CDataExchange;
class CWnd;

// Something that message maps route to: windows, and the application.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Looks for a WM_COMMAND entry of nCode (0 for menus, accelerators and BN_CLICKED) and nID
    // in the map chain and calls it; FALSE when there is none.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry of the chain for which match(entry) holds, or nullptr.
    template <typename Match> const AFX_MSGMAP_ENTRY* FindEntry(Match match) const {
        for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
             map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
            for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
                if (match(*e)) {
                    return e;
                }
            }
        }
        return nullptr;
    }
};

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    // Destroys the window it owns (attached or subclassed), as MFC does.
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object owning hWnd, else a temporary wrapper that lives until the message loop next
    // goes idle; nullptr for a null handle.
    static CWnd* FromHandle(HWND hWnd);
    // The object owning hWnd, or nullptr.
    static CWnd* FromHandlePermanent(HWND hWnd);
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Routes hWnd's messages through this object's message map; its own procedure handles the
    // rest. FALSE when hWnd is null, or already has an owner.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                          DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                          HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL DestroyWindow();

    // The registered class of windows made by Create with no class of their own.
    static LPCTSTR AfxWndClassName();

    // ---- Messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // The message being handled, passed on to the window's own procedure.
    LRESULT Default();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Runs PreTranslateMessage of hWnd's owners up to hWndStop (included); TRUE when one took it.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

    // ---- Modal loops (dialogs and property sheets)
    // Runs the thread's messages until ContinueModal answers FALSE, each first through
    // PreTranslateMessage from its window up to this one. Idle time drops the temporary wrappers
    // and, the first time, shows this window if it is hidden. Answers m_nModalResult.
    int RunModalLoop();
    virtual BOOL ContinueModal();
    // Ends the loop with nResult, waking it if it waits for a message.
    virtual void EndModalLoop(int nResult);

    // ---- The window and its relatives
    // The window that a modal window opened with hParent (or, without one, by the main window or
    // the active one) belongs to: hParent's top-level window, or the main window's last active
    // popup, such as a dialog it already runs. When pWndTop is given, the top-level window above
    // that owner is disabled too and returned there (null when there was nothing to disable).
    static HWND GetSafeOwner_(HWND hParent, HWND* pWndTop);
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    static CWnd* GetFocus();
    CWnd* SetFocus();
    static CWnd* GetActiveWindow();
    CWnd* GetTopLevelParent() const;
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL ShowWindow(int nCmdShow);
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;

    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void UpdateWindow();
    void SetRedraw(BOOL bRedraw = TRUE);
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // Moves data between the members and the controls through DoDataExchange; FALSE when the
    // exchange refused a value (the user has been told).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // Fills the list and combo boxes with the strings of the DLGINIT resource of that name; TRUE
    // when there is none. FALSE when a box refused a string.
    BOOL ExecuteDlgInit(LPCTSTR lpszResourceName);

    // ---- Notifications from children
    // A child's WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM or WM_CTLCOLOR* arrives here
    // first; the default reflects it into the child's own message map (WM_REFLECT_BASE + message).
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Hands the message to hWndChild's OnChildNotify, when hWndChild has an owner.
    static BOOL ReflectMessage(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam,
                               LRESULT* pResult);

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Routes one message through the map; FALSE leaves it to DefWindowProc.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void DoDataExchange(CDataExchange* pDX);
    // Called while hWnd is being taken over, before any message goes through the map.
    virtual void PreSubclassWindow();
    // The last message of the window has gone by; the object is free of it.
    virtual void PostNcDestroy();

    // Defaults of the handlers that the map below routes; each passes the message on.
    void OnNcDestroy();
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    void OnSize(UINT, int, int) { Default(); }
    void OnDestroy() { Default(); }
    void OnClose() { Default(); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    UINT OnGetDlgCode() { return static_cast<UINT>(Default()); }
    BOOL OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnRButtonDown(UINT, CPoint) { Default(); }
    void OnRButtonUp(UINT, CPoint) { Default(); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnKeyUp(UINT, UINT, UINT) { Default(); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnContextMenu(CWnd*, CPoint) { Default(); }
    void OnShowWindow(BOOL, UINT) { Default(); }
    void OnGetMinMaxInfo(MINMAXINFO*) { Default(); }

    // A key or mouse message for this window or one of its descendants.
    BOOL IsOwnInput(const MSG* pMsg) const;
    // The owner of a modal window waits disabled, as for DialogBox; TRUE when this disabled it.
    static BOOL DisableModalOwner(HWND hWndOwner);
    // After a modal loop: this window hidden first, so that the owner does not flash behind it,
    // then the owner enabled again (with bEnable) and, if this window was active, activated.
    void ReturnToModalOwner(HWND hWndOwner, BOOL bEnable);

    WNDPROC m_pfnSuper = nullptr; // the window's own procedure, once subclassed
    BOOL m_bContinueModal = FALSE;
    int m_nModalResult = -1;

    DECLARE_MESSAGE_MAP()

private:
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend class CDialog;
    // Installs the hook that takes over the next window this thread creates.
    static void HookWindowCreate(CWnd* pWnd);
    static BOOL UnhookWindowCreate();
};

// Every window of ours runs through this procedure.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    // Shows the dialog of the template (found in the resources of the program and its extension
    // modules) and returns when it closes: the value given to EndDialog, or -1 when it could not
    // be made.
    virtual INT_PTR DoModal();
    // Modeless: the dialog stays until DestroyWindow.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // A dialog's keys go to its controls first (Tab, Enter, Escape, mnemonics).
    BOOL PreTranslateMessage(MSG* pMsg) override;

    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    BOOL CreateFromTemplate(HWND hWndParent);

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};

// A DC for painting a window's invalid area, between BeginPaint and EndPaint.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};

// The application: one per program, made as a static object.
class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    // The message loop of the main window: until WM_QUIT; answers ExitInstance's value.
    virtual int Run();
    // Called when the queue is empty; answers whether more idle work is left.
    virtual BOOL OnIdle(LONG lCount);
    virtual int ExitInstance();
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    LPCTSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
    int m_nExitCode = 0;

    // ---- The profile: HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>
    // Names the registry area (normally the maker's name); the profile name becomes the
    // application's name (for a nameless application, the program's file title).
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    // The open (created when missing) key of the profile or of one section; the caller closes it.
    // Null without a registry key (MFC's profile file in its place is not emulated).
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    // A string value; lpszDefault (or "") when the entry is missing or not a string.
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // A null lpszValue deletes the entry, a null lpszEntry the whole section.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // A DWORD value; nDefault when the entry is missing or not a DWORD.
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);

    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszProfileName = nullptr;

private:
    CString m_strAppName;
    CString m_strRegistryKey;
    CString m_strProfileName;
};

// The program's application object. An extension module has none of its own and answers the
// program's (which exports MfcProgramApp for it), as the shared framework state does in MFC.
CWinApp* AfxGetApp();
// This program's own application object, exported by programs whose extension modules need it
// (a .def line); not MFC.
extern "C" CWinApp* WINAPI MfcProgramApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
// A message box owned by the active window, with the application's name as its caption.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);

// Temporary wrappers (CWnd, CDC, CGdiObject made by FromHandle) go when the count of locks
// drops to zero and bDeleteTemps holds; the message loops do this when they go idle.
void AfxLockTempMaps();
BOOL AfxUnlockTempMaps(BOOL bDeleteTemps = TRUE);

// What the window procedure does with an exception that a message handler let out, as for any
// failed command: a CUserException has been told already, any other is reported with its message
// (ReportError) and the program goes on. Answers the message's result: -1 for WM_CREATE, else 0.
// The caller deletes the exception.
LRESULT AfxProcessWndProcException(CException* e, const MSG* pMsg);

// ---- Logical palettes (the colour picker's popup)

class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    CPalette() = default;
    operator HPALETTE() const { return reinterpret_cast<HPALETTE>(m_hObject); }
    BOOL CreatePalette(LPLOGPALETTE lpLogPalette);
    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries,
                           LPPALETTEENTRY lpPaletteColors) const;
};
