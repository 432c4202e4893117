/*
 * Reads and writes a menu record as bytes, and sets or describes its fields by name. The field
 * table drives nearly all of it: its order is the byte order, and a field's position in it is also
 * the field's slot in the record's number and text arrays. DecodeRecord and EncodeRecord walk the
 * table in step, with the entry tree inside it and the breakpoint map after it. A setting given as
 * text passes through SetSetting, which checks range and allowed values, and then SetField, which
 * parses and stores it. ColorText and ColorFromText turn stored colours into text and back.
 */
#include "host/menufile/MenuRecord.h"

#include <afx.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "host/app/Commands.h"

namespace host {

namespace {

// The items of the editor's lists, whose position is the value.
const std::vector<NamedValue> kFlag = {{"false", 0}, {"true", 1}};
const std::vector<NamedValue> kSide = {{"left", 0}, {"right", 1}};

// Lengths in px that CSS takes only when they are not negative (paddings, radii, sizes).
constexpr int64_t kNoLess = 0;

} // namespace

// The order of these rows is the order of the fields in the bytes, so moving, adding or removing
// one changes what DecodeRecord and EncodeRecord understand. Rows that stop early take the
// defaults of FieldInfo for their list of values, limits and transparency.
const std::vector<FieldInfo>& RecordFields() {
    using K = FieldKind;
    // Built on the first call and kept until the program ends, so pointers to its elements stay
    // good and SlotOf can subtract them. It copies kFlag and kSide, which must be initialised
    // before that first call.
    static const std::vector<FieldInfo> fields = {
        {"m_nID", K::Int, "the object id the host gives it; kept, not otherwise used"},
        {"m_items", K::Entries,
         "the menu's entries with their child entries (edit them with tessaline edit, their "
         "links with tessaline link)"},
        {"m_strFontName", K::String, "font family of the menu text"},
        {"m_nFontSize",
         K::Int,
         "font size of the menu text in points, also recorded for the current breakpoint "
         "(sizes above 72 come out as 12 px on the page)",
         {},
         1,
         72},
        {"m_nReserved1", K::Int, "reserved: kept unchanged"},
        {"m_clrText", K::Color, "main menu text"},
        {"m_clrTextHover", K::Color, "main menu text under the pointer"},
        {"m_clrTextActive", K::Color, "main menu text of the active entry"},
        {"m_clrBackground", K::Color, "main menu background", {}, INT32_MIN, INT32_MAX, true},
        {"m_clrBackgroundHover",
         K::Color,
         "main menu background under the pointer",
         {},
         INT32_MIN,
         INT32_MAX,
         true},
        {"m_clrBackgroundActive",
         K::Color,
         "main menu background of the active entry",
         {},
         INT32_MIN,
         INT32_MAX,
         true},
        {"m_clrBorder", K::Color, "main menu border"},
        {"m_clrBorderHover", K::Color, "main menu border under the pointer"},
        {"m_clrBorderActive", K::Color, "main menu border of the active entry"},
        {"m_clrDropdownText", K::Color, "drop-down text"},
        {"m_clrDropdownBackground",
         K::Color,
         "drop-down background",
         {},
         INT32_MIN,
         INT32_MAX,
         true},
        {"m_clrDropdownTextHover", K::Color, "drop-down text under the pointer"},
        {"m_clrDropdownBackgroundHover",
         K::Color,
         "drop-down background under the pointer",
         {},
         INT32_MIN,
         INT32_MAX,
         true},
        {"m_clrDropdownBorder", K::Color, "drop-down border"},
        {"m_clrDropdownShadow", K::Color, "drop-down shadow", {}, INT32_MIN, INT32_MAX, true},
        {"m_nFontStyle",
         K::Int,
         "style of the menu text",
         {{"normal", 0}, {"italic", 1}, {"bold", 2}, {"bold italic", 3}}},
        {"m_nReserved2", K::Int, "reserved: kept unchanged"},
        {"m_nBorderWidth", K::Int, "border width in px", {}, kNoLess},
        {"m_nDropdownPaddingLeft", K::Int, "left padding in px of drop-down entries", {}, kNoLess},
        {"m_nDropdownPaddingTop", K::Int, "top padding in px of drop-down entries", {}, kNoLess},
        {"m_nDropdownPaddingRight",
         K::Int,
         "right padding in px of drop-down entries",
         {},
         kNoLess},
        {"m_nDropdownPaddingBottom",
         K::Int,
         "bottom padding in px of drop-down entries",
         {},
         kNoLess},
        {"m_nPaddingLeft", K::Int, "left padding in px of top-level entries", {}, kNoLess},
        {"m_nPaddingTop", K::Int, "top padding in px of top-level entries", {}, kNoLess},
        {"m_nPaddingRight", K::Int, "right padding in px of top-level entries", {}, kNoLess},
        {"m_nPaddingBottom", K::Int, "bottom padding in px of top-level entries", {}, kNoLess},
        {"m_nBreakpoint",
         K::Int,
         "window width in px below which the menu collapses into the header bar",
         {},
         kNoLess},
        {"m_nMaxHeight", K::Int, "maximum height in px of the opened narrow menu", {}, kNoLess},
        {"m_strTitle", K::String, "title beside the toggle button of the narrow menu"},
        {"m_nItemHeight",
         K::Int,
         "height in px of one top-level entry, as the editor last measured it (publish measures "
         "it again)",
         {},
         kNoLess},
        {"m_bFullWidth", K::Int, "whether the menu takes the full width", kFlag},
        {"m_nTextAlign",
         K::Int,
         "text alignment (right puts drop-down icons after their text)",
         {{"left", 0}, {"center", 1}, {"right", 2}}},
        {"m_nTogglePosition", K::Int, "side of the toggle button in the narrow menu", kSide},
        {"m_nArrowOffset", K::Int, "gap in px between an entry's text and its caret"},
        {"m_nIconOffset", K::Int, "gap in px beside an entry's icon"},
        {"m_nItemSpacing", K::Int, "gap in px between top-level entries"},
        {"m_nBorderRadius", K::Int, "corner radius in px of the main menu", {}, kNoLess},
        {"m_nDropdownBorderRadius",
         K::Int,
         "corner radius in px of the drop-down menus and the toggle button",
         {},
         kNoLess},
        {"m_nMode",
         K::Int,
         "layout of the wide menu: where the host placed it, or pinned to the left edge as a "
         "strip of icons that slides in under the pointer (panel: the window's full height, on "
         "the menu's background)",
         {{"default", 0}, {"slide from left", 1}, {"panel", 2}}},
        {"m_nIconSize", K::Int, "icon size in px", {}, kNoLess},
        {"m_bFixedPosition", K::Int, "whether the sliding menu stays fixed to the window", kFlag},
    };
    return fields;
}

// A linear search for the exact name, case included. Null means there is no such field; otherwise
// the pointer is into the static table and the caller does not own it.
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
    // The text and number accessors all come through here, so a name of the wrong kind is refused
    // instead of reading the unused slot of the other array.
    const FieldInfo* field = FindField(name);
    // Whole numbers and colours share the number array. The entries field fits neither case,
    // because its content lives in the record's own list.
    const bool fits = field != nullptr &&
                      (text ? field->kind == FieldKind::String
                            : field->kind == FieldKind::Int || field->kind == FieldKind::Color);
    if (!fits) {
        throw std::out_of_range(std::string("the record has no ") + (text ? "text" : "number") +
                                " field " + name);
    }
    // The pointer is into the same vector, so the difference is the index: m_nID gives 0,
    // m_strFontName gives 2 and m_nFontSize gives 3.
    return static_cast<size_t>(field - RecordFields().data());
}

} // namespace

