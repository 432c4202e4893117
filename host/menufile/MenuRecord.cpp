#include "host/menufile/MenuRecord.h"

#include <afx.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "host/app/Commands.h"
#include "host/menufile/Json.h"

namespace host {

const std::vector<FieldInfo>& RecordFields() {
    using K = FieldKind;
    static const std::vector<FieldInfo> fields = {
        {"m_nID", K::Int},
        {"m_items", K::Entries},
        {"m_strFontName", K::String},
        {"m_nFontSize", K::Int},
        {"m_nReserved1", K::Int},
        {"m_clrText", K::Color},
        {"m_clrTextHover", K::Color},
        {"m_clrTextActive", K::Color},
        {"m_clrBackground", K::Color},
        {"m_clrBackgroundHover", K::Color},
        {"m_clrBackgroundActive", K::Color},
        {"m_clrBorder", K::Color},
        {"m_clrBorderHover", K::Color},
        {"m_clrBorderActive", K::Color},
        {"m_clrDropdownText", K::Color},
        {"m_clrDropdownBackground", K::Color},
        {"m_clrDropdownTextHover", K::Color},
        {"m_clrDropdownBackgroundHover", K::Color},
        {"m_clrDropdownBorder", K::Color},
        {"m_clrDropdownShadow", K::Color},
        {"m_nFontStyle", K::Int},
        {"m_nReserved2", K::Int},
        {"m_nBorderWidth", K::Int},
        {"m_nDropdownPaddingLeft", K::Int},
        {"m_nDropdownPaddingTop", K::Int},
        {"m_nDropdownPaddingRight", K::Int},
        {"m_nDropdownPaddingBottom", K::Int},
        {"m_nPaddingLeft", K::Int},
        {"m_nPaddingTop", K::Int},
        {"m_nPaddingRight", K::Int},
        {"m_nPaddingBottom", K::Int},
        {"m_nBreakpoint", K::Int},
        {"m_nMaxHeight", K::Int},
        {"m_strTitle", K::String},
        {"m_nItemHeight", K::Int},
        {"m_bFullWidth", K::Int},
        {"m_nTextAlign", K::Int},
        {"m_nTogglePosition", K::Int},
        {"m_nArrowOffset", K::Int},
        {"m_nIconOffset", K::Int},
        {"m_nItemSpacing", K::Int},
        {"m_nBorderRadius", K::Int},
        {"m_nDropdownBorderRadius", K::Int},
        {"m_nMode", K::Int},
        {"m_nIconSize", K::Int},
        {"m_bFixedPosition", K::Int},
    };
    return fields;
}

const FieldInfo* FindField(const std::string& name) {
    for (const FieldInfo& field : RecordFields()) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

namespace {

// The position of a number field (TEXT false) or a text field (TEXT true) of that name.
size_t SlotOf(const std::string& name, bool text) {
    const FieldInfo* field = FindField(name);
    const bool fits = field != nullptr &&
                      (text ? field->kind == FieldKind::String
                            : field->kind == FieldKind::Int || field->kind == FieldKind::Color);
    if (!fits) {
        throw std::out_of_range(std::string("the record has no ") + (text ? "text" : "number") +
                                " field " + name);
    }
    return static_cast<size_t>(field - RecordFields().data());
}

} // namespace

MenuRecord::MenuRecord() : numbers_(RecordFields().size()), strings_(RecordFields().size()) {}

int64_t MenuRecord::Number(const std::string& name) const {
    return numbers_[SlotOf(name, false)];
}

void MenuRecord::SetNumber(const std::string& name, int64_t value) {
    numbers_[SlotOf(name, false)] = value;
}

const std::u16string& MenuRecord::Text(const std::string& name) const {
    return strings_[SlotOf(name, true)];
}

void MenuRecord::SetText(const std::string& name, std::u16string value) {
    strings_[SlotOf(name, true)] = std::move(value);
}

namespace {

constexpr uint32_t kTransparent = 0xFF000000;

CString ToCString(const std::u16string& s) {
    return CString(s.data(), static_cast<int>(s.size()));
}

std::u16string FromCString(const CString& s) {
    return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

std::u16string Utf16OfUtf8(const std::string& utf8) {
    return FromCString(CStringFromUtf8(utf8));
}

std::u16string ReadString(CArchive& ar) {
    // One string read into, again and again: its room is reused, so each text is allocated once,
    // as the record's copy.
    thread_local CString s;
    ar >> s;
    return FromCString(s);
}

void ReadEntries(CArchive& ar, std::vector<MenuEntry>& out, int depth) {
    if (depth > 256) {
        throw std::runtime_error("entries are nested too deeply");
    }
    DWORD_PTR count = ar.ReadCount();
    // Room for the count at once, as far as the bytes left could hold entries of ten bytes, and
    // for a nested list no more than a few dozen (a damaged record could otherwise reserve that
    // much at every level of its nesting); each entry is read in its place.
    const ULONGLONG limit = depth == 0 ? ar.GetBytesLeft() / 10 : 64;
    out.reserve(static_cast<size_t>(std::min<ULONGLONG>(count, limit)));
    for (DWORD_PTR i = 0; i < count; ++i) {
        MenuEntry& e = out.emplace_back();
        e.text = ReadString(ar);
        e.url = ReadString(ar);
        e.target = ReadString(ar);
        e.icon = ReadString(ar);
        ar >> e.active;
        ReadEntries(ar, e.children, depth + 1);
    }
}

void WriteEntries(CArchive& ar, const std::vector<MenuEntry>& entries) {
    ar.WriteCount(entries.size());
    for (const MenuEntry& e : entries) {
        ar << ToCString(e.text) << ToCString(e.url) << ToCString(e.target) << ToCString(e.icon);
        ar << e.active;
        WriteEntries(ar, e.children);
    }
}

void EntriesToJson(JsonWriter& json, const std::vector<MenuEntry>& entries) {
    json.BeginArray();
    for (const MenuEntry& e : entries) {
        json.BeginObject();
        json.Key("m_strText").String(Utf8FromWide(e.text));
        json.Key("m_strURL").String(Utf8FromWide(e.url));
        json.Key("m_strTarget").String(Utf8FromWide(e.target));
        json.Key("m_strIcon").String(Utf8FromWide(e.icon));
        json.Key("m_bActive").Number(e.active);
        json.Key("m_children");
        EntriesToJson(json, e.children);
        json.EndObject();
    }
    json.EndArray();
}

std::string ColorText(uint32_t c) {
    if (c == kTransparent) {
        return "transparent";
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buf;
}

} // namespace

MenuRecord DecodeRecord(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 4) {
        throw std::runtime_error("not a menu record (" + std::to_string(bytes.size()) +
                                 " bytes, too short for a version number)");
    }
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    MenuRecord record;
    const auto& fields = RecordFields();
    const char* reading = "the version";
    try {
        ar >> record.version;
        if (record.version < 1 || record.version > 0xFFFF) {
            throw std::runtime_error("not a menu record (version " +
                                     std::to_string(record.version) + ")");
        }
        for (size_t i = 0; i < fields.size(); ++i) {
            const FieldInfo& field = fields[i];
            reading = field.name;
            int64_t number = 0;
            std::u16string text;
            switch (field.kind) {
            case FieldKind::Int: {
                int v;
                ar >> v;
                number = v;
                break;
            }
            case FieldKind::Color: {
                DWORD v;
                ar >> v;
                number = v;
                break;
            }
            case FieldKind::String:
                text = ReadString(ar);
                break;
            case FieldKind::Entries:
                ReadEntries(ar, record.entries, 0);
                break;
            }
            record.numbers_[i] = number;
            record.strings_[i] = std::move(text);
        }
        if (record.version >= 101) {
            reading = "m_mapBreakpoints";
            record.hasBreakpoints = true;
            DWORD_PTR count = ar.ReadCount();
            for (DWORD_PTR i = 0; i < count; ++i) {
                std::u16string key = ReadString(ar);
                std::u16string value = ReadString(ar);
                record.breakpoints.emplace_back(std::move(key), std::move(value));
            }
        }
    } catch (CArchiveException* e) {
        e->Delete();
        throw std::runtime_error("record ends after " + std::to_string(bytes.size()) +
                                 " bytes, while reading " + reading);
    }
    // The archive reads ahead into its buffer; what it has not handed out is left over.
    uint8_t probe;
    if (ar.Read(&probe, 1) == 1) {
        throw std::runtime_error("not a menu record (bytes follow the end of the record)");
    }
    return record;
}

std::vector<uint8_t> EncodeRecord(const MenuRecord& record) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << record.version;
        const auto& fields = RecordFields();
        for (size_t i = 0; i < fields.size(); ++i) {
            switch (fields[i].kind) {
            case FieldKind::Int:
                ar << static_cast<int>(record.numbers_[i]);
                break;
            case FieldKind::Color:
                ar << static_cast<DWORD>(record.numbers_[i]);
                break;
            case FieldKind::String:
                ar << ToCString(record.strings_[i]);
                break;
            case FieldKind::Entries:
                WriteEntries(ar, record.entries);
                break;
            }
        }
        if (record.hasBreakpoints || record.version >= 101) {
            ar.WriteCount(record.breakpoints.size());
            for (const auto& [key, value] : record.breakpoints) {
                ar << ToCString(key) << ToCString(value);
            }
        }
        ar.Close();
    }
    return file.TakeData();
}

std::string RecordToJson(const MenuRecord& record) {
    JsonWriter json;
    json.BeginObject();
    json.Key("version").Number(record.version);
    const auto& fields = RecordFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        json.Key(fields[i].name);
        switch (fields[i].kind) {
        case FieldKind::Int:
            json.Number(record.numbers_[i]);
            break;
        case FieldKind::Color: {
            auto c = static_cast<uint32_t>(record.numbers_[i]);
            // A top byte other than transparency's is kept as the plain number, so nothing
            // stored is hidden.
            if ((c >> 24) == 0 || c == kTransparent) {
                json.String(ColorText(c));
            } else {
                json.Number(c);
            }
            break;
        }
        case FieldKind::String:
            json.String(Utf8FromWide(record.strings_[i]));
            break;
        case FieldKind::Entries:
            EntriesToJson(json, record.entries);
            break;
        }
    }
    json.Key("m_mapBreakpoints").BeginObject();
    for (const auto& [key, value] : record.breakpoints) {
        json.Key(Utf8FromWide(key)).String(Utf8FromWide(value));
    }
    json.EndObject();
    json.EndObject();
    return json.Text();
}

