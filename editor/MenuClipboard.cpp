/*
 * Moves a menu through the clipboard by running the array's own Serialize over a file: copying
 * stores into global memory that an OLE data source then offers, pasting loads from the file the
 * clipboard object hands back. Both directions have to keep the same format number and the same
 * Serialize layout.
 */
#include "editor/MenuClipboard.h"

#include <afxole.h>

#include "editor/MenuClipboardFormat.h"

namespace {
constexpr UINT kStep = 4096;

CLIPFORMAT MenuFormat() {
    return static_cast<CLIPFORMAT>(g_cfMenuData);
}
} // namespace

BOOL CopyMenuToClipboard(CMenuBarItemArray& items) {
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, kStep);
    CArchive ar(&file, CArchive::store, kStep, nullptr);
    items.Serialize(ar);
    // Closing flushes the archive's buffer into the file, so it has to come before Detach takes
    // the memory away.
    ar.Close();

    auto* pSource = new COleDataSource;
    try {
        pSource->CacheGlobalData(MenuFormat(), file.Detach());
        pSource->SetClipboard();
    } catch (CException*) {
        delete pSource;
        throw;
    }
    return TRUE;
}

BOOL ReadMenuFromClipboard(CMenuBarItemArray& items) {
    COleDataObject data;
    data.AttachClipboard();
    if (data.IsDataAvailable(MenuFormat())) {
        if (CFile* pFile = data.GetFileData(MenuFormat())) {
            CArchive ar(pFile, CArchive::load, kStep, nullptr);
            try {
                items.Serialize(ar);
            } catch (CException*) {
                // Abort lets go of the file without throwing again, which must happen before the
                // file is deleted.
                ar.Abort();
                delete pFile;
                throw;
            }
            ar.Close();
            delete pFile;
        }
    }
    data.Release();
    return items.GetSize() > 0 ? TRUE : FALSE;
}
