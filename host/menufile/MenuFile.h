// Menu files: exactly one object record. Reading goes through the object's Serialize; writing
// goes to a temporary file that replaces the old one only when complete.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/module/ExtensionModule.h"

namespace host {

// Files larger than this are refused before anything is read: a menu record is a few kilobytes.
constexpr uint64_t kLargestReadFile = 16 << 20;

// The bytes of a regular file of at most kLargestReadFile bytes; anything else (a folder, a
// device, a pipe, a larger file) is refused at once, with std::runtime_error saying why.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

// Replaces the file at PATH (through a symbolic link, its target) with BYTES, all or nothing: the
// bytes go to an anonymous or exclusively created temporary file beside it, which is renamed over
// it when complete. A replaced file keeps its permissions (and its owner, where allowed).
void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// Replaces whatever stands at PATH (a link included, which is replaced, not followed) with a
// regular file holding BYTES, all or nothing, as WriteFileAtomically does.
void ReplaceFileAt(const std::string& path, const std::vector<uint8_t>& bytes);
// The same for text, written as its bytes.
void ReplaceFileAt(const std::string& path, std::string_view text);

// Reads, edits and replaces the file at PATH while holding a lock on it, so that edits by
// concurrent programs follow one another and none is lost. EDIT returns the new bytes.
void UpdateFileLocked(const std::string& path,
                      const std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)>& edit);

// What a file held when a program read it: the file its path led to (symbolic links followed),
// whether one was there, and its bytes. Two versions are equal when all three are.
struct FileVersion {
    std::string resolved;
    bool exists = false;
    std::vector<uint8_t> bytes;
    bool operator==(const FileVersion&) const = default;
};

// The file at PATH as it is now; throws std::runtime_error as ReadFileBytes does.
FileVersion ReadFileVersion(const std::string& path);

struct ReplaceOutcome {
    bool replaced = false;
    FileVersion found; // what PATH held under the lock; after a replacement, what it holds now
};

// Under the lock UpdateFileLocked takes, replaces the file at PATH with BYTES, as
// WriteFileAtomically does, only when it still is EXPECTED: a program that read a file earlier
// cannot silently overwrite what others wrote since. Throws std::runtime_error when the write
// fails.
ReplaceOutcome ReplaceFileIfUnchanged(const std::string& path, const FileVersion& expected,
                                      const std::vector<uint8_t>& bytes);

// The name a writer's temporary file beside a file named BASE takes: "BASE.tmp-PID-" and 16
// lowercase hex digits, random but for the last four, which check the rest. Writers remove
// leftovers of gone writers by this form alone, never any other file.
std::string TemporaryName(const std::string& base, long pid);
// Whether NAME is of that form for BASE; its writer's PID when it is.
bool IsTemporaryName(const std::string& base, const std::string& name, long* pid = nullptr);

// Loads a record into the object through its Serialize, which decides whether the record is good;
// bytes it leaves unread are refused too. Throws std::runtime_error saying what is wrong, in the
// words of the host's own reading of the layout where that can tell.
void LoadObject(ExtensionObject& object, const std::vector<uint8_t>& bytes);
// LoadObject with ALONGSIDE run at the same time on a second thread (after it, where no thread can
// be had): work of the host's on the same bytes that needs nothing of the object. The object's
// refusal comes first; otherwise what ALONGSIDE threw is thrown once both are done.
void LoadObjectBeside(ExtensionObject& object, const std::vector<uint8_t>& bytes,
                      const std::function<void()>& alongside);
std::vector<uint8_t> StoreObject(ExtensionObject& object);

// A module's object loaded from a menu file.
ObjectPtr OpenMenu(const ExtensionModule& module, const std::string& path);

} // namespace host
