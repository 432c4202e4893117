// MFC's wrappers of the common controls used by the editor: the list view and the spin control.
#pragma once

#include "afxwin.h"

#include <commctrl.h>

#include "afxctrl.h"

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;

    int GetItemCount() const;
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    BOOL GetItem(LVITEMW* pItem) const;
    BOOL SetItem(const LVITEMW* pItem);
    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);
    // The number of columns, as the list's header counts them.
    int GetColumnCount() const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);

    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT,
                     int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(const LVITEMW* pItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
};

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;

    int GetPos() const;
    int SetPos(int nPos);
    int GetPos32(BOOL* lpbError = nullptr) const;
    int SetPos32(int nPos);
    void GetRange(int& lower, int& upper) const;
    void SetRange(short nLower, short nUpper);
    void GetRange32(int& lower, int& upper) const;
    void SetRange32(int nLower, int nUpper);
    CWnd* GetBuddy() const;
    CWnd* SetBuddy(CWnd* pWndBuddy);
    int GetBase() const;
    int SetBase(int nBase);
    BOOL SetAccel(int nAccel, UDACCEL* pAccel);
};

// ---- Tooltips (the colour picker's popup)

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    // A tool for a rectangle of pWnd's client area; without a rectangle, for the whole of pWnd.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    int GetToolCount() const;
    // Hands a mouse message to the control, which shows and hides the tips by it.
    void RelayEvent(LPMSG lpMsg);
    void Activate(BOOL bActivate);
};