// Both arrays get a slot for every field, whatever its kind, so one index serves both. A new
// record therefore holds zeros and empty texts, not the defaults of a new menu.
MenuRecord::MenuRecord() : numbers_(RecordFields().size()), strings_(RecordFields().size()) {}

int64_t MenuRecord::Number(const std::string& name) const {
    return numbers_[SlotOf(name, false)];
}

// Stores the number without any range check. Limits are checked in SetSetting, and EncodeRecord
// later narrows the number to 32 bits.
void MenuRecord::SetNumber(const std::string& name, int64_t value) {
    numbers_[SlotOf(name, false)] = value;
}

// The reference is to the record's own text, so a later SetText of the same field changes what it
// shows, and it must not outlive the record.
const std::u16string& MenuRecord::Text(const std::string& name) const {
    return strings_[SlotOf(name, true)];
}

void MenuRecord::SetText(const std::string& name, std::u16string value) {
    strings_[SlotOf(name, true)] = std::move(value);
}

namespace {

// Only this exact value means transparent. Another colour with a top byte that is not zero, such
// as 0xFF000001, has no text form in ColorText.
constexpr uint32_t kTransparent = 0xFF000000;

// The length is passed along, so the text is not measured by looking for a terminating zero.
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
    // The shared string is overwritten by the next call on this thread, which is why the caller
    // gets a copy and not a reference.
    ar >> s;
    return FromCString(s);
}

