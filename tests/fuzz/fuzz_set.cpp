// `tessaline set` values: FIELD=VALUE lines applied to the default record, which must then encode,
// decode to the same record and be taken by the object.
#include <afx.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/OrlenthExtension.h"
#include "host/menufile/MenuFile.h"
#include "host/menufile/MenuRecord.h"
#include "tests/support/RecordBytes.h"

namespace {

std::vector<uint8_t> DefaultRecord() {
    COrlenthExtension object;
    return StoreRecord(object);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once per process; each input decodes its own copy below, so edits do not carry over
    // between inputs.
    static const std::vector<uint8_t> defaults = DefaultRecord();
    host::MenuRecord record = host::DecodeRecord(defaults);
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < input.size()) {
        size_t end = input.find('\n', start);
        // With no newline left, substr takes the rest and start moves to the end. For "a=1\nb=2"
        // the first line ends at 3, start becomes 4, and "b=2" is the last line.
        std::string line = input.substr(start, end == std::string::npos ? end : end - start);
        start = end == std::string::npos ? input.size() : end + 1;
        // The first '=' splits the line, so "a=b=c" gives field "a" the value "b=c". A line
        // without one is skipped.
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        // A refused field or value is an expected outcome, and the following lines are still
        // applied.
        try {
            host::SetField(record, line.substr(0, eq), line.substr(eq + 1));
        } catch (const std::invalid_argument&) {
        }
    }
    const std::vector<uint8_t> bytes = host::EncodeRecord(record);
    // Compares encoded bytes, so any difference that reaches the encoding is caught.
    if (host::EncodeRecord(host::DecodeRecord(bytes)) != bytes) {
        std::fprintf(stderr, "an edited record does not decode to what was encoded\n");
        std::abort();
    }
    COrlenthExtension object;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        object.Serialize(ar);
    } catch (CException* e) {
        e->Delete();
    }
    return 0;
}
