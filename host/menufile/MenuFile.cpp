#include "host/menufile/MenuFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <span>
#include <stdexcept>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "host/menufile/MenuRecord.h"

namespace host {

namespace {

std::runtime_error SystemError(const std::string& what, int err) {
    return std::runtime_error(what + ": " + std::strerror(err));
}

// Closes the descriptor when the scope ends, whatever way it ends.
struct FileDescriptor {
    int fd = -1;
    explicit FileDescriptor(int f) : fd(f) {}
    ~FileDescriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
};

// Opens PATH for reading without waiting: a pipe or device must be refused, not hang.
int OpenForReading(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        throw SystemError("cannot open", errno);
    }
    return fd;
}

void CheckReadable(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) {
        throw std::runtime_error("is a folder, not a menu file");
    }
    if (!S_ISREG(st.st_mode)) {
        throw std::runtime_error("not a regular file");
    }
    if (static_cast<uint64_t>(st.st_size) > kLargestReadFile) {
        throw std::runtime_error("too large (" + std::to_string(st.st_size) +
                                 " bytes; a menu file has at most " +
                                 std::to_string(kLargestReadFile) + ")");
    }
}

std::vector<uint8_t> ReadAll(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        throw SystemError("cannot read", errno);
    }
    CheckReadable(st);
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw SystemError("cannot read", errno);
        }
        if (n == 0) {
            break;
        }
        // The file may grow while it is read.
        if (bytes.size() + static_cast<size_t>(n) > kLargestReadFile) {
            throw std::runtime_error("too large (more than " + std::to_string(kLargestReadFile) +
                                     " bytes)");
        }
        bytes.insert(bytes.end(), buf, buf + n);
    }
    return bytes;
}

// The file a path names once symbolic links in its last part are followed (the target of a
// dangling link included), so that a replacement lands where the link points.
std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        char target[4096];
        ssize_t n = ::readlink(current.c_str(), target, sizeof target);
        if (n < 0) {
            return current; // not a link (or not there yet)
        }
        if (static_cast<size_t>(n) == sizeof target) {
            throw std::runtime_error("cannot follow the link: its target is too long");
        }
        std::string next(target, static_cast<size_t>(n));
        if (next.front() != '/') {
            size_t slash = current.rfind('/');
            next =
                (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + next;
        }
        current = next;
    }
    throw std::runtime_error("cannot follow the link: " + std::string(std::strerror(ELOOP)));
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

uint64_t RandomBits() {
    uint64_t value = 0;
    if (::getrandom(&value, sizeof value, 0) != sizeof value) {
        value = static_cast<uint64_t>(::getpid()) << 32 ^ static_cast<uint64_t>(::time(nullptr)) ^
                static_cast<uint64_t>(::clock());
    }
    return value;
}

// The last four hex digits of a temporary's name are a check over the rest of it, so that a file
// a person named in the same form is not taken for one of ours by chance.
unsigned NameCheck(const std::string& base, long pid, uint64_t random) {
    uint64_t hash = 0xcbf29ce484222325ULL ^ 0x54657373616c696eULL; // FNV-1a, keyed for us
    auto mix = [&](const std::string& part) {
        for (unsigned char c : part) {
            hash = (hash ^ c) * 0x100000001b3ULL;
        }
        hash = (hash ^ 0xFF) * 0x100000001b3ULL;
    };
    mix(base);
    mix(std::to_string(pid));
    mix(std::to_string(random));
    return static_cast<unsigned>((hash ^ hash >> 32) & 0xFFFF);
}

constexpr uint64_t kRandomMask = (uint64_t{1} << 48) - 1;

void WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw SystemError("cannot write", errno);
        }
        done += static_cast<size_t>(n);
    }
}

