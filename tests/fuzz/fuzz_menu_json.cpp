// `tessaline load` texts: read over the default record. A text that reads must encode to a
// record that the object takes whole, and print (as dump prints) to a text that reads back to
// the same bytes.
#include <afx.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/OrlenthExtension.h"
#include "host/menufile/MenuJson.h"
#include "host/menufile/MenuRecord.h"
#include "tests/support/RecordBytes.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const host::MenuRecord defaults = [] {
        COrlenthExtension object;
        return host::DecodeRecord(StoreRecord(object));
    }();
    host::MenuRecord record;
    try {
        record = host::RecordFromJson({reinterpret_cast<const char*>(data), size}, defaults);
    } catch (const host::JsonError&) {
        return 0;
    }
    const std::vector<uint8_t> bytes = host::EncodeRecord(record);
    COrlenthExtension object;
    size_t consumed = 0;
    if (LoadRecord(object, bytes, &consumed) != -1 || consumed != bytes.size()) {
        Fail("the object does not take the record a text describes, or not all of it");
    }
    const std::string json = host::RecordToJson(host::RecordOfBytes(bytes));
    try {
        if (host::EncodeRecord(host::RecordFromJson(json, defaults)) != bytes) {
            Fail("the printed text reads back to other bytes");
        }
    } catch (const host::JsonError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Fail("the printed text does not read back");
    }
    return 0;
}
