// Message maps: the tables that route a window's messages to its members. Included by afxwin.h.
//
// Each entry carries a small function (a captureless lambda made by the ON_ macro) that unpacks
// WPARAM and LPARAM for the member's own signature, so a handler of the wrong shape fails to
// compile instead of being called with the wrong arguments.
#pragma once

// Builds one constant table of rows per class and links it to the table of its base class. A class
// declares the map with DECLARE_MESSAGE_MAP and fills it between BEGIN_MESSAGE_MAP and
// END_MESSAGE_MAP, where the ON_ macros add rows to a static array. The virtual GetMessageMap
// gives the map of an object's own class, and pfnGetBaseMap leads from there towards the root. A
// thunk's BOOL says whether the message was consumed, while the value for the sender travels
// separately through pResult. The row macros use names that the map macros put in scope, such as
// ThisClass, so they compile only inside a map.
class CCmdTarget;

// Answers TRUE when the message was handled, with the message's result in *pResult.
using AFX_PMSGTHUNK = BOOL (*)(CCmdTarget* pTarget, UINT message, WPARAM wParam, LPARAM lParam,
                               LRESULT* pResult);

// One row of a map. The macros below fill the fields by position, so reordering or inserting a
// field here means changing them all.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // WM_COMMAND, WM_NOTIFY, a reflected message or any other message
    // Held at full 32-bit width because WM_NOTIFY codes count down from zero: NM_CLICK is
    // 0xFFFFFFFE. The macros for plain window messages leave it 0.
    UINT nCode; // the notification code of WM_COMMAND and WM_NOTIFY; the colour kind of WM_CTLCOLOR
    // Stays 0 for reflected and plain window messages, which these macros do not tie to a control
    // id.
    UINT nID;   // the first control or command id (WM_COMMAND, WM_NOTIFY)
    // Inclusive, and equal to nID in the macros that take a single id, so one range test nID <= id
    // <= nLastID serves both forms.
    UINT nLastID; // the last one of a range
    // Null only in the closing row that END_MESSAGE_MAP adds, which is how a reader of the array
    // finds its end.
    AFX_PMSGTHUNK pfn;
};

// The array carries no length, so lpEntries has to be read up to the closing row. The base map is
// reached through a function, not a data pointer, so a base class's table is built when first
// asked for and the order in which source files initialise does not matter.
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Reflected messages arrive at the control that sent them, at WM_REFLECT_BASE + the message.
#define WM_REFLECT_BASE 0xBC00
// The 16-bit message that stands for WM_CTLCOLORMSGBOX..WM_CTLCOLORSTATIC in message maps.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// The static function names the map of exactly this class, which a derived map needs for its base
// link; the virtual one finds the map of the object's real class. The macro leaves the access at
// protected, so members declared after it need their own access label.
#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens the body of GetThisMessageMap and the array inside it, and END_MESSAGE_MAP closes both, so
// the two must come as a pair with nothing but rows between them. ThisClass spares the row macros
// a class argument. As the thunks are written inside a member function of theClass, they may call
// its protected and private handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass = theClass;                                                                \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Adds the all-zero row that ends the array, then ties the array to the base map. Rows bring their
// own trailing comma, so the closing row follows directly, also in a map with no rows at all. The
// base class named in BEGIN_MESSAGE_MAP must have a GetThisMessageMap that this class can reach.
#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, 0, 0, nullptr }                                                                        \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
    return &messageMap;                                                                            \
    }

// The body runs with pThis (the map's class), wParam, lParam and pResult in scope.
#define AFX_MSG_THUNK(body)                                                                        \
    [](CCmdTarget* pTarget, [[maybe_unused]] UINT message, [[maybe_unused]] WPARAM wParam,         \
       [[maybe_unused]] LPARAM lParam, [[maybe_unused]] LRESULT* pResult) -> BOOL {                \
        [[maybe_unused]] ThisClass* pThis = static_cast<ThisClass*>(pTarget);                      \
        body;                                                                                      \
        return TRUE;                                                                               \
    }