namespace {

int64_t ParseInt(const std::string& name, const std::string& value) {
    // Blanks are allowed around the number, the same before as after.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t first = 0, last = value.size();
    while (first < last && blank(value[first])) {
        ++first;
    }
    while (last > first && blank(value[last - 1])) {
        --last;
    }
    const std::string digits = value.substr(first, last - first);
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(digits.c_str(), &end, 10);
    if (digits.empty() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) {
        throw std::invalid_argument("bad value for " + Shown(name, false) + ": " + Shown(value) +
                                    " (expected a whole number)");
    }
    return v;
}

int64_t ParseColor(const std::string& name, const std::string& value) {
    if (value == "transparent") {
        return kTransparent;
    }
    std::string hex = value.size() == 7 && value[0] == '#' ? value.substr(1) : std::string();
    bool ok = hex.size() == 6;
    for (char c : hex) {
        ok = ok && std::isxdigit(static_cast<unsigned char>(c));
    }
    if (!ok) {
        throw std::invalid_argument("bad value for " + Shown(name, false) + ": " + Shown(value) +
                                    " (expected #RRGGBB or transparent)");
    }
    unsigned long rgb = std::strtoul(hex.c_str(), nullptr, 16);
    uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return static_cast<int64_t>(r | (g << 8) | (b << 16));
}

} // namespace

