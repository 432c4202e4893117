// MFC's data transfer over ole32: the memory file on shareable global memory that clipboard data
// travels in, the data source that offers it and the data object that reads it, and OLE's start
// and end for a program. Wine build only.
#pragma once

#include <ole2.h>

#include <vector>

#include "afxwin.h"

// An OLE call that failed, with its status code.
class COleException : public CException {
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(SCODE sc = S_OK) : m_sc(sc) {}
    CString GetMessage() const override;

    // The status code an exception stands for: its own for an OLE exception, E_OUTOFMEMORY for
    // a memory exception, E_UNEXPECTED for any other.
    static SCODE Process(const CException* pAnyException);

    SCODE m_sc;
};

[[noreturn]] void AfxThrowOleException(SCODE sc);

// Initialises OLE on the calling thread (OleInitialize); FALSE when that fails.
BOOL AfxOleInit();
// Hands whatever the clipboard holds of this program over to the system (OleFlushClipboard), so
// that it outlives the program, then ends OLE on the thread (OleUninitialize) unless bJustRevoke.
void AfxOleTerm(BOOL bJustRevoke = FALSE);

// A memory file on global memory, as clipboard data needs: the block grows in steps of
// nGrowBytes and is handed over with Detach; SetHandle makes an existing block the file, whose
// length is then the block's size.
class CSharedFile : public CMemFile {
    DECLARE_DYNAMIC(CSharedFile)
public:
    explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
    ~CSharedFile() override;

    // The block, which the caller owns from now on; the file is empty afterwards. The block is
    // the file's buffer: its size is the length rounded up to the step, or null for a file that
    // never held a byte.
    HGLOBAL Detach();
    // Takes the block over (the file frees it). Without bAllowGrow, writing past its end throws
    // CMemoryException*.
    void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    ULONGLONG GetPosition() const override { return m_nPosition; }
    void SetLength(ULONGLONG dwNewLen) override;
    void Close() override;
    void Abort() override { Close(); }

private:
    size_t WholeSteps(size_t nBytes) const;
    void GrowBuffer(size_t nNeeded);
    void FreeBlock();

    UINT m_nAllocFlags;
    UINT m_nGrowBytes;
    BOOL m_bAllowGrow = TRUE;
    HGLOBAL m_hGlobalMemory = nullptr;
    BYTE* m_lpBuffer = nullptr; // the block, locked while the file holds it
    size_t m_nBufferSize = 0;
    size_t m_nFileSize = 0;
    size_t m_nPosition = 0;
};

// Data offered to others, as a COM data object (IDataObject) over a cache of global memory
// blocks. Made on the heap; once SetClipboard succeeded the clipboard holds the only reference
// and deletes the source when it lets go.
class COleDataSource : public CCmdTarget {
public:
    COleDataSource();
    ~COleDataSource() override;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // The source owns hGlobal from now on. Offered as TYMED_HGLOBAL for the aspect of content
    // unless lpFormatEtc says more; a format cached again replaces the earlier block.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    void Empty();
    // Makes the source the clipboard's content (OleSetClipboard) and gives up the caller's
    // reference; throws COleException* when the clipboard refuses, and the caller still owns
    // the source then.
    void SetClipboard();
    // When the clipboard's content is a source of this program, renders it for good.
    static void FlushClipboard();

    // The IDataObject (or its IUnknown) of the source, not counted; null for other interfaces.
    LPUNKNOWN GetInterface(const void* iid);
    DWORD InternalAddRef();
    // Deletes the source when the last reference goes.
    DWORD InternalRelease();

private:
    struct CacheEntry {
        FORMATETC formatEtc;
        STGMEDIUM stgMedium;
    };

    class XDataObject : public IDataObject {
    public:
        explicit XDataObject(COleDataSource* pOwner) : m_pOwner(pOwner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override;
        HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) override;
        HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* pformatetc) override;
        HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* pformatectIn,
                                                        FORMATETC* pformatetcOut) override;
        HRESULT STDMETHODCALLTYPE SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium,
                                          BOOL fRelease) override;
        HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dwDirection,
                                                IEnumFORMATETC** ppenumFormatEtc) override;
        HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink,
                                          DWORD* pdwConnection) override;
        HRESULT STDMETHODCALLTYPE DUnadvise(DWORD dwConnection) override;
        HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** ppenumAdvise) override;

    private:
        COleDataSource* m_pOwner;
    };

    const CacheEntry* Lookup(const FORMATETC* pFormatEtc) const;

    LONG m_dwRef = 1;
    std::vector<CacheEntry> m_cache;
    XDataObject m_xDataObject{this};
};

// Reads data that others offer, through their IDataObject: the clipboard's or one attached.
class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Attaches the clipboard's data object (OleGetClipboard); FALSE when there is none.
    BOOL AttachClipboard();
    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    LPDATAOBJECT Detach();
    // Lets the attached data object go (released when attached with bAutoRelease).
    void Release();

    // Whether the data is offered in cfFormat, as global memory unless lpFormatEtc says
    // otherwise.
    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // The data as a file on a block of its own, which the caller deletes; null when the data is
    // not there as global memory. The file's length is the block's size, which may be more than
    // the data.
    CFile* GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);

private:
    LPDATAOBJECT m_lpDataObject = nullptr;
    BOOL m_bAutoRelease = TRUE;
};
