// A menu record as JSON: what `dump` prints and `load` reads back. Settings by field name in the
// record's order, entries nested, the breakpoint map last. The form keeps every record value:
// a colour with a top byte other than transparency's is a plain number, and a text that is not
// well-formed Unicode (a lone surrogate) is an array of its pieces, strings and code units.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/menufile/MenuRecord.h"

namespace host {

// What is wrong with a JSON text, and where: a path such as m_items[3].m_children[0].m_strURL, or
// "line 4, column 7" when the text is not well-formed JSON.
struct JsonError : std::runtime_error {
    JsonError(std::string place, const std::string& what)
        : std::runtime_error(place + ": " + what), place(std::move(place)) {}
    std::string place;
};

std::string RecordToJson(const MenuRecord& record);

// Reads the JSON form of a record. A field the text does not give keeps its value in DEFAULTS
// (an entry's, an entry's default); a missing breakpoint map is the one a new menu has, the font
// size under the object's own breakpoint. Throws JsonError.
MenuRecord RecordFromJson(std::string_view json, const MenuRecord& defaults);

// The record exactly as the bytes hold it, whatever its version (DecodeRecord reads versions of
// menu records only). Throws std::runtime_error as DecodeRecord does.
MenuRecord RecordOfBytes(const std::vector<uint8_t>& bytes);

} // namespace host
