// CObject's run-time class information and the exception classes.
#include "afxobj.h"

#include <cstring>
#include <new>

#include "afxarch.h"

namespace {
// Keeps run-time class records, answers type questions from them, and turns exceptions into text.
// Records hang together in two ways: the base pointers lead from a class up to its root, and the
// next pointers link the registered classes from this head. The head is constant-initialized, so
// it is ready before the constructors of static objects in other source files add to the list.
// GetErrorMessage takes its text from GetMessage, which the archive and file exceptions replace
// with table lookups.
CRuntimeClass* g_pFirstClass = nullptr;
}

CRuntimeClass CObject::classCObject = {
    "CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr, nullptr};

// Pushes the record at the front without copying it, so the record must outlive the list's use.
AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) {
    pNewClass->m_pNextClass = g_pFirstClass;
    g_pFirstClass = pNewClass;
}

// A class without a creation function yields nullptr, so callers must test the result.
CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// Walks up from this class itself, so a class counts as derived from itself. Records are compared
// by address, not by name.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
        if (p == pBaseClass) {
            return TRUE;
        }
    }
    return FALSE;
}

// The comparison is case-sensitive, and of two classes with the same name the one registered last
// is found, since it stands nearer the head.
CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
    for (CRuntimeClass* p = g_pFirstClass; p != nullptr; p = p->m_pNextClass) {
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0) {
            return p;
        }
    }
    return nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const {
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

// Schema 0xFFFF marks a class that cannot be serialized; classCObject carries it too.
BOOL CObject::IsSerializable() const {
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    // Cleared before the buffer is checked, so the caller gets a defined value even when the call
    // returns FALSE.
    if (pnHelpContext != nullptr) {
        *pnHelpContext = 0;
    }
    if (lpszError == nullptr || nMaxError == 0) {
        return FALSE;
    }
    CString msg = GetMessage();
    UINT n = static_cast<UINT>(msg.GetLength());
    // Leaves room for the terminator: with nMaxError 5 and a text of 20 characters, n becomes 4
    // and the zero goes to index 4. A shortened text still returns TRUE.
    if (n >= nMaxError) {
        n = nMaxError - 1;
    }
    for (UINT i = 0; i < n; ++i) {
        lpszError[i] = msg[static_cast<int>(i)];
    }
    lpszError[n] = 0;
    return msg.IsEmpty() ? FALSE : TRUE; // a plain CException has no text, as in MFC
}

CString CException::GetMessage() const {
    return {};
}

namespace {
// MFC's texts name the file the exception is about.
CString WithFileName(LPCTSTR text, const CString& fileName) {
    // "disk full" with the file name "data.bin" gives "disk full: data.bin"; without a name the
    // text stands alone.
    return fileName.IsEmpty() ? CString(text) : CString(text) + u": " + fileName;
}
} // namespace

CString CArchiveException::GetMessage() const {
    static const char16_t* const kText[] = {u"no error",
                                            u"unexpected archive error",
                                            u"archive is read-only",
                                            u"unexpected end of data",
                                            u"archive is write-only",
                                            u"bad index in archive",
                                            u"bad class in archive",
                                            u"bad schema in archive"};
    // The cause is the index into kText, so the texts must stay in the order of the cause values.
    // A cause outside the table falls back to the generic text instead of reading past the array.
    int cause = (m_cause >= 0 && m_cause <= badSchema) ? m_cause : genericException;
    return WithFileName(kText[cause], m_strFileName);
}

CString CFileException::GetMessage() const {
    static const char16_t* const kText[] = {u"no error",
                                            u"unexpected file error",
                                            u"file not found",
                                            u"bad path",
                                            u"too many open files",
                                            u"access denied",
                                            u"invalid file",
                                            u"cannot remove current folder",
                                            u"folder full",
                                            u"bad seek",
                                            u"hardware I/O error",
                                            u"sharing violation",
                                            u"lock violation",
                                            u"disk full",
                                            u"end of file"};
    int cause = (m_cause >= 0 && m_cause <= endOfFile) ? m_cause : genericException;
    return WithFileName(kText[cause], m_strFileName);
}

void AfxThrowMemoryException() {
    // Thrown by pointer, as MFC handlers expect: they catch a CException* and are responsible for
    // deleting it.
    throw new CMemoryException;
}
void AfxThrowUserException() {
    throw new CUserException;
}
void AfxThrowNotSupportedException() {
    throw new CNotSupportedException;
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
    throw new CArchiveException(cause, lpszArchiveName);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
    throw new CFileException(cause, lOsError, lpszFileName);
}
