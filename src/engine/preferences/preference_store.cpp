#include "engine/core/log.hpp"
#include "engine/preferences/folder_lock.hpp"
#include "engine/preferences/preference_file.hpp"
#include "engine/preferences/preferences.hpp"

#include <ctime>

namespace zel {
namespace {

namespace fs = std::filesystem;

bool taken(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

/// A name beside `file` that nothing has yet: `preferences.db.damaged-<UTC time>`, with a counter if needed.
fs::path asideName(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string base = file.string() + ".damaged-" + stamp;
    fs::path name = base;
    for (int n = 2; taken(name) || taken(name.string() + "-wal") || taken(name.string() + "-shm"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

/// Renames the store and its companion files aside; never deletes or overwrites anything. The journal goes first:
/// left beside a fresh store, it could be replayed into it.
bool setAside(const fs::path& file, fs::path& aside, std::string& reason) {
    aside = asideName(file);
    for (const char* suffix : {"-wal", "-shm", ""}) {
        fs::path from = file.string() + suffix;
        if (*suffix && !taken(from)) continue;
        std::error_code error;
        fs::rename(from, aside.string() + suffix, error);
        if (error) {
            reason = "could not rename " + from.string() + ": " + error.message();
            return false;
        }
    }
    return true;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() { Preferences::forget(this); }

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore);
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& dataFolder, Status& status,
                                                       std::string& message) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore);
    auto inMemoryOnly = [&](const std::string& why) {
        status = Status::Unwritable;
        message = fmt::format("The data folder {} cannot be written ({}); progress will not be kept after quitting",
                              dataFolder.string(), why);
        logWarning("{}", message);
        store->unwritableReason_ = message;
        store->file_.reset();
        return std::move(store);
    };
    auto locked = [&](const std::string& why) {
        status = Status::Locked;
        message = fmt::format("Another copy of the game is already using the data folder {} ({}); close it first",
                              dataFolder.string(), why);
        return nullptr;
    };

    std::error_code error;
    fs::create_directories(dataFolder, error);
    if (!error && !fs::is_directory(dataFolder, error)) error = std::make_error_code(std::errc::not_a_directory);
    if (error) return inMemoryOnly(error.message());

    std::string reason;
    FolderLock::Result lock;
    store->lock_ = FolderLock::acquire(dataFolder, lock, reason);
    if (lock == FolderLock::Result::Taken) return locked(reason);
    if (lock == FolderLock::Result::Failed) return inMemoryOnly(reason);

    fs::path file = dataFolder / "preferences.db";
    PreferenceFile::Result opened;
    store->file_ = PreferenceFile::open(file, store->values_, opened, reason);
    if (opened == PreferenceFile::Result::Damaged) {
        fs::path aside;
        if (!setAside(file, aside, reason)) return inMemoryOnly("the unreadable preferences " + reason);
        message = fmt::format(
            "The preferences in {} could not be read ({}); they were kept as {} and a fresh store "
            "was started",
            file.string(), reason, aside.string());
        logWarning("{}", message);
        store->file_ = PreferenceFile::open(file, store->values_, opened, reason);
        if (opened == PreferenceFile::Result::Created) {
            status = Status::SetAside;
            return store;
        }
    }
    switch (opened) {
    case PreferenceFile::Result::Opened:
    case PreferenceFile::Result::Created:
        status = opened == PreferenceFile::Result::Opened ? Status::Opened : Status::Created;
        message =
            fmt::format("Preferences {} {}", status == Status::Opened ? "read from" : "created in", file.string());
        return store;
    case PreferenceFile::Result::Busy: return locked(file.string() + " is in use: " + reason);
    case PreferenceFile::Result::Damaged:
    case PreferenceFile::Result::Unavailable: break;
    }
    return inMemoryOnly(reason);
}

bool PreferenceStore::save() {
    if (!dirty()) return true;
    if (file_) {
        std::string reason;
        if (!file_->write(values_, changed_, removed_, clearAll_, reason)) {
            logError("Saving preferences to {} failed: {}", file_->path().string(), reason);
            return false;
        }
    } else if (!unwritableReason_.empty()) {
        logError("Saving preferences failed: {}", unwritableReason_);
        return false;
    }
    changed_.clear();
    removed_.clear();
    clearAll_ = false;
    return true;
}

}  // namespace zel
