// load: a menu file from the JSON that `dump` prints, so that menus can be kept, generated and
// edited as text.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

#include "host/app/Commands.h"
#include "host/menufile/MenuFile.h"
#include "host/menufile/MenuJson.h"
#include "host/menufile/MenuRecord.h"
#include "host/module/ExtensionModule.h"

namespace host {
namespace {

// Far above the JSON of the largest menu file that can be read back.
constexpr size_t kLargestJson = size_t{256} << 20;

// The whole text of the file or pipe at PATH ("-": the standard input).
std::string ReadJsonText(const std::string& path) {
    const bool standardInput = path == "-";
    const int fd = standardInput ? 0 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        throw std::runtime_error(std::string("cannot open: ") + std::strerror(errno));
    }
    struct Closer {
        int fd;
        bool own;
        ~Closer() {
            if (own) {
                ::close(fd);
            }
        }
    } closer{fd, !standardInput};
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        throw std::runtime_error("is a folder, not a JSON file");
    }
    std::string text;
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
        text.reserve(std::min(static_cast<size_t>(st.st_size), kLargestJson) + 1);
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw std::runtime_error(std::string("cannot read: ") + std::strerror(errno));
        }
        if (n == 0) {
            return text;
        }
        if (text.size() + static_cast<size_t>(n) > kLargestJson) {
            throw std::runtime_error("too large (more than " + std::to_string(kLargestJson) +
                                     " bytes)");
        }
        text.append(buf, static_cast<size_t>(n));
    }
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 || errno != ENOENT;
}

int RunLoad(CommandContext& ctx) {
    if (ctx.args.size() != 2) {
        throw CommandError("usage: tessaline load FILE JSON");
    }
    const std::string& path = ctx.args[0];
    const std::string& source = ctx.args[1];
    const std::string sourceName = source == "-" ? "standard input" : source;

    std::string json;
    try {
        json = ReadJsonText(source);
    } catch (const std::runtime_error& e) {
        throw FileError(sourceName, e.what());
    }
    // Fields the text leaves out keep the values of a new menu, as this module makes it.
    ObjectPtr fresh = ctx.module.Create();
    MenuRecord record;
    try {
        record = RecordFromJson(json, DecodeRecord(StoreObject(*fresh)));
    } catch (const JsonError& e) {
        throw FileError(sourceName,
                        std::string(e.what()) + "; " + OneLine(path) + " is left as it was");
    }
    std::vector<uint8_t> bytes = EncodeRecord(record);
    if (bytes.size() > kLargestReadFile) {
        throw FileError(path, "the menu would take " + std::to_string(bytes.size()) +
                                  " bytes, more than a menu file may hold (" +
                                  std::to_string(kLargestReadFile) + "); it is left as it was");
    }
    // The module is the authority on the record, as it is for every file it is handed.
    ObjectPtr object = ctx.module.Create();
    try {
        LoadObject(*object, bytes);
    } catch (const std::runtime_error& e) {
        throw FileError(path, std::string(e.what()) + "; it is left as it was");
    }

    // The file holds exactly the record the text describes (its version and the order of its
    // breakpoints included), so that `dump` and `load` give back the same bytes.
    try {
        if (!Exists(path)) {
            WriteFileAtomically(path, bytes);
        } else {
            // Under the lock that set and link take, so that no edit running at the same time is
            // lost after this one. Only a menu file (or an empty one) is replaced: FILE and JSON
            // given the other way round must not cost the JSON.
            UpdateFileLocked(path, [&](const std::vector<uint8_t>& old) {
                if (!old.empty()) {
                    ObjectPtr current = ctx.module.Create();
                    try {
                        LoadObject(*current, old);
                    } catch (const std::runtime_error& e) {
                        throw FileError(path,
                                        std::string(e.what()) + "; load replaces only a menu file");
                    }
                }
                return bytes;
            });
        }
    } catch (const CommandError&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw FileError(path, e.what());
    }
    std::cout << path << ": menu loaded from " << sourceName << ", " << object->GetURLCount()
              << " entries, " << bytes.size() << " bytes\n";
    return 0;
}

const CommandRegistration kLoad({"load", "FILE JSON",
                                 "replace the menu in FILE with the one JSON describes, as dump "
                                 "prints it (- for standard input)",
                                 RunLoad});

} // namespace
} // namespace host
