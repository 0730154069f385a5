/*
 * Locks a folder in two layers, an in-process set of canonical paths and then a non-blocking flock
 * on a file inside it, and undoes both when the object is destroyed.
 */
#include "engine/preferences/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

namespace zel {
namespace {

// Where flock() is carried by per-process record locks (network file systems), it never refuses the process that
// already holds it; the set does.
struct HeldFolders {
    std::mutex mutex;
    std::set<std::string> folders;
};

HeldFolders& held() {
    static HeldFolders h;
    return h;
}

}  // namespace

std::unique_ptr<FolderLock> FolderLock::acquire(const std::filesystem::path& folder, Result& result,
                                                std::string& reason) {
    std::error_code error;
    // Different spellings of a path, or links to it, become one key; a folder that does not exist
    // fails here.
    auto canonical = std::filesystem::canonical(folder, error);
    if (error) {
        result = Result::Failed;
        reason = error.message();
        return nullptr;
    }
    std::string key = canonical.string();
    // Held to the end, so two threads cannot both find the key absent before one inserts it.
    std::lock_guard guard(held().mutex);
    if (held().folders.count(key)) {
        result = Result::Taken;
        reason = "it is already open in this process";
        return nullptr;
    }
    auto lockPath = canonical / "preferences.lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        result = Result::Failed;
        reason = std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close() may change errno.
        int code = errno;
        ::close(fd);
        result = code == EWOULDBLOCK ? Result::Taken : Result::Failed;
        reason = code == EWOULDBLOCK ? "another process holds it" : std::strerror(code);
        return nullptr;
    }
    held().folders.insert(key);
    result = Result::Held;
    reason.clear();
    return std::unique_ptr<FolderLock>(new FolderLock(std::move(key), fd));
}

FolderLock::~FolderLock() {
    // Both layers go under the mutex, so a thread in acquire() never finds the key gone while the
    // descriptor still holds the flock.
    std::lock_guard guard(held().mutex);
    held().folders.erase(key_);
    ::close(fd_);  // Closing the last descriptor releases the flock.
}

}  // namespace zel
