// COleDataSource: a cache of global memory blocks offered through IDataObject; the clipboard
// keeps the source alive through its reference.
#include "afxole.h"

#include <shlobj.h>

#include <cstring>

namespace {

// A copy of the block that the receiver owns and frees.
HGLOBAL CopyGlobal(HGLOBAL hSource) {
    // GlobalSize reports the size of the allocated block, which can exceed the size once asked
    // for, so the copy may carry some bytes after the data.
    const SIZE_T nSize = ::GlobalSize(hSource);
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, nSize);
    if (hCopy == nullptr) {
        return nullptr;
    }
    const void* pFrom = ::GlobalLock(hSource);
    void* pTo = ::GlobalLock(hCopy);
    if (pFrom != nullptr && pTo != nullptr && nSize > 0) {
        std::memcpy(pTo, pFrom, nSize);
    }
    ::GlobalUnlock(hCopy);
    ::GlobalUnlock(hSource);
    return hCopy;
}

// The media are bit sets, so one common bit is enough: asking for TYMED_HGLOBAL | TYMED_ISTREAM (1
// | 4) matches an entry with TYMED_HGLOBAL (1). An asked lindex of -1 accepts an entry with any
// lindex; the target device is not compared.
bool Matches(const FORMATETC& cached, const FORMATETC& asked) {
    return cached.cfFormat == asked.cfFormat && cached.dwAspect == asked.dwAspect &&
           (cached.tymed & asked.tymed) != 0 &&
           (asked.lindex == -1 || asked.lindex == cached.lindex);
}

} // namespace

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource() {
    Empty();
}

// The entries have no pUnkForRelease, so releasing each medium frees its block. This must come
// before clear, which would only drop the handles.
void COleDataSource::Empty() {
    for (CacheEntry& entry : m_cache) {
        ::ReleaseStgMedium(&entry.stgMedium);
    }
    m_cache.clear();
}

// Takes over hGlobal: the cache frees it when the entry is replaced or emptied, so the caller must
// not free it afterwards.
void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal,
                                     LPFORMATETC lpFormatEtc) {
    CacheEntry entry{};
    if (lpFormatEtc != nullptr) {
        entry.formatEtc = *lpFormatEtc;
    } else {
        entry.formatEtc = {cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    }
    // The argument and global memory win over whatever lpFormatEtc says, so the entry describes
    // the block that is really stored.
    entry.formatEtc.cfFormat = cfFormat;
    entry.formatEtc.tymed = TYMED_HGLOBAL;
    entry.stgMedium.tymed = TYMED_HGLOBAL;
    entry.stgMedium.hGlobal = hGlobal;
    entry.stgMedium.pUnkForRelease = nullptr;
    // A second block for the same format and aspect replaces the first. The old block is released
    // before the entry is overwritten, as its handle would be lost otherwise, and the entry keeps
    // its place in the order.
    for (CacheEntry& cached : m_cache) {
        if (cached.formatEtc.cfFormat == cfFormat &&
            cached.formatEtc.dwAspect == entry.formatEtc.dwAspect) {
            ::ReleaseStgMedium(&cached.stgMedium);
            cached = entry;
            return;
        }
    }
    m_cache.push_back(entry);
}

// Passes the source to the clipboard. The caller must not use it after a successful call, since it
// then lives only as long as others hold references.
void COleDataSource::SetClipboard() {
    const HRESULT hr = ::OleSetClipboard(&m_xDataObject);
    if (hr != S_OK) {
        // Thrown before the release below, so after a failure the caller still holds its
        // reference.
        AfxThrowOleException(hr);
    }
    // OleSetClipboard took a reference of its own; this gives up the creator's, leaving the
    // clipboard's to keep the source alive.
    InternalRelease();
}

void COleDataSource::FlushClipboard() {
    ::OleFlushClipboard();
}

// IUnknown and IDataObject share one pointer, as COM's identity rule demands. No reference is
// added here; QueryInterface does that.
LPUNKNOWN COleDataSource::GetInterface(const void* iid) {
    const IID& riid = *static_cast<const IID*>(iid);
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
        return &m_xDataObject;
    }
    return nullptr;
}

DWORD COleDataSource::InternalAddRef() {
    return static_cast<DWORD>(::InterlockedIncrement(&m_dwRef));
}

// The source deletes itself at zero, so it must have been made with new.
DWORD COleDataSource::InternalRelease() {
    // Kept in a local because m_dwRef is gone once the object has been deleted.
    const LONG nLeft = ::InterlockedDecrement(&m_dwRef);
    if (nLeft == 0) {
        delete this;
    }
    return static_cast<DWORD>(nLeft);
}

