#pragma once
// The game's saved state (level reached, currency, flags, settings) as typed values under flat text keys.
// The in-memory values are the truth and every write is readable at once; save() makes the changes durable
// as one transaction, so a crash or a full disk leaves the last saved state. Main thread only.

#include "engine/preferences/preference_value.hpp"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace zel {

class FolderLock;
class PreferenceFile;

class PreferenceStore {
public:
    enum class Status {
        Opened,      ///< The store on disk was read.
        Created,     ///< There was none; a fresh one was made.
        SetAside,    ///< The file was damaged; it was renamed aside, and a fresh one made holding what it still gave.
        Unwritable,  ///< The data folder cannot be written; the store lives in memory, from what could be read
                     ///< there, and save() fails. Nothing on disk is changed.
        Locked,      ///< Another running copy holds the folder; no store is returned.
    };

    /// Opens or creates `preferences.db` in `dataFolder`, creating the folder if missing. Never throws for file
    /// trouble. Returns null only for Status::Locked; `message` then names the folder and is meant for the player.
    static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& dataFolder, Status& status,
                                                 std::string& message);
    /// A store with no file, for tests and for the game before one is installed; its save() always succeeds.
    static std::unique_ptr<PreferenceStore> inMemory();

    ~PreferenceStore();  ///< Does not save: unsaved changes are lost.
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Each getter returns `fallback` for a missing key or a key that holds another type.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    /// Writes every change since the last successful save as one transaction. On failure logs an error, leaves the
    /// last saved state on disk and the values here untouched, and returns false; a later save retries.
    bool save();
    /// Whether there are changes that save() has not yet written.
    bool dirty() const { return clearAll_ || !changed_.empty() || !removed_.empty(); }
    /// Whether save() writes to a file.
    bool persistent() const { return file_ != nullptr; }
    /// How the store was opened: what the player may need to be told.
    Status status() const { return status_; }
    /// Whether the file on disk was damaged, so that some of what it held may be lost.
    bool damaged() const { return damaged_; }
    /// How many entries were recovered from a damaged file.
    size_t salvaged() const { return salvaged_; }

private:
    PreferenceStore();
    void set(std::string_view key, PreferenceValue value);

    PreferenceMap values_;
    std::set<std::string, std::less<>> changed_;  ///< Keys to write on the next save.
    std::set<std::string, std::less<>> removed_;  ///< Keys to delete on the next save.
    bool clearAll_ = false;                       ///< Empty the file first on the next save.
    std::unique_ptr<FolderLock> lock_;
    std::unique_ptr<PreferenceFile> file_;
    std::string unwritableReason_;  ///< Set when the store fell back to memory; save() then fails with it.
    bool unwritableReported_ = false;
    Status status_ = Status::Created;
    bool damaged_ = false;
    size_t salvaged_ = 0;
};

/// The game-wide entry the components call: forwards to the store the app installed, or to a private in-memory one.
class Preferences {
public:
    /// The app keeps ownership; nullptr goes back to a fresh private in-memory store. A store that is destroyed while
    /// installed uninstalls itself.
    static void install(PreferenceStore* store);
    static PreferenceStore& store();

    static int getInt(std::string_view key, int fallback = 0) { return store().getInt(key, fallback); }
    static float getFloat(std::string_view key, float fallback = 0) { return store().getFloat(key, fallback); }
    static std::string getString(std::string_view key, std::string_view fallback = {}) {
        return store().getString(key, fallback);
    }
    static void setInt(std::string_view key, int value) { store().setInt(key, value); }
    static void setFloat(std::string_view key, float value) { store().setFloat(key, value); }
    static void setString(std::string_view key, std::string_view value) { store().setString(key, value); }
    static bool hasKey(std::string_view key) { return store().hasKey(key); }
    static void deleteKey(std::string_view key) { store().deleteKey(key); }
    static void deleteAll() { store().deleteAll(); }
    /// Saves at once, or, while a SaveBatch is open, when the outermost one closes. Returns false only for a save
    /// made at once that failed.
    static bool save();

    /// Gathers the saves asked for while it is open into one, made when the outermost batch closes: the game
    /// opens one around each frame, so that everything a frame writes (a won level and its reward) lands in one
    /// transaction or not at all.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };

private:
    friend class PreferenceStore;
    static void forget(const PreferenceStore* store);
};

}  // namespace zel