// Reads a count and then that many entries: four texts, the active number and the entry's own
// child list, which has a count even when it is empty. The order must match WriteEntries.
void ReadEntries(CArchive& ar, std::vector<MenuEntry>& out, int depth) {
    // The top list has depth 0, so the deepest list accepted is at 256. Entries may stand at depth
    // 255 at most, since the list of children of one at 256 would be read at 257 and refused.
    if (depth > 256) {
        throw std::runtime_error("entries are nested too deeply");
    }
    DWORD_PTR count = ar.ReadCount();
    // Room for the count at once, as far as the bytes left could hold entries of ten bytes, and
    // for a nested list no more than a few dozen (a damaged record could otherwise reserve that
    // much at every level of its nesting); each entry is read in its place.
    const ULONGLONG limit = depth == 0 ? ar.GetBytesLeft() / 10 : 64;
    // With 500 bytes left, a top-level count of one million reserves room for 50 entries. This is
    // only a reservation: the loop still runs to the full count, and the archive's exception ends
    // it when the bytes run out.
    out.reserve(static_cast<size_t>(std::min<ULONGLONG>(count, limit)));
    for (DWORD_PTR i = 0; i < count; ++i) {
        // The reference stays good through the recursion below, because that call grows the
        // entry's children and not this vector.
        MenuEntry& e = out.emplace_back();
        e.text = ReadString(ar);
        e.url = ReadString(ar);
        e.target = ReadString(ar);
        e.icon = ReadString(ar);
        ar >> e.active;
        ReadEntries(ar, e.children, depth + 1);
    }
}

// The mirror of ReadEntries. The count is written for an empty list too, since the reader expects
// one after every entry.
void WriteEntries(CArchive& ar, const std::vector<MenuEntry>& entries) {
    ar.WriteCount(entries.size());
    for (const MenuEntry& e : entries) {
        ar << ToCString(e.text) << ToCString(e.url) << ToCString(e.target) << ToCString(e.icon);
        ar << e.active;
        WriteEntries(ar, e.children);
    }
}

} // namespace

