// Data transfer over Wine's ole32: the shared memory file that carries the data, a data source
// on the clipboard (its lifetime, what it offers, a clipboard that refuses it) and a data object
// reading it back.
#include "tests/support/win32ui/gtest_winelib.h"

#include <afxole.h>

#include <cstring>
#include <vector>

namespace {

// Follows data through global memory blocks: written by way of a CSharedFile, cached in a
// COleDataSource, put on the clipboard and read back as a file from a COleDataObject. Bytes makes
// a known pattern, BlockOf copies it into a new block and BlockBytes copies a block out, so both
// ends can be compared as vectors. Ownership matters throughout: a block or source that has been
// handed over is no longer freed by the test, while one that is detached or refused is.
std::vector<BYTE> Bytes(size_t n, BYTE first = 0) {
    std::vector<BYTE> bytes(n);
    for (size_t i = 0; i < n; ++i) {
        // Wraps modulo 256; a first value of 1 gives 1, 8, 15. The pattern repeats only after 256
        // bytes, so a lost or shifted piece shows up.
        bytes[i] = static_cast<BYTE>(first + i * 7);
    }
    return bytes;
}

std::vector<BYTE> BlockBytes(HGLOBAL hGlobal) {
    const auto* p = static_cast<const BYTE*>(::GlobalLock(hGlobal));
    // Takes the whole block and not just the data, which is how the growth test sees 4096 bytes
    // after writing one.
    std::vector<BYTE> bytes(p, p + ::GlobalSize(hGlobal));
    ::GlobalUnlock(hGlobal);
    return bytes;
}

// The caller owns the block until it passes it on. It is moveable because the clipboard requires
// that, and so has to be locked to get a pointer.
HGLOBAL BlockOf(const std::vector<BYTE>& bytes) {
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(::GlobalLock(hGlobal), bytes.data(), bytes.size());
    ::GlobalUnlock(hGlobal);
    return hGlobal;
}

// ---- CSharedFile

TEST(CSharedFile, GrowsInWholeStepsAndHandsTheBlockOver) {
    const struct {
        UINT nGrowBytes;
        size_t nWritten;
        size_t nBlock;
    } cases[] = {
        {4096, 1, 4096},   {4096, 4096, 4096},   {4096, 5000, 8192}, {100, 250, 300},
        {100, 1050, 1100}, {4096, 40000, 40960}, {4096, 0, 0},
    };
    // The block is the written length rounded up to whole steps: 250 bytes in steps of 100 take
    // 300, and exactly 4096 take no spare step. Writing nothing makes no block at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nGrowBytes << " " << c.nWritten);
        CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, c.nGrowBytes);
        std::vector<BYTE> data = Bytes(c.nWritten);
        // Small writes, as an archive's flushes are.
        for (size_t i = 0; i < data.size(); i += 999) {
            // The last piece is shorter: 5000 bytes go as five pieces of 999 and one of 5, so the
            // block has to grow in the middle of a write.
            file.Write(data.data() + i, static_cast<UINT>(std::min<size_t>(999, data.size() - i)));
        }
        EXPECT_EQ(file.GetLength(), c.nWritten);
        HGLOBAL hGlobal = file.Detach();
        EXPECT_EQ(file.GetLength(), 0u) << "the file is empty once the block is gone";
        if (c.nBlock == 0) {
            EXPECT_EQ(hGlobal, nullptr);
            continue;
        }
        ASSERT_NE(hGlobal, nullptr);
        EXPECT_EQ(::GlobalFlags(hGlobal) & GMEM_LOCKCOUNT, 0u) << "handed over unlocked";
        std::vector<BYTE> block = BlockBytes(hGlobal);
        EXPECT_EQ(block.size(), c.nBlock);
        // Only the written bytes are compared; the rest of the last step is spare room with no
        // promised content.
        EXPECT_TRUE(std::equal(data.begin(), data.end(), block.begin()));
        ::GlobalFree(hGlobal);
    }
}

