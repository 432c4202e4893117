/*
 * Keeps a dialog's controls in step with its lower right corner as the window is resized.
 * InitResizing takes a snapshot of the client size and of the listed controls' rectangles; OnSize
 * then works out new positions from that snapshot and the current size. OnGetMinMaxInfo enforces
 * the smallest size if InitResizing stored one. Before InitResizing has run, the record list is
 * empty and no minimum is set, so early size messages move no controls.
 */
#include "controls/ResizableDialog.h"

BEGIN_MESSAGE_MAP(CResizableDialog, CDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
// The background is erased as a dialog's always is; the map names it for the resize's redraw.
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CResizableDialog::CResizableDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd) {}

// An ID of -1 ends the table, so a control whose ID is IDC_STATIC (-1) cannot be listed.
const LAYOUT_TABLE_ENTRY* CResizableDialog::GetLayoutTable() const {
    static const LAYOUT_TABLE_ENTRY kEmpty[] = {{-1, 0}};
    return kEmpty;
}

void CResizableDialog::AddRecord(CWnd* pWnd, int nFlags) {
    CRect rc;
    pWnd->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The ID is stored rather than the pointer, because GetDlgItem can hand out a temporary CWnd
    // that MFC deletes later.
    m_layout.push_back({pWnd->GetDlgCtrlID(), nFlags, rc.left, rc.top, rc.right, rc.bottom});
}

void CResizableDialog::InitResizing(BOOL bSizeGrip, BOOL bMinSize, DWORD dwRequiredStyles) {
    // Styles come first: a new frame style can change the client area, which is measured below as
    // the base of later offsets.
    if ((GetStyle() & dwRequiredStyles) != dwRequiredStyles) {
        ModifyStyle(0, dwRequiredStyles, SWP_FRAMECHANGED);
    }
    m_layout.clear();
    m_sizeMinTrack = CSize(-1, -1);
    CRect rcClient;
    GetClientRect(&rcClient);
    m_sizeInitialClient = CSize(rcClient.Width(), rcClient.Height());
    m_bSizeGrip = FALSE;

    if (bSizeGrip && GetDlgItem(AFX_IDW_SIZE_BOX) == nullptr) {
        // Given the whole client area, the bottom-right aligned grip takes its standard size in
        // the corner.
        m_wndSizeGrip.Create(u"SCROLLBAR", u"",
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_SIZEBOX | SBS_SIZEGRIP |
                                 SBS_SIZEBOXBOTTOMRIGHTALIGN,
                             rcClient, this, AFX_IDW_SIZE_BOX);
        if (m_wndSizeGrip.GetSafeHwnd() != nullptr) {
            m_bSizeGrip = TRUE;
            AddRecord(&m_wndSizeGrip, LAYOUT_MOVE_X | LAYOUT_MOVE_Y | LAYOUT_REPAINT);
        }
    }
    if (bMinSize) {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        m_sizeMinTrack = CSize(rcWindow.Width(), rcWindow.Height());
    }
    for (const LAYOUT_TABLE_ENTRY* p = GetLayoutTable(); p->nID != -1; ++p) {
        if (CWnd* pWnd = GetDlgItem(p->nID)) {
            AddRecord(pWnd, p->nFlags);
        }
    }
}

void CResizableDialog::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    if (m_bSizeGrip) {
        if (nType == SIZE_MAXIMIZED) {
            m_wndSizeGrip.ShowWindow(SW_HIDE);
        } else if (nType == SIZE_RESTORED) {
            m_wndSizeGrip.ShowWindow(SW_SHOW);
        }
    }
    // The client size of a minimized window is no basis for a layout, so the controls stay put
    // until the window is restored.
    if (nType == SIZE_MINIMIZED) {
        return;
    }
    int dx = cx - m_sizeInitialClient.cx;
    int dy = cy - m_sizeInitialClient.cy;
    for (const LAYOUT_RECORD& record : m_layout) {
        CWnd* pWnd = GetDlgItem(record.nID);
        if (pWnd == nullptr) {
            continue;
        }
        CRect rc;
        pWnd->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // Offsets are added to the recorded edges, not the current ones, so repeated resizing does
        // not accumulate. If the width goes from 400 to 500, dx is 100: edges 310 and 390 become
        // 410 and 490 with LAYOUT_MOVE_X, but 310 and 490 with LAYOUT_STRETCH_RIGHT alone.
        if (record.nFlags & (LAYOUT_STRETCH_RIGHT | LAYOUT_MOVE_X)) {
            rc.right = record.right + dx;
            if (record.nFlags & LAYOUT_MOVE_X) {
                rc.left = record.left + dx;
            }
        }
        if (record.nFlags & (LAYOUT_STRETCH_BOTTOM | LAYOUT_MOVE_Y)) {
            rc.bottom = record.bottom + dy;
            if (record.nFlags & LAYOUT_MOVE_Y) {
                rc.top = record.top + dy;
            }
        }
        if (record.nFlags & (LAYOUT_STRETCH_RIGHT | LAYOUT_STRETCH_BOTTOM | LAYOUT_MOVE_X |
                             LAYOUT_MOVE_Y | LAYOUT_REPAINT)) {
            pWnd->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                               SWP_NOACTIVATE | SWP_NOZORDER);
        }
        if (record.nFlags & LAYOUT_REPAINT) {
            pWnd->Invalidate();
        }
    }
    ::RedrawWindow(m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CResizableDialog::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    // This limit is a whole window size, frame included, unlike the client size that OnSize works
    // with.
    if (m_sizeMinTrack.cx != -1 && m_sizeMinTrack.cy != -1) {
        lpMMI->ptMinTrackSize.x = m_sizeMinTrack.cx;
        lpMMI->ptMinTrackSize.y = m_sizeMinTrack.cy;
    }
    CDialog::OnGetMinMaxInfo(lpMMI);
}
