// Exceptions that escape message handlers, reported to the user as MFC's window procedure does.
#include "afxwin.h"

int CException::ReportError(UINT nType, UINT) {
    char16_t szMessage[512] = {};
    if (!GetErrorMessage(szMessage, 512)) {
        return AfxMessageBox(u"An unexpected error occurred.", nType);
    }
    return AfxMessageBox(szMessage, nType);
}

LRESULT AfxProcessWndProcException(CException* e, const MSG* pMsg) {
    if (pMsg->message == WM_CREATE) {
        return -1; // the window is not made
    }
    if (pMsg->message == WM_PAINT) {
        ::ValidateRect(pMsg->hwnd, nullptr); // or the paint comes again at once
    }
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException))) {
        e->ReportError(MB_ICONEXCLAMATION | MB_OK);
    }
    return 0;
}