// Builds the record front to back: version, fields in table order, then the breakpoint map when
// the version has one. Bytes that are too short, too long, of a strange version or nested too
// deeply end in std::runtime_error, and no partial record is returned.
MenuRecord DecodeRecord(const std::vector<uint8_t>& bytes) {
    // Checked ahead of the archive so that a tiny input is described as not being a menu record,
    // not as a record that ends early.
    if (bytes.size() < 4) {
        throw std::runtime_error("not a menu record (" + std::to_string(bytes.size()) +
                                 " bytes, too short for a version number)");
    }
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    MenuRecord record;
    const auto& fields = RecordFields();
    // Follows the loop so that the message for a short record can name the field at which the
    // bytes ran out. Within an entry it still says m_items.
    const char* reading = "the version";
    try {
        ar >> record.version;
        // Versions from 1 to 65535 are accepted. RecordOfBytes puts a readable version in place of
        // one outside this range before it calls here.
        if (record.version < 1 || record.version > 0xFFFF) {
            throw std::runtime_error("not a menu record (version " +
                                     std::to_string(record.version) + ")");
        }
        for (size_t i = 0; i < fields.size(); ++i) {
            const FieldInfo& field = fields[i];
            reading = field.name;
            // Fresh for each field, so a field's unused slot is set to zero or empty text and
            // nothing carries over from the field before.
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
                // Read as unsigned so that transparency, 0xFF000000, is kept as 4278190080. Read
                // as a signed int it would become -16777216 and no longer compare equal to the
                // colour's number.
                DWORD v;
                ar >> v;
                number = v;
                break;
            }
            case FieldKind::String:
                text = ReadString(ar);
                break;
            case FieldKind::Entries:
                // The tree goes straight into the record; the two slots at this position keep zero
                // and an empty text.
                ReadEntries(ar, record.entries, 0);
                break;
            }
            record.numbers_[i] = number;
            record.strings_[i] = std::move(text);
        }
        // Records below version 101 end with the last field, so looking for a map there would run
        // past their end.
        if (record.version >= 101) {
            reading = "m_mapBreakpoints";
            record.hasBreakpoints = true;
            // Pairs are appended as they come, with no lookup, so their order and any repeated key
            // survive and EncodeRecord can write them back the same.
            DWORD_PTR count = ar.ReadCount();
            for (DWORD_PTR i = 0; i < count; ++i) {
                std::u16string key = ReadString(ar);
                std::u16string value = ReadString(ar);
                record.breakpoints.emplace_back(std::move(key), std::move(value));
            }
        }
    } catch (CArchiveException* e) {
        // The archive throws its exception by pointer, and whoever catches it must delete it. The
        // std::runtime_error cases thrown inside the block are not caught here and reach the
        // caller with their own message.
        e->Delete();
        throw std::runtime_error("record ends after " + std::to_string(bytes.size()) +
                                 " bytes, while reading " + reading);
    }
    // The archive reads ahead into its buffer; what it has not handed out is left over.
    uint8_t probe;
    // At a proper end this read gets no byte. One byte or more means that the fields were not laid
    // out as this table expects, so the record is refused although each field could be read.
    if (ar.Read(&probe, 1) == 1) {
        throw std::runtime_error("not a menu record (bytes follow the end of the record)");
    }
    return record;
}

// Writes the layout that DecodeRecord reads, in the same table order. The version goes out as it
// stands, without the range check made on reading.
std::vector<uint8_t> EncodeRecord(const MenuRecord& record) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << record.version;
        const auto& fields = RecordFields();
        for (size_t i = 0; i < fields.size(); ++i) {
            switch (fields[i].kind) {
            case FieldKind::Int:
                // The record keeps numbers in 64 bits but the bytes hold 32, so a number must
                // already fit an int here. Colours go out as unsigned for the same reason that
                // they are read so.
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
        // From version 101 the count is written even for an empty map, because the reader asks for
        // one.
        if (record.hasBreakpoints || record.version >= 101) {
            ar.WriteCount(record.breakpoints.size());
            for (const auto& [key, value] : record.breakpoints) {
                ar << ToCString(key) << ToCString(value);
            }
        }
        // Closing hands the archive's buffered bytes to the file. It has to happen before the data
        // is taken below, or the end of the record could be absent.
        ar.Close();
    }
    return file.TakeData();
}

