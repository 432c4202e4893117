// Menu files: exactly one object record. Reading goes through the object's Serialize; writing
// goes to a temporary file that replaces the old one only when complete.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/ExtensionModule.h"

namespace host {

std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// Loads a record into the object; throws std::runtime_error saying what is wrong.
void LoadObject(ExtensionObject& object, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> StoreObject(ExtensionObject& object);

// A module's object loaded from a menu file.
ObjectPtr OpenMenu(const ExtensionModule& module, const std::string& path);

} // namespace host
