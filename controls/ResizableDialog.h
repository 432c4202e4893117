// A dialog that can be resized: the controls named by its layout table stretch or move with the
// lower right corner, a size grip sits in that corner, and the starting size is the smallest.
#pragma once

#include <afxwin.h>

#include <vector>

#ifndef AFX_IDW_SIZE_BOX
#define AFX_IDW_SIZE_BOX 0xE801
#endif

// Layout flags: what a control does when the client area changes size.
enum : int {
    LAYOUT_STRETCH_RIGHT = 1,  // the right edge follows the width
    LAYOUT_STRETCH_BOTTOM = 2, // the bottom edge follows the height
    LAYOUT_MOVE_X = 4,         // both horizontal edges follow the width
    LAYOUT_MOVE_Y = 8,         // both vertical edges follow the height
    LAYOUT_REPAINT = 16,       // repainted after each move
};

// One pair of a layout table; a table ends with { -1, 0 }.
struct LAYOUT_TABLE_ENTRY {
    int nID;
    int nFlags;
};

class CResizableDialog : public CDialog {
public:
    explicit CResizableDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // A control's place when resizing was set up, in client coordinates.
    struct LAYOUT_RECORD {
        int nID;
        int nFlags;
        int left;
        int top;
        int right;
        int bottom;
    };

    std::vector<LAYOUT_RECORD> m_layout;
    CSize m_sizeInitialClient{0, 0};
    CSize m_sizeMinTrack{-1, -1}; // the window's smallest size; -1 for none
    int m_bSizeGrip = FALSE;
    CWnd m_wndSizeGrip;

protected:
    // Called from OnInitDialog once the framework has set the dialog up: records the controls of
    // the layout table where they stand now, adds dwRequiredStyles the dialog lacks.
    void InitResizing(BOOL bSizeGrip, BOOL bMinSize, DWORD dwRequiredStyles);
    virtual const LAYOUT_TABLE_ENTRY* GetLayoutTable() const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

    DECLARE_MESSAGE_MAP()

private:
    void AddRecord(CWnd* pWnd, int nFlags);
};