namespace {

// Lets a value's name be typed in several ways: "Bold-Italic" and "bold_italic" both become "bold
// italic". Blanks at the ends are kept, so a name with one in front does not match.
std::string Normalised(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c == '-' || c == '_'
                   ? ' '
                   : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// "a, b or c".
std::string ListOf(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        // The first item is tested before the last, so that a list of one item gets no "or" in
        // front of it.
        out += (i == 0 ? "" : i + 1 == items.size() ? " or " : ", ") + items[i];
    }
    return out;
}

// For the side of the toggle button this gives "left (0) or right (1)".
std::string NamesOf(const FieldInfo& field) {
    std::vector<std::string> names;
    for (const NamedValue& v : field.values) {
        names.push_back(std::string(v.name) + " (" + std::to_string(v.value) + ")");
    }
    return ListOf(names);
}

// Describes what SetSetting accepts, for its refusals and for the help text. Named values come
// first and hide the limits; a border width then reads "a whole number from 0", and the font size
// "a whole number from 1 to 72".
std::string RangeOf(const FieldInfo& field) {
    if (!field.values.empty()) {
        return NamesOf(field);
    }
    if (field.min == INT32_MIN && field.max == INT32_MAX) {
        return "a whole number";
    }
    if (field.max == INT32_MAX) {
        return "a whole number from " + std::to_string(field.min);
    }
    return "a whole number from " + std::to_string(field.min) + " to " + std::to_string(field.max);
}

// Collected from the table, so the message in SetSetting follows when a field's transparency
// changes there.
std::vector<std::string> TransparentFields() {
    std::vector<std::string> names;
    for (const FieldInfo& field : RecordFields()) {
        if (field.transparent) {
            names.push_back(field.name);
        }
    }
    return names;
}

// Takes a decimal number that fits 32 bits, sign included, and throws std::invalid_argument for
// anything else. The name is used only for the message, so a breakpoint can be reported under its
// full name.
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
    // strtoll sets errno on overflow but does not clear it on success, so a value left from an
    // earlier call would look like a failure.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(digits.c_str(), &end, 10);
    // Each test catches a different input: nothing but blanks, trailing characters as in "12px", a
    // number too large for 64 bits, and one such as 3000000000 that fits 64 bits but not 32.
    if (digits.empty() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) {
        throw std::invalid_argument("bad value for " + Shown(name, false) + ": " + Shown(value) +
                                    " (expected a whole number)");
    }
    return v;
}

// A number, or for an enumerated setting also the name of one of its values.
int64_t ParseIntOrName(const FieldInfo& field, const std::string& value) {
    // Names are tried before numbers. A number that is not among the field's values is still
    // returned, since the check against the list belongs to SetSetting.
    const std::string wanted = Normalised(value);
    for (const NamedValue& v : field.values) {
        if (wanted == Normalised(v.name)) {
            return v.value;
        }
    }
    try {
        return ParseInt(field.name, value);
    } catch (const std::invalid_argument&) {
        // Without named values the message from ParseInt already says what is expected. With them
        // it is replaced by one that lists the names and their numbers.
        if (field.values.empty()) {
            throw;
        }
        throw std::invalid_argument("bad value for " + Shown(field.name, false) + ": " +
                                    Shown(value) + " (expected " + NamesOf(field) + ")");
    }
}

// Accepts transparent for any colour field; whether the field may have it is decided in
// SetSetting.
int64_t ParseColor(const std::string& name, const std::string& value) {
    const std::optional<uint32_t> color = ColorFromText(value);
    if (!color) {
        throw std::invalid_argument("bad value for " + Shown(name, false) + ": " + Shown(value) +
                                    " (expected #RRGGBB or transparent)");
    }
    return *color;
}

} // namespace

