#pragma once
// The preference store's database file: reads every row on open and writes a batch of changes as one transaction.

#include "engine/preferences/preference_value.hpp"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace zel {

class PreferenceFile {
public:
    enum class Result {
        Opened,       ///< An existing store was read into the map.
        Created,      ///< There was no store (or an empty database); the table was made.
        Damaged,      ///< Not a database, corrupt, or another layout: the caller sets it aside. Nothing was written.
        Unavailable,  ///< It cannot be opened or written (permissions, no space, a folder that cannot be made).
        Busy,         ///< Some other program holds the database locked.
    };

    /// Returns null unless the result is Opened or Created; `reason` then says why.
    static std::unique_ptr<PreferenceFile> open(const std::filesystem::path& file, PreferenceMap& values,
                                                Result& result, std::string& reason);
    /// Reads an existing store without writing to it: for a folder where nothing can be written. Opened when the
    /// values were read, else Damaged or Unavailable with `reason`; `values` is untouched unless Opened.
    static Result read(const std::filesystem::path& file, PreferenceMap& values, std::string& reason);
    /// Reads every row that a damaged store still gives up, going at its table from both ends and through its key
    /// index, then reading the table's leaf pages straight from the file for what the schema and the pages above
    /// them no longer reach, and adds those rows to `values`. Writes nothing. Returns how many rows it found.
    static size_t salvage(const std::filesystem::path& file, PreferenceMap& values);
    ~PreferenceFile();
    PreferenceFile(const PreferenceFile&) = delete;
    PreferenceFile& operator=(const PreferenceFile&) = delete;

    /// In one transaction: empties the table if `clearAll`, deletes `removed`, and writes `changed` from `values`.
    /// On failure nothing of it is kept and `reason` says why.
    bool write(const PreferenceMap& values, const std::set<std::string, std::less<>>& changed,
               const std::set<std::string, std::less<>>& removed, bool clearAll, std::string& reason);

    const std::filesystem::path& path() const { return path_; }

private:
    struct Connection;
    PreferenceFile(std::filesystem::path path, std::unique_ptr<Connection> connection);

    std::filesystem::path path_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace zel