TEST(CSharedFile, ReadsABlockItIsGivenToItsEnd) {
    const std::vector<BYTE> data = Bytes(10, 1);
    CSharedFile file(GMEM_MOVEABLE, 0);
    // The file takes the block over, so it is not freed here. FALSE forbids growing, which is what
    // the write at the end runs into.
    file.SetHandle(BlockOf(data), FALSE);
    EXPECT_EQ(file.GetLength(), 10u);
    BYTE buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(file.Read(buffer + 4, 16), 6u) << "a short read at the end";
    EXPECT_EQ(std::vector<BYTE>(buffer, buffer + 10), data);
    EXPECT_EQ(file.Read(buffer, 1), 0u);

    // Overwriting inside the block is fine; past it, a block that may not grow refuses.
    file.Seek(0, CFile::begin);
    file.Write("x", 1);
    bool bRefused = false;
    try {
        file.Seek(0, CFile::end);
        file.Write("y", 1);
    } catch (CMemoryException* e) {
        bRefused = true;
        // MFC exceptions are caught by pointer and given back with their own Delete.
        e->Delete();
    }
    EXPECT_TRUE(bRefused);
    int nCause = -1;
    try {
        // A position before the start is an error and is not moved up to 0.
        file.Seek(-1, CFile::begin);
    } catch (CFileException* e) {
        nCause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(nCause, CFileException::badSeek);
}

TEST(CSharedFile, CarriesAnArchive) {
    CSharedFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << CString(u"menu") << 42;
        // Closing flushes the archive's buffer into the file, so it has to come before Detach
        // takes the block away.
        ar.Close();
    }
    CSharedFile reader(GMEM_MOVEABLE, 0);
    reader.SetHandle(file.Detach(), FALSE);
    CArchive ar(&reader, CArchive::load);
    CString text;
    int n = 0;
    // The values come out in the order and with the types they were stored in. The block may be
    // longer than the data, but the archive reads only what these two need.
    ar >> text >> n;
    EXPECT_EQ(text, CString(u"menu"));
    EXPECT_EQ(n, 42);
}

// ---- COleDataSource and COleDataObject on the clipboard

struct OleTest : ::testing::Test {
    // OLE is started and ended for each test, as the fixture is built anew each time.
    OleTest() { AfxOleInit(); }
    ~OleTest() override { ::OleUninitialize(); }
    const CLIPFORMAT cfData = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(u"OLE test data"));
    const CLIPFORMAT cfOther =
        static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(u"OLE test other"));
};

class CCountedSource : public COleDataSource {
public:
    explicit CCountedSource(bool* pDeleted) : m_pDeleted(pDeleted) {}
    // Reports through the caller's flag, because the object cannot be asked once it is gone. The
    // flag must outlive the source.
    ~CCountedSource() override { *m_pDeleted = true; }

private:
    bool* m_pDeleted;
};