namespace {

constexpr char kBreakpointsField[] = "m_mapBreakpoints";
// The breakpoint a loaded menu stands at: the object's own, until the host selects one of its.
constexpr char16_t kCurrentBreakpoint[] = u"-1";

// Changes the entry of that key or appends a new one at the end, and marks the record as having a
// map so that EncodeRecord writes it.
void SetBreakpoint(MenuRecord& record, const std::u16string& key, const std::u16string& size) {
    auto it = std::find_if(record.breakpoints.begin(), record.breakpoints.end(),
                           [&](const auto& entry) { return entry.first == key; });
    if (it != record.breakpoints.end()) {
        // A stored value may carry more fields after the size; they stay as they are.
        const size_t bar = it->second.find(u'|');
        // Everything from the first bar on is kept: "16|a|b" with the size 20 becomes "20|a|b".
        it->second = bar == std::u16string::npos ? size : size + it->second.substr(bar);
    } else {
        record.breakpoints.emplace_back(key, size);
    }
    record.hasBreakpoints = true;
}

// At least one character must follow the dot. "m_mapBreakpoints." alone is no breakpoint name, and
// SetField then refuses it as an unknown field.
bool IsBreakpointName(const std::string& name) {
    const std::string prefix = std::string(kBreakpointsField) + ".";
    return name.compare(0, prefix.size(), prefix) == 0 && name.size() > prefix.size();
}

} // namespace