std::string BaseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A program killed between naming its temporary file and renaming it leaves the temporary
// behind. The next writer removes those of writers that are gone, and nothing else: only names
// of the exact form our writer gives (its check included), regular files of our own user, and
// never one that a live writer is still finishing.
void RemoveTemporariesOfGoneWriters(const std::string& folder, const std::string& target) {
    const std::string base = BaseNameOf(target);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        long pid = 0;
        if (!IsTemporaryName(base, entry->d_name, &pid)) {
            continue;
        }
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
            continue;
        }
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            (void)::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

// Writes BYTES to a new file beside TARGET and renames it over TARGET. The file is made
// anonymously where the file system allows and named only just before the rename (a writer
// killed in between leaves it to the next writer to remove); elsewhere under a random name
// created exclusively, which no planted file or link can stand in for.
void ReplaceFile(const std::string& target, std::span<const uint8_t> bytes) {
    const std::string folder = FolderOf(target);
    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    // A device or pipe at that name is not a file to replace (a link is: it is replaced itself).
    if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) {
        throw std::runtime_error(S_ISDIR(old.st_mode) ? "is a folder, not a file"
                                                      : "not a regular file; it is left as it is");
    }
    const bool replacing = exists && S_ISREG(old.st_mode);
    RemoveTemporariesOfGoneWriters(folder, target);
    const std::string temp = folder + "/" + TemporaryName(BaseNameOf(target), ::getpid());
    bool named = false;
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            throw SystemError("cannot write", errno);
        }
        named = true;
    }
    FileDescriptor file(fd);
    try {
        WriteAll(fd, bytes);
        if (replacing) {
            // An owner other than ours can only be kept by a privileged caller; the mode always.
            (void)::fchown(fd, old.st_uid, old.st_gid);
            if (::fchmod(fd, old.st_mode & 07777) != 0) {
                throw SystemError("cannot keep the file's permissions", errno);
            }
        }
        if (::fsync(fd) != 0) {
            throw SystemError("cannot write", errno);
        }
        if (!named) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
                throw SystemError("cannot write", errno);
            }
            named = true;
        }
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            throw SystemError("cannot replace the file", errno);
        }
    } catch (...) {
        if (named) {
            ::unlink(temp.c_str());
        }
        throw;
    }
}

struct NothingThere {};

// Opens TARGET and takes its lock, the one every writer of menu files takes. The lock belongs to
// the file it was taken on; once a concurrent edit has replaced that file, it is taken again on
// the new one. Throws NothingThere when no file is there.
int OpenLocked(const std::string& target) {
    for (;;) {
        int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0 && errno == ENOENT) {
            throw NothingThere{};
        }
        if (fd < 0) {
            throw SystemError("cannot open", errno);
        }
        FileDescriptor file(fd);
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                throw SystemError("cannot lock", errno);
            }
        }
        struct stat locked {
        }, current{};
        if (::fstat(fd, &locked) != 0) {
            throw SystemError("cannot read", errno);
        }
        if (::stat(target.c_str(), &current) != 0 || current.st_ino != locked.st_ino ||
            current.st_dev != locked.st_dev) {
            continue;
        }
        file.fd = -1;
        return fd;
    }
}

} // namespace

std::string TemporaryName(const std::string& base, long pid) {
    const uint64_t random = RandomBits() & kRandomMask;
    char digits[17];
    std::snprintf(digits, sizeof digits, "%012llx%04x", static_cast<unsigned long long>(random),
                  NameCheck(base, pid, random));
    return base + ".tmp-" + std::to_string(pid) + "-" + digits;
}

bool IsTemporaryName(const std::string& base, const std::string& name, long* pid) {
    const std::string prefix = base + ".tmp-";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    // "PID-" with PID in decimal, no sign or leading zero, then 16 lowercase hex digits: all.
    const std::string rest = name.substr(prefix.size());
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash > 10 || rest[0] == '0' ||
        rest.size() != dash + 17) {
        return false;
    }
    long number = 0;
    for (size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9') {
            return false;
        }
        number = number * 10 + (rest[i] - '0');
    }
    uint64_t random = 0;
    unsigned check = 0;
    for (size_t i = dash + 1; i < rest.size(); ++i) {
        const char c = rest[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) {
            return false;
        }
        if (i < dash + 13) {
            random = random << 4 | static_cast<uint64_t>(digit);
        } else {
            check = check << 4 | static_cast<unsigned>(digit);
        }
    }
    if (check != NameCheck(base, number, random)) {
        return false;
    }
    if (pid != nullptr) {
        *pid = number;
    }
    return true;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    FileDescriptor file(OpenForReading(path));
    return ReadAll(file.fd);
}

