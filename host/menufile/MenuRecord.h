// The host's own reading of a menu object's record, for showing and editing settings by name.
// The module remains the authority: every edited record is loaded back through the object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Texts are kept as the record holds them (UTF-16 code units, lone surrogates included), so that
// an edit of one field writes every other field back exactly as it was.
struct MenuEntry {
    std::u16string text, url, target, icon;
    int32_t active = 0;
    std::vector<MenuEntry> children;
};

enum class FieldKind { Int, Color, String, Entries };

// One value of an enumerated setting, by the name the editor shows for it.
struct NamedValue {
    const char* name;
    int32_t value;
};

struct FieldInfo {
    const char* name;
    FieldKind kind;
    const char* meaning = "";
    // An enumerated setting takes only these (the items of its list in the editor).
    std::vector<NamedValue> values = {};
    // A whole number outside these the page cannot show.
    int64_t min = INT32_MIN, max = INT32_MAX;
    // A colour whose picker offers "transparent".
    bool transparent = false;
};

// The settings in the order the record holds them (after the version).
const std::vector<FieldInfo>& RecordFields();
// The field of that name, or null.
const FieldInfo* FindField(const std::string& name);

// Settings are reached by field name only: a name the record does not hold throws
// std::out_of_range naming it, so a misspelt name cannot read or write another field.
class MenuRecord {
public:
    MenuRecord();

    int32_t version = 0;
    std::vector<MenuEntry> entries;
    std::vector<std::pair<std::u16string, std::u16string>> breakpoints;
    bool hasBreakpoints = false;

    // A whole-number or colour field.
    int64_t Number(const std::string& name) const;
    void SetNumber(const std::string& name, int64_t value);
    // A text field, as the record holds it.
    const std::u16string& Text(const std::string& name) const;
    void SetText(const std::string& name, std::u16string value);

private:
    friend MenuRecord DecodeRecord(const std::vector<uint8_t>& bytes);
    friend std::vector<uint8_t> EncodeRecord(const MenuRecord& record);

    // One value per field of RecordFields(), by position; entries are kept apart.
    std::vector<int64_t> numbers_;
    std::vector<std::u16string> strings_;
};

// Decodes exactly one record; throws std::runtime_error with what is wrong.
MenuRecord DecodeRecord(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> EncodeRecord(const MenuRecord& record);

// Sets one field from its text form, as a file may hold it: any whole number, any colour; an
// enumerated setting also by the name of its value. Throws std::invalid_argument with what is
// wrong (an unknown name included).
void SetField(MenuRecord& record, const std::string& name, const std::string& value);

// SetField for what `tessaline set` takes: only values that the editor and the page can show
// (an enumerated setting one of its values, a number in its range, "transparent" only where the
// editor offers it); a refused value throws std::invalid_argument naming the allowed ones.
void SetSetting(MenuRecord& record, const std::string& name, const std::string& value);

// Every setting with its meaning, its values or range and its value in DEFAULTS (the record of a
// new menu), for `tessaline help settings`.
std::string SettingsHelp(const MenuRecord& defaults);
// A colour as the command line writes it: "transparent", or "#RRGGBB" for a colour whose top
// byte is 0; empty for any other top byte, which only its number shows.
std::string ColorText(uint32_t c);
// The colour "#RRGGBB" (hex digits in either case) or "transparent" names, or nothing.
std::optional<uint32_t> ColorFromText(std::string_view text);

} // namespace host
