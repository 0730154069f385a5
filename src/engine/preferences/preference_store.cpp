/*
 * Opens a data folder's preference store, falls back to memory when it cannot be written, and
 * saves pending changes. Opening goes in a fixed order: make the folder, take its lock, check the
 * file types, then read the database; a damaged one is salvaged, renamed aside and replaced by a
 * fresh store. Values live in a map, which save() writes through the file object using the sets of
 * changed and removed keys and the clear flag. The outcome decides whether the caller gets a store
 * that writes to disk, one in memory, or none.
 */
#include "engine/core/log.hpp"
#include "engine/preferences/folder_lock.hpp"
#include "engine/preferences/preference_file.hpp"
#include "engine/preferences/preferences.hpp"

#include <ctime>

namespace zel {
namespace {

namespace fs = std::filesystem;

// Looks at the name itself without following a link, so a dangling link counts as taken, and so
// does a name whose state cannot be determined.
bool taken(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// Follows links, unlike taken(): a link to a regular file passes, a dangling one counts as
// missing, and a path that cannot be examined is refused.
bool regularOrMissing(const fs::path& path) {
    std::error_code error;
    auto type = fs::status(path, error).type();
    return type == fs::file_type::not_found || type == fs::file_type::regular;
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
    // The three names must be free together, since the companions share the base: if the plain
    // name or its -wal is taken, -2 is tried next, then -3.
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
        // A missing companion is normal and skipped; a missing database is not, so its rename
        // fails and is reported.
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

// With neither a file nor an unwritable reason, save() on this store succeeds and just drops the
// pending marks.
std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore);
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& dataFolder, Status& status,
                                                       std::string& message) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore);
    fs::path file = dataFolder / "preferences.db";
    // Plays on from what could be read, in memory: nothing is written, so a save that is there stays as it is.
    auto inMemoryOnly = [&](const std::string& why) {
        status = Status::Unwritable;
        // The database is closed before the folder lock goes, so another copy cannot take the
        // folder while this connection is open.
        store->file_.reset();
        store->lock_.reset();
        std::error_code error;
        std::string read;
        // Values already in the map, as when salvage found entries but the rename failed, are kept
        // and the file is not read again.
        if (store->values_.empty() && !regularOrMissing(file)) {
            read = fmt::format("; {} is not a regular file and was not read", file.string());
        } else if (store->values_.empty() && fs::exists(file, error)) {
            std::string reason;
            auto result = PreferenceFile::read(file, store->values_, reason);
            if (result == PreferenceFile::Result::Damaged) {
                store->damaged_ = true;
                store->salvaged_ = PreferenceFile::salvage(file, store->values_);
            }
            if (result == PreferenceFile::Result::Opened && store->values_.empty())
                read = fmt::format("; {} holds nothing yet", file.string());
            else if (result == PreferenceFile::Result::Opened)
                read = fmt::format("; the saved state in {} was read", file.string());
            else if (store->damaged_)
                read = fmt::format("; {} is damaged ({}) and {} entries were recovered from it", file.string(), reason,
                                   store->salvaged_);
            else
                read = fmt::format("; {} could not be read either ({})", file.string(), reason);
        }
        message = fmt::format("The data folder {} cannot be written ({}){}; progress will not be kept after quitting",
                              dataFolder.string(), why, read);
        logWarning("{}", message);
        store->unwritableReason_ = message;
        store->status_ = status;
        // Moves the store out, so a caller must return this result at once and not touch the store
        // afterwards.
        return std::move(store);
    };
    // The half-built store is destroyed when open() returns, which also releases a folder lock
    // taken earlier, as when only the database is busy.
    auto locked = [&](const std::string& why) {
        status = Status::Locked;
        message = fmt::format("Another copy of the game is already using the data folder {} ({}); close it first",
                              dataFolder.string(), why);
        return nullptr;
    };
    auto done = [&](Status result) {
        status = store->status_ = result;
        return std::move(store);
    };

    std::error_code error;
    fs::create_directories(dataFolder, error);
    if (!error && !fs::is_directory(dataFolder, error)) error = std::make_error_code(std::errc::not_a_directory);
    if (error) return inMemoryOnly(error.message());

    std::string reason;
    FolderLock::Result lock;
    // The lock comes before the database is opened, so two copies that both take it never salvage
    // or rename the same store at once.
    store->lock_ = FolderLock::acquire(dataFolder, lock, reason);
    if (lock == FolderLock::Result::Taken) return locked(reason);
    if (lock == FolderLock::Result::Failed) return inMemoryOnly("its lock file cannot be made: " + reason);

    // A pipe or a device in the store's place would block the start for ever or swallow every save.
    for (const char* suffix : {"", "-wal", "-shm"})
        if (fs::path companion = file.string() + suffix; !regularOrMissing(companion))
            return inMemoryOnly(companion.string() + " is not a regular file");

    PreferenceFile::Result opened;
    store->file_ = PreferenceFile::open(file, store->values_, opened, reason);
    if (opened == PreferenceFile::Result::Damaged) {
        // What the damaged file still gives up is read before it goes aside, and written into the fresh store.
        PreferenceMap salvaged;
        // Kept in a separate map because opening the fresh store replaces values_.
        store->salvaged_ = PreferenceFile::salvage(file, salvaged);
        store->damaged_ = true;
        fs::path aside;
        if (!setAside(file, aside, reason)) {
            store->values_ = std::move(salvaged);
            return inMemoryOnly("the unreadable preferences " + reason);
        }
        message = fmt::format(
            "The preferences in {} could not be read ({}); they were kept as {}, {} entries were recovered from "
            "them, and a fresh store was started",
            file.string(), reason, aside.string(), store->salvaged_);
        logWarning("{}", message);
        store->file_ = PreferenceFile::open(file, store->values_, opened, reason);
        // Runs even if reopening failed, so the recovered entries are already in the store when an
        // Unavailable result reaches inMemoryOnly() below.
        for (auto& [key, value] : salvaged) store->set(key, std::move(value));
        if (opened == PreferenceFile::Result::Created) {
            std::string kept = message;
            if (store->dirty() && !store->save()) return inMemoryOnly("the recovered preferences cannot be saved");
            message = kept;
            return done(Status::SetAside);
        }
    }
    switch (opened) {
    case PreferenceFile::Result::Opened:
    case PreferenceFile::Result::Created: {
        Status result = opened == PreferenceFile::Result::Opened ? Status::Opened : Status::Created;
        message =
            fmt::format("Preferences {} {}", result == Status::Opened ? "read from" : "created in", file.string());
        return done(result);
    }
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
        // The write is one transaction, so a failure keeps nothing of it; the pending sets stay as
        // they are and the next save() tries the whole batch again.
        if (!file_->write(values_, changed_, removed_, clearAll_, reason)) {
            logError("Saving preferences to {} failed: {}", file_->path().string(), reason);
            return false;
        }
    } else if (!unwritableReason_.empty()) {
        // Said once: the game plays on in memory and has told the player.
        if (!unwritableReported_) logWarning("Saving preferences failed: {}", unwritableReason_);
        unwritableReported_ = true;
        return false;
    }
    changed_.clear();
    removed_.clear();
    clearAll_ = false;
    return true;
}

}  // namespace zel