void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    ReplaceFile(FollowLinks(path), bytes);
}

void ReplaceFileAt(const std::string& path, const std::vector<uint8_t>& bytes) {
    ReplaceFile(path, bytes);
}

void ReplaceFileAt(const std::string& path, std::string_view text) {
    ReplaceFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void UpdateFileLocked(
    const std::string& path,
    const std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)>& edit) {
    const std::string target = FollowLinks(path);
    int fd = -1;
    try {
        fd = OpenLocked(target);
    } catch (const NothingThere&) {
        throw SystemError("cannot open", ENOENT);
    }
    FileDescriptor file(fd);
    ReplaceFile(target, edit(ReadAll(file.fd)));
}

FileVersion ReadFileVersion(const std::string& path) {
    FileVersion version;
    version.resolved = FollowLinks(path);
    version.bytes = ReadFileBytes(version.resolved);
    version.exists = true;
    return version;
}

ReplaceOutcome ReplaceFileIfUnchanged(const std::string& path, const FileVersion& expected,
                                      const std::vector<uint8_t>& bytes) {
    ReplaceOutcome outcome;
    FileVersion& found = outcome.found;
    found.resolved = FollowLinks(path);
    std::unique_ptr<FileDescriptor> lock;
    try {
        lock = std::make_unique<FileDescriptor>(OpenLocked(found.resolved));
    } catch (const NothingThere&) {
        // A file removed meanwhile has no lock to take; it is written anew only when expected so.
    }
    if (lock) {
        found.exists = true;
        found.bytes = ReadAll(lock->fd);
    }
    if (found == expected) {
        ReplaceFile(found.resolved, bytes);
        outcome.replaced = true;
        found.exists = true;
        found.bytes = bytes;
    }
    return outcome;
}

void LoadObject(ExtensionObject& object, const std::vector<uint8_t>& bytes) {
    // The object's load is the authority on whether the record is good; the host's own reading
    // of the layout only words a refusal (where the record ends, what it is not).
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    std::string refusal;
    bool refused = false;
    try {
        object.Serialize(ar);
    } catch (CException* e) {
        refusal = Utf8FromCString(e->GetMessage());
        e->Delete();
        refused = true;
    }
    if (refused) {
        DecodeRecord(bytes);
        throw std::runtime_error("the menu object refused the record: " + refusal);
    }
    // A menu file holds exactly one record. The archive reads ahead into its buffer; what the
    // object has not taken is left over.
    uint8_t probe;
    if (ar.Read(&probe, 1) == 1) {
        throw std::runtime_error("not a menu record (bytes follow the end of the record)");
    }
}

void LoadObjectBeside(ExtensionObject& object, const std::vector<uint8_t>& bytes,
                      const std::function<void()>& alongside) {
    std::exception_ptr failure;
    auto run = [&] {
        try {
            alongside();
        } catch (...) {
            failure = std::current_exception();
        }
    };
    std::thread worker;
    try {
        worker = std::thread(run);
    } catch (const std::system_error&) {
        run(); // no thread to spare: one after the other
    }
    try {
        LoadObject(object, bytes);
    } catch (...) {
        if (worker.joinable()) {
            worker.join();
        }
        throw;
    }
    if (worker.joinable()) {
        worker.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

std::vector<uint8_t> StoreObject(ExtensionObject& object) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    return file.TakeData();
}

ObjectPtr OpenMenu(const ExtensionModule& module, const std::string& path) {
    ObjectPtr object = module.Create();
    LoadObject(*object, ReadFileBytes(path));
    return object;
}

} // namespace host
