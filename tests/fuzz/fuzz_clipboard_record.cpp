// A menu record as the clipboard hands it over, read as Paste reads it. A damaged record must
// leave the list being read as it was; a record that reads must paste as entries that are none
// of them active, that the project file stores and loads again, and that copy back to the same
// record.
//
// With FUZZ_WRITE_SEEDS=DIR set, the target writes its seed records into DIR and exits; the seeds
// in corpus/clipboard_record/ were written that way.
#include <afx.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/OrlenthExtension.h"
#include "editor/MenuBarItem.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Reads as the Paste button does: an archive with a 4096-byte buffer on the clipboard's block.
bool Read(CMenuBarItemArray& items, const uint8_t* data, size_t size) {
    CMemFile file(data, static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load, 4096);
    try {
        items.Serialize(ar);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    return true;
}

template <class Object> std::vector<BYTE> Store(Object& object) {
    CMemFile file;
    CArchive ar(&file, CArchive::store, 4096);
    object.Serialize(ar);
    ar.Close();
    return file.Data();
}

bool AnyActive(const CMenuItemArray& items) {
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        if (items[i].m_bActive != 0 || AnyActive(items[i].m_children)) {
            return true;
        }
    }
    return false;
}

CMenuBarItemArray HeldBefore() {
    CMenuBarItemArray items;
    items.SetSize(1);
    items[0].m_strText = u"held";
    items[0].m_children.SetSize(2);
    return items;
}

void WriteSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, CMenuBarItemArray& items, size_t blockSize = 0) {
        std::vector<BYTE> bytes = Store(items);
        if (bytes.size() < blockSize) {
            bytes.resize(blockSize); // the clipboard's block is larger than the record
        }
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    };
    COrlenthExtension menu;
    CMenuBarItemArray items;
    MenuItemsToBarItems(menu.m_items, items);
    write("default-menu", items);
    write("default-menu-in-block", items, 4096);

    CMenuBarItemArray none;
    write("no-entries", none);

    CMenuBarItemArray one;
    one.SetSize(1);
    write("one-empty-entry", one);
    one[0].m_strExtra = u"another module's text";
    one[0].m_strText = CString(u'x', 300); // the long length form
    write("fifth-string-and-long-text", one);

    CMenuBarItemArray deep;
    deep.SetSize(1);
    CMenuBarItem* level = &deep[0];
    for (int i = 0; i < 6; ++i) {
        level->m_strText.Format(u"level %d", i);
        level->m_children.SetSize(2);
        level = &level->m_children[1];
    }
    write("six-levels", deep);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* dir = std::getenv("FUZZ_WRITE_SEEDS"); dir != nullptr && *dir != '\0') {
        WriteSeeds(dir);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    CMenuBarItemArray items = HeldBefore();
    if (!Read(items, data, size)) {
        CMenuBarItemArray before = HeldBefore();
        if (Store(items) != Store(before)) {
            Fail("a damaged record changed the list it was read into");
        }
        return 0;
    }

    CMenuItemArray pasted;
    BarItemsToMenuItems(items, pasted);
    if (AnyActive(pasted)) {
        Fail("a pasted entry is active");
    }
    std::vector<BYTE> project = Store(pasted);
    CMenuItemArray reloaded;
    {
        CMemFile file(project.data(), static_cast<UINT>(project.size()));
        CArchive ar(&file, CArchive::load);
        try {
            reloaded.Serialize(ar);
        } catch (CException* e) {
            e->Delete();
            Fail("pasted entries do not load back from the project file");
        }
    }
    if (!MenuItemArraysEqual(reloaded, pasted)) {
        Fail("pasted entries change through the project file");
    }

    CMenuBarItemArray copied;
    MenuItemsToBarItems(pasted, copied);
    const std::vector<BYTE> record = Store(copied);
    CMenuBarItemArray again;
    if (!Read(again, record.data(), record.size()) || Store(again) != record) {
        Fail("a copied menu does not read back as it was written");
    }
    return 0;
}