namespace {

constexpr char kBreakpointsField[] = "m_mapBreakpoints";
// The breakpoint a loaded menu stands at: the object's own, until the host selects one of its.
constexpr char16_t kCurrentBreakpoint[] = u"-1";

void SetBreakpoint(MenuRecord& record, const std::u16string& key, const std::u16string& size) {
    auto it = std::find_if(record.breakpoints.begin(), record.breakpoints.end(),
                           [&](const auto& entry) { return entry.first == key; });
    if (it != record.breakpoints.end()) {
        // A stored value may carry more fields after the size; they stay as they are.
        const size_t bar = it->second.find(u'|');
        it->second = bar == std::u16string::npos ? size : size + it->second.substr(bar);
    } else {
        record.breakpoints.emplace_back(key, size);
    }
    record.hasBreakpoints = true;
}

} // namespace

void SetField(MenuRecord& record, const std::string& name, const std::string& value) {
    // m_mapBreakpoints.ID=SIZE sets the font size of one breakpoint; an empty SIZE removes it.
    const std::string prefix = std::string(kBreakpointsField) + ".";
    if (name.compare(0, prefix.size(), prefix) == 0 && name.size() > prefix.size()) {
        const std::u16string key = Utf16OfUtf8(name.substr(prefix.size()));
        if (value.empty()) {
            std::erase_if(record.breakpoints,
                          [&](const auto& entry) { return entry.first == key; });
        } else {
            SetBreakpoint(record, key, Utf16OfUtf8(std::to_string(ParseInt(name, value))));
        }
        return;
    }
    const FieldInfo* field = FindField(name);
    if (field == nullptr) {
        throw std::invalid_argument("unknown field " + Shown(name, false));
    }
    switch (field->kind) {
    case FieldKind::Int:
        record.SetNumber(name, ParseInt(name, value));
        // As the property sheet's OK does: the size is recorded for the current breakpoint,
        // whose entry would otherwise win over it when the page is generated.
        if (name == "m_nFontSize" && (record.hasBreakpoints || record.version >= 101)) {
            SetBreakpoint(record, kCurrentBreakpoint,
                          Utf16OfUtf8(std::to_string(record.Number(name))));
        }
        break;
    case FieldKind::Color:
        record.SetNumber(name, ParseColor(name, value));
        break;
    case FieldKind::String:
        record.SetText(name, Utf16OfUtf8(value));
        break;
    case FieldKind::Entries:
        throw std::invalid_argument("field " + Shown(name, false) +
                                    " cannot be set from the command line");
    }
}

} // namespace host