#ifndef GET_WHEEL_DELTA_WPARAM
// The cast to short keeps the sign: a high word of 0xFF88 becomes -120, one notch towards the
// user, where the bare HIWORD would give 65416.
#define GET_WHEEL_DELTA_WPARAM(wParam) (static_cast<short>(HIWORD(wParam)))
#endif
#ifndef GET_KEYSTATE_WPARAM
// The low word holds the MK_ flags for the buttons and keys held down; the high word is the wheel
// movement and has to be kept out.
#define GET_KEYSTATE_WPARAM(wParam) (LOWORD(wParam))
#endif

// Takes lParam from the surrounding thunk. The coordinates are signed, as a captured mouse or a
// monitor left of the main one gives negative values: a low word of 0xFFFB is x = -5, not 65531.
#define AFX_MSG_POINT() CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))
// Needs CWnd to be a complete class where a map uses it, not in this header. The handle comes
// straight from the message and can be null, for instance when no other window had the focus.
#define AFX_MSG_WND(h) CWnd::FromHandle(reinterpret_cast<HWND>(h))

// ---- Commands and control notifications (WM_COMMAND)

#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id),                                  \
     AFX_MSG_THUNK((pThis->*(memberFxn))())},
// The member receives the id that was chosen, so one handler can serve a run of commands: with the
// range 100 to 104 and a low word of 102 it is called with 102. Command ids are 16 bits wide in
// WM_COMMAND.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                    \
    {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(idLast),                              \
     AFX_MSG_THUNK((pThis->*(memberFxn))(LOWORD(wParam)))},
// The handler takes no arguments and *pResult is left as the caller set it. Codes repeat between
// kinds of control (CBN_SELCHANGE and LBN_SELCHANGE are both 1), so the id is what tells the
// controls apart.
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                     \
    {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id),     \
     AFX_MSG_THUNK((pThis->*(memberFxn))())},
// Passes the low word of wParam, the sender's id, so that the member can tell which control of the
// range sent the code.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                       \
    {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(idLast), \
     AFX_MSG_THUNK((pThis->*(memberFxn))(LOWORD(wParam)))},

// BN_CLICKED is 0, the code that ON_COMMAND stores too, so both macros make the same row for an
// id. A map that has both for one id holds two rows with the same key.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// Push buttons send this code only with the BS_NOTIFY style; the same holds for the two focus
// codes below.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
// Arrives before the combo box has updated its edit field, so the handler should read the selected
// item and not the window text.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
// Sent after the edit field shows the new text, while CBN_EDITUPDATE comes before it is drawn.
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
// Sent when the user settles on an item, CBN_SELENDCANCEL when the choice is dropped. A handler
// that acts on final choices belongs here, since CBN_SELCHANGE also comes while the user moves
// through the list.
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
// List boxes send their selection and double-click codes only with the LBS_NOTIFY style.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
// Setting the text from code raises this as well in a single-line edit control, so a handler that
// writes to its own control is entered again and needs a guard.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// Comes before the altered text is drawn, which makes it the place to resize the control;
// EN_CHANGE follows once it is displayed.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// Tells that typed or pasted text went past the limit and was cut off.
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)

// ---- Notifications of common controls (WM_NOTIFY)

#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                      \
    {WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id),      \
     AFX_MSG_THUNK((pThis->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), pResult))},
// The id comes from the NMHDR and is narrowed from UINT_PTR to the UINT the member takes. As with
// ON_NOTIFY, the member writes its own answer to *pResult.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                        \
    {WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(idLast),  \
     AFX_MSG_THUNK(                                                                                \
         (pThis->*(memberFxn))(static_cast<UINT>(reinterpret_cast<NMHDR*>(lParam)->idFrom),        \
                               reinterpret_cast<NMHDR*>(lParam), pResult))},
// The member answers FALSE to let the message go on to the next entry or the default.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                   \
    {WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id),      \
     [](CCmdTarget* pTarget, UINT, WPARAM, LPARAM lParam, LRESULT* pResult) -> BOOL {              \
         auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);                                          \
         return (static_cast<ThisClass*>(pTarget)->*(memberFxn))(                                  \
             static_cast<UINT>(pNMHDR->idFrom), pNMHDR, pResult);                                  \
     }},

