// The floor the whole-process benchmarks are measured against: a plain reader of a menu record
// into a tree of strings, written here with no regard for the module, and (with --write) the
// same tree written back as a record. It checks nothing beyond what reading needs.
// Usage: plain_record FILE [--write OUT]
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Nodes hold their children by value, so a menu is one tree with no parent links. Fields are
// declared in the order Reader::Entries and Writer::Entries handle them, except that children come
// last.
struct Entry {
    std::u16string text, url, target, icon;
    int32_t active = 0;
    std::vector<Entry> children;
};

struct Record {
    int32_t version = 0;
    int32_t id = 0;
    std::vector<Entry> entries;
    std::u16string fontName, title;
    // Reading leaves 42 values here: indexes 0 to 29 are items 5 to 34, indexes 30 to 41 are items
    // 36 to 47. Item 35 is the title, which is why the run is split.
    std::vector<int32_t> numbers; // items 5 to 34 and 36 to 47
    std::vector<std::pair<std::u16string, std::u16string>> map;
};

// A forward-only cursor over bytes it does not own: the vector must outlive the reader and not be
// resized meanwhile. Input that ends early ends in a runtime_error, not in a read past the end.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes)
        : p_(bytes.data()), end_(p_ + bytes.size()) {}

    // Reads n bytes, at most 4, lowest byte first: 34 12 gives 0x1234.
    uint32_t U(size_t n) {
        Need(n);
        uint32_t v = 0;
        for (size_t i = 0; i < n; ++i) {
            v |= static_cast<uint32_t>(p_[i]) << (8 * i);
        }
        p_ += n;
        return v;
    }
    int32_t Int() { return static_cast<int32_t>(U(4)); }
    // Counts below 0xFFFF take two bytes; 0xFFFF there means that the real count follows in four.
    uint32_t Count() {
        const uint32_t w = U(2);
        return w == 0xFFFF ? U(4) : w;
    }
    // Layout: FF, FE FF, a length in UTF-16 units, then the units without a terminator. "Hi" is FF
    // FE FF 02 48 00 69 00.
    std::u16string Str() {
        if (U(1) != 0xFF || U(2) != 0xFFFE) {
            throw std::runtime_error("not a UTF-16 string");
        }
        // The length widens in steps: one byte, then two if that byte is 0xFF, then four if those
        // two are 0xFFFF. 300 units are stored as FF 2C 01.
        uint32_t n = U(1);
        if (n == 0xFF) {
            n = U(2);
            if (n == 0xFFFF) {
                n = U(4);
            }
        }
        // Checked before the string is allocated, so a damaged length throws here instead of
        // asking for a huge buffer.
        Need(2 * static_cast<size_t>(n));
        std::u16string s(n, u'\0');
        std::memcpy(s.data(), p_, 2 * static_cast<size_t>(n));
        p_ += 2 * static_cast<size_t>(n);
        return s;
    }
    // Depth first: an entry's whole subtree comes before its next sibling, and a count of 0 ends
    // the recursion.
    void Entries(std::vector<Entry>& out) {
        out.resize(Count());
        for (Entry& e : out) {
            e.text = Str();
            e.url = Str();
            e.target = Str();
            e.icon = Str();
            e.active = Int();
            Entries(e.children);
        }
    }

private:
    void Need(size_t n) const {
        // Compares with what is left instead of computing p_ + n, which could point beyond the
        // buffer.
        if (static_cast<size_t>(end_ - p_) < n) {
            throw std::runtime_error("short record");
        }
    }
    const uint8_t* p_;
    const uint8_t* end_;
};

