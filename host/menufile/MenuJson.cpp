#include "host/menufile/MenuJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "host/app/Commands.h"

namespace host {
namespace {

// DecodeRecord reads entry lists nested up to 256 deep, an entry's (empty) list of children
// included; a deeper one would be written and never read again.
constexpr int kDeepestEntry = 255;
constexpr char kVersionField[] = "version";
constexpr char kBreakpointsField[] = "m_mapBreakpoints";
// The breakpoint a new object stands at, under which it records its font size.
constexpr char kOwnBreakpoint[] = "-1";

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// ---- Writing ----------------------------------------------------------------------------------

// Appends the UTF-8 form of TEXT[begin, end), which holds no lone surrogate. The room is made
// once, three bytes a code unit at most, and the bytes are stored through a pointer.
void AppendUtf8(std::string& out, const std::u16string& text, size_t begin, size_t end) {
    const size_t at = out.size();
    out.resize(at + 3 * (end - begin));
    char* p = out.data() + at;
    for (size_t i = begin; i < end; ++i) {
        uint32_t c = text[i];
        if (c < 0x80) {
            *p++ = static_cast<char>(c);
            continue;
        }
        if (IsHighSurrogate(text[i])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
        }
        if (c < 0x800) {
            *p++ = static_cast<char>(0xC0 | (c >> 6));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *p++ = static_cast<char>(0xE0 | (c >> 12));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *p++ = static_cast<char>(0xF0 | (c >> 18));
            *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    out.resize(static_cast<size_t>(p - out.data()));
}

// What the writer writes into: a string, taken whole at the end rather than copied out of a
// buffer of the writer's own.
class StringOut {
public:
    using Ch = char;
    explicit StringOut(size_t expected) { text_.reserve(expected); }
    void Put(char c) { text_.push_back(c); }
    void Flush() {}
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

// Room for the whole text at once: the pretty form of an entry at DEPTH, its texts as UTF-8 at
// their longest. Too much room costs nothing: pages never written to are never touched.
size_t ExpectedSize(const std::vector<MenuEntry>& entries, size_t depth) {
    size_t n = 16;
    for (const MenuEntry& e : entries) {
        n += 160 + 8 * (depth + 1) * 2 +
             3 * (e.text.size() + e.url.size() + e.target.size() + e.icon.size()) +
             ExpectedSize(e.children, depth + 1);
    }
    return n;
}

// The position of the first code unit at or after FROM that is not part of well-formed UTF-16.
size_t LoneSurrogateFrom(const std::u16string& text, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            return i;
        }
    }
    return text.size();
}

class RecordWriter {
public:
    using Writer = rapidjson::PrettyWriter<StringOut>;

    explicit RecordWriter(const MenuRecord& record)
        : out_(4096 + ExpectedSize(record.entries, 1)), writer_(out_) {
        writer_.SetIndent(' ', 2);
    }

    std::string Write(const MenuRecord& record) {
        writer_.StartObject();
        writer_.Key(kVersionField);
        writer_.Int(record.version);
        for (const FieldInfo& field : RecordFields()) {
            writer_.Key(field.name);
            switch (field.kind) {
            case FieldKind::Int:
                writer_.Int(static_cast<int32_t>(record.Number(field.name)));
                break;
            case FieldKind::Color:
                Color(static_cast<uint32_t>(record.Number(field.name)));
                break;
            case FieldKind::String:
                Text(record.Text(field.name));
                break;
            case FieldKind::Entries:
                Entries(record.entries);
                break;
            }
        }
        if (record.hasBreakpoints || record.version >= 101) {
            writer_.Key(kBreakpointsField);
            Breakpoints(record.breakpoints);
        }
        writer_.EndObject();
        return out_.Take();
    }

private:
    void Color(uint32_t c) {
        // A top byte other than transparency's is kept as the plain number, so nothing stored
        // is hidden.
        const std::string text = ColorText(c);
        if (text.empty()) {
            writer_.Uint(c);
        } else {
            writer_.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        }
    }

    // A string when the text is well-formed UTF-16; otherwise, since a JSON string cannot carry a
    // lone surrogate portably, an array of its well-formed runs and its lone code units.
    void Text(const std::u16string& text) {
        size_t lone = LoneSurrogateFrom(text, 0);
        if (lone == text.size()) {
            String(text, 0, text.size());
            return;
        }
        writer_.StartArray();
        size_t begin = 0;
        while (begin < text.size()) {
            if (lone > begin) {
                String(text, begin, lone);
            }
            if (lone == text.size()) {
                break;
            }
            writer_.Uint(text[lone]);
            begin = lone + 1;
            lone = LoneSurrogateFrom(text, begin);
        }
        writer_.EndArray();
    }

    void String(const std::u16string& text, size_t begin, size_t end) {
        utf8_.clear();
        AppendUtf8(utf8_, text, begin, end);
        writer_.String(utf8_.data(), static_cast<rapidjson::SizeType>(utf8_.size()));
    }

    void Key(const std::u16string& text) {
        utf8_.clear();
        AppendUtf8(utf8_, text, 0, text.size());
        writer_.Key(utf8_.data(), static_cast<rapidjson::SizeType>(utf8_.size()));
    }

    void Entries(const std::vector<MenuEntry>& entries) {
        writer_.StartArray();
        for (const MenuEntry& e : entries) {
            writer_.StartObject();
            writer_.Key("m_strText");
            Text(e.text);
            writer_.Key("m_strURL");
            Text(e.url);
            writer_.Key("m_strTarget");
            Text(e.target);
            writer_.Key("m_strIcon");
            Text(e.icon);
            writer_.Key("m_bActive");
            writer_.Int(e.active);
            writer_.Key("m_children");
            Entries(e.children);
            writer_.EndObject();
        }
        writer_.EndArray();
    }

    // An object of key and value; when a key is not well-formed UTF-16, which no object key can
    // carry, an array of [key, value] pairs.
    void Breakpoints(const std::vector<std::pair<std::u16string, std::u16string>>& pairs) {
        const bool plainKeys = std::all_of(pairs.begin(), pairs.end(), [](const auto& pair) {
            return LoneSurrogateFrom(pair.first, 0) == pair.first.size();
        });
        plainKeys ? writer_.StartObject() : writer_.StartArray();
        for (const auto& [key, value] : pairs) {
            if (plainKeys) {
                Key(key);
            } else {
                writer_.StartArray();
                Text(key);
            }
            Text(value);
            if (!plainKeys) {
                writer_.EndArray();
            }
        }
        plainKeys ? writer_.EndObject() : writer_.EndArray();
    }

    StringOut out_;
    Writer writer_;
    std::string utf8_;
};

// ---- Reading ----------------------------------------------------------------------------------

using Value = rapidjson::Value;

// Where a value stands in the document: a chain of frames on the reader's stack, spelt out only
// when something is wrong there.
struct Place {
    const Place* parent = nullptr;
    const char* field = nullptr; // a member, or
    size_t index = 0;            // an element, when field is null
    const Value* key = nullptr;  // a breakpoint map's key, shown quoted

    std::string Text() const {
        if (parent == nullptr) {
            return std::string(); // the document itself
        }
        std::string out = parent->Text();
        if (key != nullptr) {
            return out + "[" + Shown(std::string(key->GetString(), key->GetStringLength())) + "]";
        }
        if (field != nullptr) {
            return out.empty() ? field : out + "." + field;
        }
        return out + "[" + std::to_string(index) + "]";
    }
    Place Member(const char* name) const { return Place{this, name, 0, nullptr}; }
    Place Element(size_t i) const { return Place{this, nullptr, i, nullptr}; }
    Place Keyed(const Value& k) const { return Place{this, nullptr, 0, &k}; }
};

[[noreturn]] void Fail(const Place& place, const std::string& what) {
    std::string where = place.Text();
    throw JsonError(where.empty() ? "the top level" : where, what);
}

std::string KindOf(const Value& v) {
    switch (v.GetType()) {
    case rapidjson::kNullType:
        return "null";
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        return "a boolean";
    case rapidjson::kObjectType:
        return "an object";
    case rapidjson::kArrayType:
        return "an array";
    case rapidjson::kStringType:
        return "a string";
    case rapidjson::kNumberType:
        return "a number";
    }
    return "a value";
}

// The value shown in a message: a string in quotes, a whole number in digits.
std::string ShownValue(const Value& v) {
    if (v.IsString()) {
        return Shown(std::string(v.GetString(), v.GetStringLength()));
    }
    if (v.IsInt64()) {
        return std::to_string(v.GetInt64());
    }
    if (v.IsUint64()) {
        return std::to_string(v.GetUint64());
    }
    if (v.IsNumber()) {
        return "a number with a fraction or an exponent";
    }
    return KindOf(v);
}

int32_t ReadInt(const Value& v, const Place& place) {
    if (!v.IsNumber()) {
        Fail(place, "expected a whole number, got " + KindOf(v));
    }
    if (!v.IsInt64() && !v.IsUint64()) {
        Fail(place, "expected a whole number, got " + ShownValue(v));
    }
    if (!v.IsInt()) {
        Fail(place, "out of range: " + ShownValue(v) + " (a whole number from -2147483648 to " +
                        "2147483647)");
    }
    return v.GetInt();
}

// An enumerated setting also by the name of its value, as `set` takes it ("panel" for 2).
int32_t ReadSetting(const FieldInfo& field, const Value& v, const Place& place) {
    if (!v.IsString() || field.values.empty()) {
        return ReadInt(v, place);
    }
    const std::string_view text(v.GetString(), v.GetStringLength());
    std::string names;
    for (const NamedValue& named : field.values) {
        if (text == named.name) {
            return named.value;
        }
        names += (names.empty() ? "" : ", ") + std::string(named.name);
    }
    Fail(place, "expected a whole number or one of " + names + ", got " + ShownValue(v));
}

uint32_t ReadColor(const Value& v, const Place& place) {
    const char* expected = "expected a colour: \"#RRGGBB\", \"transparent\" or the stored number "
                           "from 0 to 4294967295";
    if (v.IsUint()) {
        return v.GetUint();
    }
    if (v.IsString()) {
        if (const std::optional<uint32_t> color =
                ColorFromText(std::string_view(v.GetString(), v.GetStringLength()))) {
            return *color;
        }
    }
    Fail(place, std::string("bad colour ") + ShownValue(v) + " (" + expected + ")");
}

// Appends the UTF-16 form of UTF-8 text. The parser has checked the encoding; a lone surrogate
// written as an escape ("\udc00") arrives in the three-byte form and stays that code unit.
void AppendUtf16(std::u16string& out, const char* s, size_t n) {
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    const unsigned char* end = p + n;
    while (p < end) {
        uint32_t c = *p++;
        if (c >= 0xF0 && end - p >= 3) {
            c = (c & 0x07) << 18 | (p[0] & 0x3Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
            p += 3;
        } else if (c >= 0xE0 && end - p >= 2) {
            c = (c & 0x0F) << 12 | (p[0] & 0x3Fu) << 6 | (p[1] & 0x3Fu);
            p += 2;
        } else if (c >= 0xC0 && end - p >= 1) {
            c = (c & 0x1F) << 6 | (p[0] & 0x3Fu);
            p += 1;
        }
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
}

std::u16string ReadText(const Value& v, const Place& place) {
    std::u16string out;
    if (v.IsString()) {
        AppendUtf16(out, v.GetString(), v.GetStringLength());
        return out;
    }
    if (!v.IsArray()) {
        Fail(place, "expected a text (a string, or an array of strings and UTF-16 code units), "
                    "got " +
                        KindOf(v));
    }
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
        const Value& piece = v[i];
        if (piece.IsString()) {
            AppendUtf16(out, piece.GetString(), piece.GetStringLength());
        } else if (piece.IsUint() && piece.GetUint() <= 0xFFFF) {
            out += static_cast<char16_t>(piece.GetUint());
        } else {
            Fail(place.Element(i),
                 "expected a string or a UTF-16 code unit (0 to 65535), got " + ShownValue(piece));
        }
    }
    return out;
}

// The members of an object, each name known to ACCEPT and given once; calls READ(name, value,
// place) for each.
template <typename Accept, typename Read>
void ReadMembers(const Value& v, const Place& place, const char* what, Accept accept, Read read) {
    if (!v.IsObject()) {
        Fail(place, std::string("expected ") + what + " (an object), got " + KindOf(v));
    }
    for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
        const std::string_view name(m->name.GetString(), m->name.GetStringLength());
        const char* known = accept(name);
        if (known == nullptr) {
            const std::string where = place.Text(), shown = Shown(std::string(name), false);
            throw JsonError(where.empty() ? shown : where + "." + shown, "unknown field");
        }
        for (auto earlier = v.MemberBegin(); earlier != m; ++earlier) {
            if (earlier->name == m->name) {
                Fail(place.Member(known), "given twice");
            }
        }
        read(known, m->value, place.Member(known));
    }
}

const char* const kEntryFields[] = {"m_strText",   "m_strIcon", "m_strURL",
                                    "m_strTarget", "m_bActive", "m_children"};

void ReadEntries(const Value& v, const Place& place, int depth, std::vector<MenuEntry>& out);

void ReadEntry(const Value& v, const Place& place, int depth, MenuEntry& e) {
    const auto accept = [](std::string_view name) -> const char* {
        for (const char* field : kEntryFields) {
            if (name == field) {
                return field;
            }
        }
        return nullptr;
    };
    ReadMembers(v, place, "an entry", accept,
                [&](const char* name, const Value& value, const Place& at) {
                    const std::string_view n = name;
                    if (n == "m_strText") {
                        e.text = ReadText(value, at);
                    } else if (n == "m_strURL") {
                        e.url = ReadText(value, at);
                    } else if (n == "m_strTarget") {
                        e.target = ReadText(value, at);
                    } else if (n == "m_strIcon") {
                        e.icon = ReadText(value, at);
                    } else if (n == "m_bActive") {
                        e.active = ReadInt(value, at);
                    } else {
                        ReadEntries(value, at, depth + 1, e.children);
                    }
                });
}

void ReadEntries(const Value& v, const Place& place, int depth, std::vector<MenuEntry>& out) {
    if (!v.IsArray()) {
        Fail(place, "expected a list of entries (an array), got " + KindOf(v));
    }
    if (depth > kDeepestEntry && v.Size() > 0) {
        Fail(place, "entries are nested too deeply (at most " + std::to_string(kDeepestEntry + 1) +
                        " levels)");
    }
    out.clear();
    out.resize(v.Size());
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
        ReadEntry(v[i], place.Element(i), depth, out[i]);
    }
}

using Breakpoints = std::vector<std::pair<std::u16string, std::u16string>>;

Breakpoints ReadBreakpoints(const Value& v, const Place& place) {
    Breakpoints out;
    if (v.IsObject()) {
        // Pairs in their order, a key given twice included: the record may hold one twice, and
        // the later pair is the one that counts.
        for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
            out.emplace_back(ReadText(m->name, place), ReadText(m->value, place.Keyed(m->name)));
        }
        return out;
    }
    if (!v.IsArray()) {
        Fail(place, "expected the breakpoint map (an object, or an array of [key, value] pairs), "
                    "got " +
                        KindOf(v));
    }
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
        const Value& pair = v[i];
        if (!pair.IsArray() || pair.Size() != 2) {
            Fail(place.Element(i), "expected a [key, value] pair, got " + KindOf(pair));
        }
        out.emplace_back(ReadText(pair[0], place.Element(i).Element(0)),
                         ReadText(pair[1], place.Element(i).Element(1)));
    }
    return out;
}