// ---- Any message, with its raw parameters

#define ON_MESSAGE(message, memberFxn)                                                             \
    {static_cast<UINT>(message), 0, 0, 0,                                                          \
     AFX_MSG_THUNK(*pResult = (pThis->*(memberFxn))(wParam, lParam))},

// ---- Reflected to the control that sent them

#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                 \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(wNotifyCode), 0, 0,                           \
     AFX_MSG_THUNK((pThis->*(memberFxn))())},
// The member answers FALSE to let the parent handle the notification as well.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                              \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(wNotifyCode), 0, 0,                           \
     [](CCmdTarget* pTarget, UINT, WPARAM, LPARAM, LRESULT*) -> BOOL {                             \
         return (static_cast<ThisClass*>(pTarget)->*(memberFxn))();                                \
     }},
// The row has no id because the receiver is the sender itself. The thunk answers TRUE whatever the
// member does, so the notification counts as handled; use the _EX form where the parent may need
// it too.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                  \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(wNotifyCode), 0, 0,                            \
     AFX_MSG_THUNK((pThis->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), pResult))},
// The member's own BOOL becomes the thunk's answer, so FALSE leaves the notification open to the
// parent even if *pResult was written.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                               \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(wNotifyCode), 0, 0,                            \
     [](CCmdTarget* pTarget, UINT, WPARAM, LPARAM lParam, LRESULT* pResult) -> BOOL {              \
         return (static_cast<ThisClass*>(pTarget)->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), \
                                                                 pResult);                         \
     }},
// Calls DrawItem on the control itself, without the id that OnDrawItem gets in the parent. The
// result is set to TRUE after the call, as WM_DRAWITEM expects from a window that processed it.
#define ON_WM_DRAWITEM_REFLECT()                                                                   \
    {                                                                                              \
        WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0,                                                    \
            AFX_MSG_THUNK(pThis->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));             \
                          *pResult = TRUE)                                                         \
    }                                                                                              \
    ,
// MeasureItem returns its answer by writing the sizes into the structure that lParam points to.
// Windows sends this while a fixed-height owner-drawn list is being created, so the control object
// must be attached by then to receive it.
#define ON_WM_MEASUREITEM_REFLECT()                                                                \
    {                                                                                              \
        WM_REFLECT_BASE + WM_MEASUREITEM, 0, 0, 0,                                                 \
            AFX_MSG_THUNK(pThis->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));       \
                          *pResult = TRUE)                                                         \
    }                                                                                              \
    ,
// The thunk needs the message as it was sent, not the number stored in the row: 0xBC00 +
// WM_CTLCOLORSTATIC (0x138) less 0xBC00 + WM_CTLCOLORMSGBOX (0x132) gives 6, CTLCOLOR_STATIC. A
// null brush answers FALSE, so the message counts as unhandled and the parent can still choose the
// colour.
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0,                                                       \
     [](CCmdTarget* pTarget, UINT message, WPARAM wParam, LPARAM, LRESULT* pResult) -> BOOL {      \
         HBRUSH hbr = static_cast<ThisClass*>(pTarget)->CtlColor(                                  \
             CDC::FromHandle(reinterpret_cast<HDC>(wParam)),                                       \
             message - (WM_REFLECT_BASE + WM_CTLCOLORMSGBOX));                                     \
         *pResult = reinterpret_cast<LRESULT>(hbr);                                                \
         return hbr != nullptr;                                                                    \
     }},

// ---- Window messages, unpacked as MFC's handlers take them

#define ON_WM_CREATE()                                                                             \
    {WM_CREATE, 0, 0, 0,                                                                           \
     AFX_MSG_THUNK(*pResult =                                                                      \
                       pThis->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)) == -1 ? -1 : 0)},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, AFX_MSG_THUNK(pThis->OnDestroy())},
