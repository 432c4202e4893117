// The host's own reading of a menu object's record, for showing and editing settings by name.
// The module remains the authority: every edited record is loaded back through the object.
#pragma once

#include <cstdint>
#include <string>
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

struct FieldInfo {
    const char* name;
    FieldKind kind;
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

// Sets one field from its text form; throws std::invalid_argument with what is wrong (an unknown
// name included).
void SetField(MenuRecord& record, const std::string& name, const std::string& value);

} // namespace host
