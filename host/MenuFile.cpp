/*
 * Moves menu records between files and menu objects, with byte vectors in between. OpenMenu reads
 * a file whole and passes the bytes to LoadObject, which decodes them once as a check and then
 * lets a new object load itself through an archive; StoreObject runs the same Serialize in the
 * storing direction. WriteFileAtomically deals with bytes alone and knows nothing of objects.
 * Failed opens, reads and writes surface as std::runtime_error, whose text leaves out the path.
 */
#include "host/MenuFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

#include "host/MenuRecord.h"

namespace host {

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error(std::string("cannot open: ") + std::strerror(errno));
    }
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Saved first, because close may overwrite errno.
            int err = errno;
            ::close(fd);
            throw std::runtime_error(std::string("cannot read: ") + std::strerror(err));
        }
        if (n == 0) {
            break;
        }
        bytes.insert(bytes.end(), buf, buf + n);
    }
    ::close(fd);
    return bytes;
}

void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary file sits beside the target, so that rename stays within one folder and can
    // replace the old file in one step; the process id keeps two processes from sharing a name.
    std::string temp = path + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        throw std::runtime_error(std::string("cannot write: ") + std::strerror(errno));
    }
    size_t done = 0;
    // write may take fewer bytes than asked: if 4096 of 10000 went out, the next round starts at
    // offset 4096 with 5904 left.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            throw std::runtime_error(std::string("cannot write: ") + std::strerror(err));
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw std::runtime_error(std::string("cannot write: ") + std::strerror(err));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw std::runtime_error(std::string("cannot replace the file: ") + std::strerror(err));
    }
}

void LoadObject(ExtensionObject& object, const std::vector<uint8_t>& bytes) {
    // The host's own reading names what is wrong (where the record ends, what follows it);
    // the object's load is the authority on whether the record is good.
    DecodeRecord(bytes);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        object.Serialize(ar);
    } catch (CException* e) {
        // The text is taken before Delete, which ends the exception object's life.
        std::string message = Utf8FromCString(e->GetMessage());
        e->Delete();
        throw std::runtime_error("the menu object refused the record: " + message);
    }
}

std::vector<uint8_t> StoreObject(ExtensionObject& object) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        // Closing flushes what the archive still buffers, so it must come before TakeData.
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
