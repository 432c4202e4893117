// Storing and loading an object's record through an in-memory archive.
#pragma once

#include <vector>

#include <afx.h>

template <class Object> std::vector<BYTE> StoreRecord(Object& object) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    return file.TakeData();
}

// Loads the bytes; returns the exception's cause, or -1 when the load succeeded. The number of
// bytes the load consumed is written to *pConsumed when given.
template <class Object>
int LoadRecord(Object& object, const std::vector<BYTE>& bytes, size_t* pConsumed = nullptr) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load, 1); // smallest buffer: consumption is near-exact
    try {
        object.Serialize(ar);
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    if (pConsumed != nullptr) {
        BYTE rest[1 << 12];
        size_t left = 0;
        for (UINT n; (n = ar.Read(rest, sizeof rest)) > 0;) {
            left += n;
        }
        *pConsumed = bytes.size() - left;
    }
    return -1;
}
