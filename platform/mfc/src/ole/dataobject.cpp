// COleDataObject: the receiving side of a data transfer, over another party's IDataObject.
#include "afxole.h"

#include <cstring>

namespace {

// Reads data offered by another party's IDataObject. An object comes in through AttachClipboard or
// Attach and stays until Release, Detach or the next attachment; m_bAutoRelease records whether
// the reference is ours to give up. The queries build their FORMATETC here, and GetFileData turns
// the global memory it receives into a CSharedFile for the caller.
FORMATETC GlobalFormat(CLIPFORMAT cfFormat, const FORMATETC* lpFormatEtc) {
    if (lpFormatEtc != nullptr) {
        // Works on a copy, so the caller's structure stays as it was; cfFormat overrides the
        // format named in it.
        FORMATETC formatEtc = *lpFormatEtc;
        formatEtc.cfFormat = cfFormat;
        return formatEtc;
    }
    return {cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

} // namespace

COleDataObject::~COleDataObject() {
    Release();
}

BOOL COleDataObject::AttachClipboard() {
    Release();
    LPDATAOBJECT lpDataObject = nullptr;
    // On failure the object stays empty, because the earlier attachment has already been released.
    if (::OleGetClipboard(&lpDataObject) != S_OK || lpDataObject == nullptr) {
        return FALSE;
    }
    // OleGetClipboard hands over a reference, so it must be given up by our Release.
    Attach(lpDataObject, TRUE);
    return TRUE;
}

// Adds no reference of its own. With bAutoRelease TRUE the caller's reference passes to this
// object.
void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease) {
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

// The reference is not released here; it goes to the caller with the pointer.
LPDATAOBJECT COleDataObject::Detach() {
    LPDATAOBJECT lpDataObject = m_lpDataObject;
    m_lpDataObject = nullptr;
    return lpDataObject;
}

void COleDataObject::Release() {
    if (m_lpDataObject != nullptr && m_bAutoRelease) {
        m_lpDataObject->Release();
    }
    // Cleared even when the reference is not ours, which makes a second Release harmless.
    m_lpDataObject = nullptr;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
    if (m_lpDataObject == nullptr) {
        return FALSE;
    }
    FORMATETC formatEtc = GlobalFormat(cfFormat, lpFormatEtc);
    // Only S_OK says yes: a data object may answer S_FALSE for "not there".
    return m_lpDataObject->QueryGetData(&formatEtc) == S_OK;
}

// Returns a new file that the caller must delete, or nullptr when the data cannot be had as global
// memory.
CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
    if (m_lpDataObject == nullptr) {
        return nullptr;
    }
    FORMATETC formatEtc = GlobalFormat(cfFormat, lpFormatEtc);
    formatEtc.tymed = TYMED_HGLOBAL;
    STGMEDIUM stgMedium{};
    if (m_lpDataObject->GetData(&formatEtc, &stgMedium) != S_OK) {
        return nullptr;
    }
    if (stgMedium.tymed != TYMED_HGLOBAL || stgMedium.hGlobal == nullptr) {
        ::ReleaseStgMedium(&stgMedium);
        return nullptr;
    }
    // Without pUnkForRelease the block belongs to the receiver and can go into the file as it is.
    HGLOBAL hGlobal = stgMedium.hGlobal;
    // A block that its giver still owns is read from a copy of our own.
    if (stgMedium.pUnkForRelease != nullptr) {
        const SIZE_T nSize = ::GlobalSize(stgMedium.hGlobal);
        hGlobal = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, nSize);
        if (hGlobal != nullptr) {
            std::memcpy(::GlobalLock(hGlobal), ::GlobalLock(stgMedium.hGlobal), nSize);
            ::GlobalUnlock(stgMedium.hGlobal);
            ::GlobalUnlock(hGlobal);
        }
        ::ReleaseStgMedium(&stgMedium);
        // Checked only after the medium has been released, so the exception leaks nothing.
        if (hGlobal == nullptr) {
            AfxThrowMemoryException();
        }
    }
    // The file frees the block when it is destroyed. The growth step of 0 and the FALSE below keep
    // it at the size of the block.
    auto* pFile = new CSharedFile(GMEM_MOVEABLE | GMEM_DDESHARE, 0);
    pFile->SetHandle(hGlobal, FALSE);
    return pFile;
}