std::vector<BYTE> ReadAll(CFile& file) {
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

TEST_F(OleTest, TheClipboardOwnsTheSourceAndOffersWhatItCaches) {
    bool bDeleted = false;
    // Made on the heap because its reference count decides when it is deleted.
    auto* pSource = new CCountedSource(&bDeleted);
    const std::vector<BYTE> data = Bytes(300);
    pSource->CacheGlobalData(cfData, BlockOf(data));
    // On success the test's reference passes to the clipboard, so the test does not delete
    // pSource.
    pSource->SetClipboard();
    EXPECT_FALSE(bDeleted);
    EXPECT_TRUE(::IsClipboardFormatAvailable(cfData));

    COleDataObject object;
    ASSERT_TRUE(object.AttachClipboard());
    EXPECT_TRUE(object.IsDataAvailable(cfData));
    EXPECT_FALSE(object.IsDataAvailable(cfOther));
    EXPECT_EQ(object.GetFileData(cfOther), nullptr);
    // The first round overwrites its copy, so the second finds the data intact only if each call
    // gives a file of its own.
    for (int nRead = 0; nRead < 2; ++nRead) {
        CFile* pFile = object.GetFileData(cfData);
        ASSERT_NE(pFile, nullptr);
        std::vector<BYTE> got = ReadAll(*pFile);
        EXPECT_EQ(got, data) << "read " << nRead;
        pFile->Seek(0, CFile::begin);
        pFile->Write("changed", 7); // a reader's own copy
        delete pFile;
    }
    // Lets go of the reader's hold first, so that emptying the clipboard is what ends the source.
    object.Release();

    // Whoever empties the clipboard ends the source.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_TRUE(bDeleted);
}

// Opens the clipboard, says so through the first event, and closes it when the second is set.
DWORD WINAPI HoldClipboardOpen(LPVOID lpParam) {
    // The array lies in the test's own frame, which is there until the test has waited for this
    // thread to end.
    auto* pEvents = static_cast<HANDLE*>(lpParam);
    ::OpenClipboard(nullptr);
    ::SetEvent(pEvents[0]);
    ::WaitForSingleObject(pEvents[1], INFINITE);
    ::CloseClipboard();
    return 0;
}

TEST_F(OleTest, AClipboardHeldOpenRefusesTheSourceWhichStaysTheCallers) {
    HANDLE hOpened = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE hRelease = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE events[2] = {hOpened, hRelease};
    // The wait that follows makes sure the clipboard is already held when SetClipboard tries to
    // open it.
    HANDLE hThread = ::CreateThread(nullptr, 0, HoldClipboardOpen, events, 0, nullptr);
    ::WaitForSingleObject(hOpened, INFINITE);

    bool bDeleted = false;
    auto* pSource = new CCountedSource(&bDeleted);
    pSource->CacheGlobalData(cfData, BlockOf(Bytes(8)));
    SCODE sc = S_OK;
    try {
        pSource->SetClipboard();
    } catch (COleException* e) {
        sc = e->m_sc;
        e->Delete();
    }
    EXPECT_EQ(sc, CLIPBRD_E_CANT_OPEN);
    EXPECT_FALSE(bDeleted);
    // The refused source still belongs to the test, unlike one the clipboard has accepted.
    delete pSource;
    EXPECT_TRUE(bDeleted);

    ::SetEvent(hRelease);
    ::WaitForSingleObject(hThread, INFINITE);
    for (HANDLE h : {hThread, hOpened, hRelease}) {
        ::CloseHandle(h);
    }
}

TEST_F(OleTest, DataObjectReadsWhatAnotherProgramPutThere) {
    const std::vector<BYTE> data = Bytes(5, 9);
    // Uses the plain clipboard calls with no data source, so the reader cannot depend on
    // COleDataSource. After SetClipboardData the block belongs to the system.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::SetClipboardData(cfData, BlockOf(data));
    ::CloseClipboard();

    COleDataObject object;
    ASSERT_TRUE(object.AttachClipboard());
    EXPECT_TRUE(object.IsDataAvailable(cfData));
    EXPECT_FALSE(object.IsDataAvailable(cfOther));
    CFile* pFile = object.GetFileData(cfData);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(ReadAll(*pFile), data);
    delete pFile;
}

TEST_F(OleTest, SourceListsAndGivesItsFormatsThroughIDataObject) {
    auto* pSource = new COleDataSource;
    pSource->CacheGlobalData(cfData, BlockOf(Bytes(4)));
    pSource->CacheGlobalData(cfOther, BlockOf(Bytes(6)));
    pSource->CacheGlobalData(cfData, BlockOf(Bytes(3, 50))); // replaces the first
    // GetInterface adds no reference, so the single Release at the end brings the count to 0.
    auto* pObject = static_cast<IDataObject*>(pSource->GetInterface(&IID_IDataObject));
    ASSERT_NE(pObject, nullptr);

    IEnumFORMATETC* pEnum = nullptr;
    ASSERT_EQ(pObject->EnumFormatEtc(DATADIR_GET, &pEnum), S_OK);
    std::vector<CLIPFORMAT> listed;
    FORMATETC formatEtc{};
    while (pEnum->Next(1, &formatEtc, nullptr) == S_OK) {
        listed.push_back(formatEtc.cfFormat);
        EXPECT_EQ(formatEtc.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
    }
    pEnum->Release();
    // The replacement keeps its place in the list and makes no third entry.
    EXPECT_EQ(listed, (std::vector<CLIPFORMAT>{cfData, cfOther}));

    FORMATETC asked = {cfData, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    ASSERT_EQ(pObject->GetData(&asked, &medium), S_OK);
    EXPECT_EQ(BlockBytes(medium.hGlobal), Bytes(3, 50));
    ::ReleaseStgMedium(&medium);
    // Only the medium changes, so the refusal is about the stream and not about the format.
    asked.tymed = TYMED_ISTREAM;
    EXPECT_EQ(pObject->QueryGetData(&asked), DV_E_FORMATETC) << "only global memory is offered";
    EXPECT_EQ(pObject->Release(), 0u);
}

} // namespace