// The last message a window receives. The thunk does not touch pThis after the call.
#define ON_WM_NCDESTROY() {WM_NCDESTROY, 0, 0, 0, AFX_MSG_THUNK(pThis->OnNcDestroy())},
// The default action destroys the window. As the thunk reports the message as handled, the window
// stays open unless the handler closes it or calls the default.
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, AFX_MSG_THUNK(pThis->OnClose())},
// The handler has to validate the update region, normally through BeginPaint, or Windows keeps
// sending WM_PAINT.
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, AFX_MSG_THUNK(pThis->OnPaint())},
// The member's return value becomes the result: nonzero says the background is done, zero leaves
// it marked for erasing at the next paint.
#define ON_WM_ERASEBKGND()                                                                         \
    {WM_ERASEBKGND, 0, 0, 0,                                                                       \
     AFX_MSG_THUNK(*pResult =                                                                      \
                       pThis->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))))},
// The client size comes as two unsigned words: lParam 0x01E00280 gives a width of 640 and a height
// of 480.
#define ON_WM_SIZE()                                                                               \
    {WM_SIZE, 0, 0, 0,                                                                             \
     AFX_MSG_THUNK(pThis->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))},
// The handler changes the limits in place through the pointer. The message can arrive before
// WM_CREATE, so it must not count on anything OnCreate sets up.
#define ON_WM_GETMINMAXINFO()                                                                      \
    {WM_GETMINMAXINFO, 0, 0, 0,                                                                    \
     AFX_MSG_THUNK(pThis->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)))},
// The second argument is 0 when a call to ShowWindow caused the message, and otherwise an SW_ code
// for the reason.
#define ON_WM_SHOWWINDOW()                                                                         \
    {WM_SHOWWINDOW, 0, 0, 0,                                                                       \
     AFX_MSG_THUNK(pThis->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)))},
// The timer id keeps its pointer width; the callback address in lParam is not passed on.
#define ON_WM_TIMER()                                                                              \
    {WM_TIMER, 0, 0, 0, AFX_MSG_THUNK(pThis->OnTimer(static_cast<UINT_PTR>(wParam)))},
// The argument is the window that loses the focus; in ON_WM_KILLFOCUS it is the one that gains it.
#define ON_WM_SETFOCUS()                                                                           \
    {WM_SETFOCUS, 0, 0, 0, AFX_MSG_THUNK(pThis->OnSetFocus(AFX_MSG_WND(wParam)))},
#define ON_WM_KILLFOCUS()                                                                          \
    {WM_KILLFOCUS, 0, 0, 0, AFX_MSG_THUNK(pThis->OnKillFocus(AFX_MSG_WND(wParam)))},
#define ON_WM_GETDLGCODE()                                                                         \
    {WM_GETDLGCODE, 0, 0, 0, AFX_MSG_THUNK(*pResult = pThis->OnGetDlgCode())},
#define ON_WM_HELPINFO()                                                                           \
    {WM_HELP, 0, 0, 0,                                                                             \
     AFX_MSG_THUNK(*pResult = pThis->OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam)))},
// The point is in screen coordinates. A menu asked for by keyboard sends lParam -1, which arrives
// as (-1, -1), so the handler must pick a position itself.
#define ON_WM_CONTEXTMENU()                                                                        \
    {WM_CONTEXTMENU, 0, 0, 0,                                                                      \
     AFX_MSG_THUNK(pThis->OnContextMenu(AFX_MSG_WND(wParam), AFX_MSG_POINT()))},
// The low word is the hit-test code and the high word the mouse message behind it. A nonzero
// result stops further processing, so the cursor the handler set stays.
#define ON_WM_SETCURSOR()                                                                          \
    {WM_SETCURSOR, 0, 0, 0,                                                                        \
     AFX_MSG_THUNK(*pResult =                                                                      \
                       pThis->OnSetCursor(AFX_MSG_WND(wParam), LOWORD(lParam), HIWORD(lParam)))},
// Takes the bare name of a member, not a pointer to it. The low word is the repeat count and the
// high word the key flags: lParam 0xC01C0001 gives a count of 1 and flags 0xC01C, scan code 0x1C
// with the previous-state and release bits set.
#define AFX_MSG_KEY(message, member)                                                               \
    {message, 0, 0, 0,                                                                             \
     AFX_MSG_THUNK(pThis->member(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))},