// Parses the value by the field's kind and stores it, without checking limits or lists of values;
// SetSetting does that first. Bad text, an unknown name and the entries field throw
// std::invalid_argument before the record is changed.
void SetField(MenuRecord& record, const std::string& name, const std::string& value) {
    // m_mapBreakpoints.ID=SIZE sets the font size of one breakpoint; an empty SIZE removes it.
    if (IsBreakpointName(name)) {
        // The size of the array counts its terminating zero, which makes up for the dot: 16
        // letters and one more skip 17 characters, and "m_mapBreakpoints.-1" leaves "-1".
        const std::u16string key = Utf16OfUtf8(name.substr(sizeof kBreakpointsField));
        if (value.empty()) {
            // Removes every pair with this key, repeated ones included. A key that is not there is
            // no error.
            std::erase_if(record.breakpoints,
                          [&](const auto& entry) { return entry.first == key; });
        } else {
            // The number is parsed and printed again, so " 014 " is stored as "14".
            SetBreakpoint(record, key, Utf16OfUtf8(std::to_string(ParseInt(name, value))));
        }
        return;
    }
    const FieldInfo* field = FindField(name);
    if (field == nullptr) {
        throw std::invalid_argument("unknown field " + Shown(name, false) +
                                    " (see tessaline help settings)");
    }
    switch (field->kind) {
    case FieldKind::Int:
        record.SetNumber(name, ParseIntOrName(*field, value));
        // As the property sheet's OK does: the size is recorded for the current breakpoint,
        // whose entry would otherwise win over it when the page is generated.
        if (name == "m_nFontSize" && (record.hasBreakpoints || record.version >= 101)) {
            // Uses the number just stored and not the text given, so blanks or leading zeros do
            // not reach the map.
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

// The checked way to set a field. The tests come before the single store at the end, so a refused
// value leaves the record as it was.
void SetSetting(MenuRecord& record, const std::string& name, const std::string& value) {
    // A breakpoint holds a font size, so it is judged by that field's limits, 1 to 72.
    const FieldInfo* field = FindField(IsBreakpointName(name) ? "m_nFontSize" : name);
    if (field == nullptr || field->kind == FieldKind::Entries || value.empty()) {
        // An empty value for a text field also comes this way and clears the text, while an empty
        // number or colour fails to parse.
        SetField(record, name, value); // refuses it, or removes a breakpoint
        return;
    }
    const auto refuse = [&](const std::string& allowed) {
        throw std::invalid_argument("bad value for " + Shown(name, false) + ": " + Shown(value) +
                                    " (expected " + allowed + ")");
    };
    if (field->kind == FieldKind::Int) {
        // A breakpoint is parsed under its own name, so a bad number is reported for the name the
        // user typed and not for m_nFontSize.
        const int64_t number =
            IsBreakpointName(name) ? ParseInt(name, value) : ParseIntOrName(*field, value);
        const bool listed = std::any_of(field->values.begin(), field->values.end(),
                                        [&](const NamedValue& v) { return v.value == number; });
        // A field with named values is checked against its list and any other against its limits:
        // 3 for m_nMode is refused as unlisted, and 73 for m_nFontSize as too large.
        if (field->values.empty() ? number < field->min || number > field->max : !listed) {
            refuse(RangeOf(*field));
        }
    } else if (field->kind == FieldKind::Color && value == "transparent" && !field->transparent) {
        // Comparing the text is enough, because ColorFromText accepts transparency in this one
        // spelling and the #RRGGBB form leaves the top byte zero. A malformed colour passes this
        // point and is refused by SetField.
        refuse("#RRGGBB; only " + ListOf(TransparentFields()) + " may be transparent");
    }
    SetField(record, name, value);
}

// Red is the lowest byte, so 0x000000FF gives "#FF0000". An empty result means that the colour has
// no text form, and callers must be ready for it.
std::string ColorText(uint32_t c) {
    if (c == kTransparent) {
        return "transparent";
    }
    if ((c >> 24) != 0) {
        return {};
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buf;
}

// The inverse of ColorText: exactly "transparent" or # with six hex digits of either case, and no
// value for anything else. For example "#123456" is read as 0x123456 and returned as 0x00563412.
std::optional<uint32_t> ColorFromText(std::string_view text) {
    if (text == "transparent") {
        return kTransparent;
    }
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    uint32_t rgb = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data() + 1, end, rgb, 16);
    // from_chars stops at the first character that is no hex digit, so "#12 456" parses in part;
    // comparing with the end refuses it.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    // #RRGGBB is stored as 0x00BBGGRR.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// Builds the help from the field table and the given record, so a new row in the table appears
// here without further work. A default is whatever that record holds.
std::string SettingsHelp(const MenuRecord& defaults) {
    std::string out =
        "The settings of a menu, as tessaline set FILE FIELD=VALUE takes them and tessaline dump\n"
        "shows them (enumerated values by name or number; colours as #RRGGBB):\n";
    const auto line = [&](const std::string& name, const std::string& meaning,
                          const std::string& values, const std::string& fallback) {
        out += "\n" + name + "\n    " + meaning + "\n    values: " + values +
               "\n    default: " + fallback + "\n";
    };
    for (const FieldInfo& field : RecordFields()) {
        switch (field.kind) {
        case FieldKind::Int: {
            const int64_t number = defaults.Number(field.name);
            std::string shown = std::to_string(number);
            // A default that has a name is shown with it, as in "default (0)" for a mode of 0; one
            // that is not in the list stays a plain number.
            for (const NamedValue& v : field.values) {
                if (v.value == number) {
                    shown = std::string(v.name) + " (" + shown + ")";
                }
            }
            line(field.name, field.meaning, RangeOf(field), shown);
            break;
        }
        case FieldKind::Color:
            line(field.name, field.meaning,
                 field.transparent ? "#RRGGBB or transparent" : "#RRGGBB",
                 ColorText(static_cast<uint32_t>(defaults.Number(field.name))));
            break;
        case FieldKind::String:
            line(field.name, field.meaning, "any text",
                 "\"" + Utf8FromWide(defaults.Text(field.name)) + "\"");
            break;
        case FieldKind::Entries:
            // Only the number of top-level entries is given, and no line of values, since SetField
            // refuses this field.
            out += "\n" + std::string(field.name) + "\n    " + field.meaning +
                   "\n    default: " + std::to_string(defaults.entries.size()) + " entries\n";
            break;
        }
    }
    std::string breakpoints;
    for (const auto& [key, value] : defaults.breakpoints) {
        breakpoints +=
            (breakpoints.empty() ? "" : ", ") + Utf8FromWide(key) + " = " + Utf8FromWide(value);
    }
    // Breakpoints are not in the field table, so they are described by hand here, with the range
    // taken from the font size. That lookup is not checked for null, so m_nFontSize must stay in
    // the table.
    out += "\nm_mapBreakpoints.ID\n"
           "    font size in points at the host's breakpoint ID (-1 is the menu's own); "
           "m_mapBreakpoints.ID= removes the entry\n"
           "    values: " +
           RangeOf(*FindField("m_nFontSize")) + "\n    default: " + breakpoints + "\n";
    return out;
}

} // namespace host
