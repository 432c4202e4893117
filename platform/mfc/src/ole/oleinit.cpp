// OLE's start and end for a program, and the exception of failed OLE calls.
#include "afxole.h"

IMPLEMENT_DYNAMIC(COleException, CException)

CString COleException::GetMessage() const {
    CString text;
    text.Format(u"OLE error 0x%08X", static_cast<unsigned>(m_sc));
    return text;
}

SCODE COleException::Process(const CException* pAnyException) {
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException))) {
        return static_cast<const COleException*>(pAnyException)->m_sc;
    }
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException))) {
        return E_OUTOFMEMORY;
    }
    return E_UNEXPECTED;
}

void AfxThrowOleException(SCODE sc) {
    throw new COleException(sc);
}

BOOL AfxOleInit() {
    return SUCCEEDED(::OleInitialize(nullptr)) ? TRUE : FALSE;
}

void AfxOleTerm(BOOL bJustRevoke) {
    // Without this, ole32 drops a source it still holds when OLE ends, and the data with it.
    COleDataSource::FlushClipboard();
    if (!bJustRevoke) {
        ::OleUninitialize();
    }
}