// The first match in cache order wins. The pointer refers into m_cache and holds only until the
// cache changes.
const COleDataSource::CacheEntry* COleDataSource::Lookup(const FORMATETC* pFormatEtc) const {
    for (const CacheEntry& entry : m_cache) {
        if (Matches(entry.formatEtc, *pFormatEtc)) {
            return &entry;
        }
    }
    return nullptr;
}

// ---- IDataObject

HRESULT COleDataSource::XDataObject::QueryInterface(REFIID riid, void** ppvObject) {
    if (ppvObject == nullptr) {
        return E_POINTER;
    }
    *ppvObject = m_pOwner->GetInterface(&riid);
    if (*ppvObject == nullptr) {
        return E_NOINTERFACE;
    }
    m_pOwner->InternalAddRef();
    return S_OK;
}

// The embedded object has no count of its own; its references keep the whole source alive.
ULONG COleDataSource::XDataObject::AddRef() {
    return m_pOwner->InternalAddRef();
}

ULONG COleDataSource::XDataObject::Release() {
    return m_pOwner->InternalRelease();
}

HRESULT COleDataSource::XDataObject::GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) {
    if (pformatetcIn == nullptr || pmedium == nullptr) {
        return E_INVALIDARG;
    }
    const CacheEntry* pEntry = m_pOwner->Lookup(pformatetcIn);
    if (pEntry == nullptr) {
        return DV_E_FORMATETC;
    }
    // The receiver gets a copy, so the cached block can be asked for again and outlives whatever
    // the receiver does with its own.
    HGLOBAL hCopy = CopyGlobal(pEntry->stgMedium.hGlobal);
    if (hCopy == nullptr) {
        return E_OUTOFMEMORY;
    }
    pmedium->tymed = TYMED_HGLOBAL;
    pmedium->hGlobal = hCopy;
    // Null tells the receiver that it must free the block itself.
    pmedium->pUnkForRelease = nullptr;
    return S_OK;
}

// Into the caller's block, when it is large enough.
HRESULT COleDataSource::XDataObject::GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) {
    if (pformatetc == nullptr || pmedium == nullptr) {
        return E_INVALIDARG;
    }
    const CacheEntry* pEntry = m_pOwner->Lookup(pformatetc);
    if (pEntry == nullptr || pmedium->tymed != TYMED_HGLOBAL) {
        return DV_E_FORMATETC;
    }
    const SIZE_T nSize = ::GlobalSize(pEntry->stgMedium.hGlobal);
    // Compares whole block sizes, and a block that is too small is refused before anything is
    // written.
    if (::GlobalSize(pmedium->hGlobal) < nSize) {
        return STG_E_MEDIUMFULL;
    }
    const void* pFrom = ::GlobalLock(pEntry->stgMedium.hGlobal);
    void* pTo = ::GlobalLock(pmedium->hGlobal);
    if (pFrom != nullptr && pTo != nullptr && nSize > 0) {
        std::memcpy(pTo, pFrom, nSize);
    }
    ::GlobalUnlock(pmedium->hGlobal);
    ::GlobalUnlock(pEntry->stgMedium.hGlobal);
    return S_OK;
}

// Uses the same Lookup as GetData, so both agree on which formats exist.
HRESULT COleDataSource::XDataObject::QueryGetData(FORMATETC* pformatetc) {
    if (pformatetc == nullptr) {
        return E_INVALIDARG;
    }
    return m_pOwner->Lookup(pformatetc) != nullptr ? S_OK : DV_E_FORMATETC;
}

HRESULT COleDataSource::XDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pformatetcOut) {
    if (pformatetcOut == nullptr) {
        return E_INVALIDARG;
    }
    // The output is independent of the target device; the status says that the asked format is
    // already the canonical one.
    pformatetcOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT COleDataSource::XDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL) {
    return E_NOTIMPL;
}

HRESULT COleDataSource::XDataObject::EnumFormatEtc(DWORD dwDirection,
                                                   IEnumFORMATETC** ppenumFormatEtc) {
    if (ppenumFormatEtc == nullptr) {
        return E_INVALIDARG;
    }
    *ppenumFormatEtc = nullptr;
    // Only formats for reading are listed, in line with SetData, which accepts nothing.
    if (dwDirection != DATADIR_GET) {
        return E_NOTIMPL;
    }
    // Collects just the format descriptions, in cache order; the blocks stay with the source.
    std::vector<FORMATETC> formats;
    for (const CacheEntry& entry : m_pOwner->m_cache) {
        formats.push_back(entry.formatEtc);
    }
    return ::SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(),
                                   ppenumFormatEtc);
}

HRESULT COleDataSource::XDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) {
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT COleDataSource::XDataObject::DUnadvise(DWORD) {
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT COleDataSource::XDataObject::EnumDAdvise(IEnumSTATDATA**) {
    return OLE_E_ADVISENOTSUPPORTED;
}