// Line and column (from 1) of a byte offset, for a text that does not parse.
std::string LineAndColumn(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

std::string ParseErrorText(rapidjson::ParseErrorCode code) {
    std::string what = rapidjson::GetParseError_En(code);
    if (!what.empty() && what.back() == '.') {
        what.pop_back();
    }
    if (!what.empty()) {
        what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
    }
    if (code == rapidjson::kParseErrorStringUnicodeSurrogateInvalid) {
        what += " (write a lone surrogate as a number in an array: [\"a\", 55296, \"b\"])";
    }
    return what;
}

} // namespace

std::string RecordToJson(const MenuRecord& record) {
    return RecordWriter(record).Write(record);
}

MenuRecord RecordFromJson(std::string_view json, const MenuRecord& defaults) {
    rapidjson::Document doc;
    constexpr unsigned kFlags =
        rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
    doc.Parse<kFlags>(json.data(), json.size());
    if (doc.HasParseError()) {
        throw JsonError(LineAndColumn(json, doc.GetErrorOffset()),
                        "not well-formed JSON: " + ParseErrorText(doc.GetParseError()));
    }
    MenuRecord record = defaults;
    bool breakpointsGiven = false;
    const Place top;
    const auto accept = [](std::string_view name) -> const char* {
        if (name == kVersionField) {
            return kVersionField;
        }
        if (name == kBreakpointsField) {
            return kBreakpointsField;
        }
        const FieldInfo* field = FindField(std::string(name));
        return field != nullptr ? field->name : nullptr;
    };
    ReadMembers(doc, top, "a menu", accept,
                [&](const char* name, const Value& value, const Place& at) {
                    if (std::string_view(name) == kVersionField) {
                        record.version = ReadInt(value, at);
                        return;
                    }
                    if (std::string_view(name) == kBreakpointsField) {
                        record.breakpoints = ReadBreakpoints(value, at);
                        breakpointsGiven = true;
                        return;
                    }
                    const FieldInfo& field = *FindField(name);
                    switch (field.kind) {
                    case FieldKind::Int:
                        record.SetNumber(name, ReadSetting(field, value, at));
                        break;
                    case FieldKind::Color:
                        record.SetNumber(name, ReadColor(value, at));
                        break;
                    case FieldKind::String:
                        record.SetText(name, ReadText(value, at));
                        break;
                    case FieldKind::Entries:
                        ReadEntries(value, at, 0, record.entries);
                        break;
                    }
                });
    // Versions before 101 end before the map; a map given for one would be bytes nobody reads.
    record.hasBreakpoints = record.version >= 101;
    if (!record.hasBreakpoints) {
        if (breakpointsGiven) {
            Fail(top.Member(kBreakpointsField),
                 "a record of version " + std::to_string(record.version) +
                     " holds no breakpoint map (versions from 101 do)");
        }
        record.breakpoints.clear();
    } else if (!breakpointsGiven) {
        record.breakpoints.clear();
        std::u16string size;
        const std::string digits = std::to_string(record.Number("m_nFontSize"));
        AppendUtf16(size, digits.data(), digits.size());
        record.breakpoints.emplace_back(std::u16string(kOwnBreakpoint, kOwnBreakpoint + 2), size);
    }
    return record;
}

MenuRecord RecordOfBytes(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 4) {
        return DecodeRecord(bytes); // which says what is wrong
    }
    int32_t version = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | bytes[1] << 8 |
                                           bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24);
    if (version >= 1 && version <= 0xFFFF) {
        return DecodeRecord(bytes);
    }
    // Read as the nearest version of the same layout, then given back its own.
    std::vector<uint8_t> readable = bytes;
    readable[0] = version < 101 ? 100 : 101;
    readable[1] = readable[2] = readable[3] = 0;
    MenuRecord record = DecodeRecord(readable);
    record.version = version;
    return record;
}

} // namespace host