#define ON_WM_KEYDOWN() AFX_MSG_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_MSG_KEY(WM_KEYUP, OnKeyUp)
// The first argument is a character code here, where the key-down and key-up handlers get a
// virtual-key code.
#define ON_WM_CHAR() AFX_MSG_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() AFX_MSG_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
// Passes the MK_ flags and the point in client coordinates, so ON_WM_MOUSEWHEEL, whose point is in
// screen coordinates, cannot be compared with these without conversion.
#define AFX_MSG_MOUSE(message, member)                                                             \
    {message, 0, 0, 0, AFX_MSG_THUNK(pThis->member(static_cast<UINT>(wParam), AFX_MSG_POINT()))},
#define ON_WM_LBUTTONDOWN() AFX_MSG_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MSG_MOUSE(WM_LBUTTONUP, OnLButtonUp)
// Sent only to windows whose class has the CS_DBLCLKS style; it takes the place of the second
// button-down message.
#define ON_WM_LBUTTONDBLCLK() AFX_MSG_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MSG_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
// Default handling of this message is what produces WM_CONTEXTMENU, so a handler that does not
// pass it on suppresses the context menu.
#define ON_WM_RBUTTONUP() AFX_MSG_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEMOVE() AFX_MSG_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_MOUSEWHEEL()                                                                         \
    {WM_MOUSEWHEEL, 0, 0, 0,                                                                       \
     AFX_MSG_THUNK(*pResult =                                                                      \
                       pThis->OnMouseWheel(GET_KEYSTATE_WPARAM(wParam),                            \
                                           GET_WHEEL_DELTA_WPARAM(wParam), AFX_MSG_POINT()))},
// Goes to the owner, with the control's id as the first argument, or 0 when a menu sent it.
#define ON_WM_DRAWITEM()                                                                           \
    {                                                                                              \
        WM_DRAWITEM, 0, 0, 0,                                                                      \
            AFX_MSG_THUNK(pThis->OnDrawItem(static_cast<int>(wParam),                              \
                                            reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));           \
                          *pResult = TRUE)                                                         \
    }                                                                                              \
    ,
// The owner's form of the message: the handler fills in the item's width and height through the
// pointer, and the id says which control asks.
#define ON_WM_MEASUREITEM()                                                                        \
    {                                                                                              \
        WM_MEASUREITEM, 0, 0, 0,                                                                   \
            AFX_MSG_THUNK(pThis->OnMeasureItem(static_cast<int>(wParam),                           \
                                               reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));     \
                          *pResult = TRUE)                                                         \
    }                                                                                              \
    ,
// One entry for all of WM_CTLCOLORMSGBOX..WM_CTLCOLORSTATIC; nCtlColor says which (CTLCOLOR_*).
// The reflected form is matched the same way, at WM_REFLECT_BASE + WM_CTLCOLOR.
#define ON_WM_CTLCOLOR()                                                                           \
    {WM_CTLCOLOR, 0, 0, 0,                                                                         \
     AFX_MSG_THUNK(*pResult = reinterpret_cast<LRESULT>(                                           \
                       pThis->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),           \
                                         AFX_MSG_WND(lParam), message - WM_CTLCOLORMSGBOX)))},

// ---- Palette and activation messages (the colour picker's popup)

#define ON_WM_QUERYNEWPALETTE()                                                                    \
    {WM_QUERYNEWPALETTE, 0, 0, 0, AFX_MSG_THUNK(*pResult = pThis->OnQueryNewPalette())},
// The argument is the window that caused the change. A handler that realises its palette must
// first check that this is not its own window, or the message repeats without end.
#define ON_WM_PALETTECHANGED()                                                                     \
    {WM_PALETTECHANGED, 0, 0, 0, AFX_MSG_THUNK(pThis->OnPaletteChanged(AFX_MSG_WND(wParam)))},
// The first argument is nonzero when the application becomes active; the second is the id of the
// thread that owns the other window.
#define ON_WM_ACTIVATEAPP()                                                                        \
    {WM_ACTIVATEAPP, 0, 0, 0,                                                                      \
     AFX_MSG_THUNK(pThis->OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)))},