// Mirrors Reader call for call, so a change to the layout in one must be made in the other.
class Writer {
public:
    void U(uint32_t v, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    }
    void Int(int32_t v) { U(static_cast<uint32_t>(v), 4); }
    void Count(size_t n) {
        if (n < 0xFFFF) {
            U(static_cast<uint32_t>(n), 2);
        } else {
            U(0xFFFF, 2);
            U(static_cast<uint32_t>(n), 4);
        }
    }
    void Str(const std::u16string& s) {
        U(0xFF, 1);
        U(0xFFFE, 2);
        // 0xFF cannot be a one-byte length, because the reader takes it as the sign of a wider
        // one. The two-byte form stops below 0xFFFE, the value that marks a UTF-16 string, so
        // 65,534 units already take the four-byte form.
        if (s.size() < 0xFF) {
            U(static_cast<uint32_t>(s.size()), 1);
        } else if (s.size() < 0xFFFE) {
            U(0xFF, 1);
            U(static_cast<uint32_t>(s.size()), 2);
        } else {
            U(0xFF, 1);
            U(0xFFFF, 2);
            U(static_cast<uint32_t>(s.size()), 4);
        }
        const auto* p = reinterpret_cast<const uint8_t*>(s.data());
        bytes.insert(bytes.end(), p, p + 2 * s.size());
    }
    void Entries(const std::vector<Entry>& entries) {
        Count(entries.size());
        for (const Entry& e : entries) {
            Str(e.text);
            Str(e.url);
            Str(e.target);
            Str(e.icon);
            Int(e.active);
            Entries(e.children);
        }
    }
    std::vector<uint8_t> bytes;
};

// Counts entries at every depth: two sections of nine children each give 20.
size_t CountEntries(const std::vector<Entry>& entries) {
    size_t n = entries.size();
    for (const Entry& e : entries) {
        n += CountEntries(e.children);
    }
    return n;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--write") == 0)) {
        std::fprintf(stderr, "usage: plain_record FILE [--write OUT]\n");
        return 2;
    }
    std::vector<uint8_t> bytes;
    // A file that cannot be opened leaves bytes empty, and the first Int() below then reports a
    // short record.
    if (std::FILE* f = std::fopen(argv[1], "rb")) {
        uint8_t chunk[1 << 16];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
        std::fclose(f);
    }
    Record record;
    try {
        Reader r(bytes);
        record.version = r.Int();
        record.id = r.Int();
        r.Entries(record.entries);
        record.fontName = r.Str();
        for (int i = 5; i <= 34; ++i) {
            record.numbers.push_back(r.Int());
        }
        record.title = r.Str();
        for (int i = 36; i <= 47; ++i) {
            record.numbers.push_back(r.Int());
        }
        // Only records from version 101 on carry the key and value pairs; for older ones the map
        // stays empty.
        if (record.version >= 101) {
            for (uint32_t n = r.Count(); n > 0; --n) {
                // The key is read in its own statement because the order in which function
                // arguments are evaluated is not fixed, and the key comes first in the record.
                std::u16string key = r.Str();
                record.map.emplace_back(std::move(key), r.Str());
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plain_record: %s: %s\n", argv[1], e.what());
        return 1;
    }
    if (argc == 4) {
        Writer w;
        w.Int(record.version);
        w.Int(record.id);
        w.Entries(record.entries);
        w.Str(record.fontName);
        // The first 30 numbers go before the title and the rest after it, matching the two loops
        // that filled the vector.
        for (size_t i = 0; i < 30; ++i) {
            w.Int(record.numbers[i]);
        }
        w.Str(record.title);
        for (size_t i = 30; i < record.numbers.size(); ++i) {
            w.Int(record.numbers[i]);
        }
        w.Count(record.map.size());
        for (const auto& [key, value] : record.map) {
            w.Str(key);
            w.Str(value);
        }
        std::ofstream out(argv[3], std::ios::binary);
        out.write(reinterpret_cast<const char*>(w.bytes.data()),
                  static_cast<std::streamsize>(w.bytes.size()));
        if (!out) {
            return 1;
        }
    }
    std::printf("%zu entries\n", CountEntries(record.entries));
    return 0;
}
