#pragma once
// Keeps a second copy of the game off a data folder while one has it open.

#include <filesystem>
#include <memory>
#include <string>

namespace zel {

class FolderLock {
public:
    enum class Result {
        Held,    ///< The folder is ours until the lock is destroyed.
        Taken,   ///< Another process, or another store in this one, holds it.
        Failed,  ///< The lock file could not be made: the folder cannot be written.
    };

    /// Locks `folder`, which must exist. Returns null unless the result is Held; `reason` then says why.
    static std::unique_ptr<FolderLock> acquire(const std::filesystem::path& folder, Result& result,
                                               std::string& reason);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    FolderLock(std::string key, int fd) : key_(std::move(key)), fd_(fd) {}

    std::string key_;  ///< The folder's canonical path, as kept in the process-wide set.
    int fd_;
};

}  // namespace zel
