// MFC's standard dialogs: the property sheet and its pages, over the common controls' sheets.
#pragma once

#include "afxwin.h"

#include <commctrl.h>
#include <prsht.h>

#include <vector>

#include "afxctrl.h"
#include "afxdx.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    // What the sheet is given for this page; the caller may add flags such as PSP_HASHELP.
    PROPSHEETPAGEW m_psp{};

    void SetModified(BOOL bChanged = TRUE);
    void CancelToClose();

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    // A page confirms and cancels with its sheet: these end nothing.
    void OnOK() override;
    void OnCancel() override;
    // The page's keys are the sheet's: Tab, Enter, Escape and mnemonics reach the sheet's buttons.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    friend class CPropertySheet;
    static INT_PTR CALLBACK PageDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

    BOOL m_bFirstSetActive = TRUE;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    // What the sheet is created from; the caller may add flags such as PSH_NOAPPLYNOW.
    PROPSHEETHEADERW m_psh{};

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    // The page on top while the sheet is open, or nullptr.
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    void PressButton(int nButton);

    // IDOK after OK, IDCANCEL after Cancel or closing, -1 when the sheet could not be shown. The
    // sheet runs modeless in our own modal loop, so that its windows' PreTranslateMessage is
    // called, and its owner waits disabled.
    virtual INT_PTR DoModal();

    // The sheet's dialog manager for the keys of its pages and buttons.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Until the sheet ends: after OK or Cancel it has no current page.
    BOOL ContinueModal() override;

private:
    static int CALLBACK SheetCallback(HWND hWnd, UINT message, LPARAM lParam);

    std::vector<CPropertyPage*> m_pages;
    CString m_strCaption;
    CWnd* m_pParentWnd;
};

// ---- The system colour dialog (the colour picker's popup)

#include <commdlg.h>

class CColorDialog : public CDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    // A non-zero clrInit is the dialog's initial colour (CC_RGBINIT).
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    // IDOK when the user chose a colour, IDCANCEL otherwise.
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // The 16 custom colours, shared by every colour dialog of the process.
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLORW m_cc{};
};

// ---- The system's file-open and file-save dialogs (comdlg32), modal.

#include <string>

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter lists "description|pattern|" pairs and ends with a second '|'.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr,
                         LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);

    // IDOK when the user chose a file, IDCANCEL when the dialog was cancelled or failed
    // (CommDlgExtendedError tells which).
    INT_PTR DoModal() override;

    // The chosen file's full path.
    CString GetPathName() const;

    OPENFILENAMEW m_ofn{};
    BOOL m_bOpenFileDialog;

private:
    std::u16string m_strFilter; // the filter with each '|' turned into a zero
    CString m_strDefExt;
    WCHAR m_szFileName[MAX_PATH] = {};
    WCHAR m_szFileTitle[MAX_PATH] = {};
};
