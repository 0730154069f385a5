#include "engine/preferences/preference_file.hpp"

#include "engine/core/log.hpp"
#include "engine/preferences/database_pages.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <vector>

namespace zel {
namespace {

// Column `value` is declared without a type, so SQLite keeps exactly what is bound: a float's REAL (including -0)
// is never folded into an integer.
constexpr const char* createTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
enum StoredType { StoredInt = 0, StoredFloat = 1, StoredString = 2 };

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

PreferenceFile::Result classify(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return PreferenceFile::Result::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return PreferenceFile::Result::Busy;
    default: return PreferenceFile::Result::Unavailable;
    }
}

std::string columnText(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

/// A row's value from its type column and its value field; false for a row this store never writes.
bool toValue(std::int64_t storedType, const PageField& field, PreferenceValue& value) {
    switch (storedType) {
    case StoredInt:
        if (field.kind != PageField::Integer) return false;
        if (field.integer < std::numeric_limits<int>::min() || field.integer > std::numeric_limits<int>::max())
            return false;
        value = static_cast<int>(field.integer);
        return true;
    case StoredFloat:
        // SQLite keeps no NaN: binding one stores NULL.
        if (field.kind == PageField::Null)
            value = std::numeric_limits<float>::quiet_NaN();
        else if (field.kind == PageField::Real)
            value = static_cast<float>(field.real);
        else
            return false;
        return true;
    case StoredString:
        if (field.kind != PageField::Text) return false;
        value = field.bytes;
        return true;
    }
    return false;
}

/// Reads the type and value columns of a row; false for a row this store never writes.
bool readValue(sqlite3_stmt* row, PreferenceValue& value) {
    PageField field;
    switch (sqlite3_column_type(row, 2)) {
    case SQLITE_INTEGER: field.kind = PageField::Integer, field.integer = sqlite3_column_int64(row, 2); break;
    case SQLITE_FLOAT: field.kind = PageField::Real, field.real = sqlite3_column_double(row, 2); break;
    case SQLITE_TEXT: field.kind = PageField::Text, field.bytes = columnText(row, 2); break;
    case SQLITE_NULL: break;
    default: field.kind = PageField::Blob;
    }
    return toValue(sqlite3_column_int64(row, 1), field, value);
}

/// Steps a statement to its end and resets it for the next use.
int run(sqlite3_stmt* statement) {
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {}
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code;
}

}  // namespace

struct PreferenceFile::Connection {
    sqlite3* db = nullptr;
    Statement begin, commit, rollback, clear, remove, upsert;

    ~Connection() {
        begin.reset(), commit.reset(), rollback.reset(), clear.reset(), remove.reset(), upsert.reset();
        sqlite3_close_v2(db);
    }
    Statement prepare(const char* sql, int& code) const {
        sqlite3_stmt* statement = nullptr;
        code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        return Statement(statement);
    }
    /// Runs one statement, calling `row` for each result row; returns the SQLite code it ended with.
    template <class F>
    int query(const char* sql, F&& row) const {
        int code;
        auto statement = prepare(sql, code);
        if (code != SQLITE_OK) return code;
        while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) row(statement.get());
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }
    int exec(const char* sql) const {
        return query(sql, [](sqlite3_stmt*) {});
    }
    std::string error() const { return sqlite3_errmsg(db); }
    Result load(const std::filesystem::path& file, PreferenceMap& values, std::string& reason, bool& fresh) const;
    static std::unique_ptr<Connection> openReadOnly(const std::filesystem::path& file, bool immutable, int& code);
};

PreferenceFile::PreferenceFile(std::filesystem::path path, std::unique_ptr<Connection> connection)
    : path_(std::move(path)), connection_(std::move(connection)) {}

PreferenceFile::~PreferenceFile() = default;

namespace {

/// A read-only URI for `file`. `immutable` also promises SQLite that nothing changes the file, so that it needs no
/// shared-memory file beside it, which a folder that cannot be written cannot hold; it then ignores the journal.
std::string readOnlyUri(const std::filesystem::path& file, bool immutable) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c))
            uri += static_cast<char>(c);
        else
            uri += fmt::format("%{:02X}", static_cast<unsigned>(c));
    }
    return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

/// Without a journal beside it, the database alone is the whole store, and it is read as a file that nothing
/// changes: that leaves no new file beside it.
bool hasJournal(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file.string() + "-wal", error) || error;
}

/// Whether the journal and its shared-memory file are missing or regular files. Where one is a pipe or a device,
/// only the database is read, as a file that nothing changes, which leaves them alone: reading a pipe blocks.
bool companionsRegular(const std::filesystem::path& file) {
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code error;
        auto type = std::filesystem::status(file.string() + suffix, error).type();
        if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular) return false;
    }
    return true;
}

}  // namespace

PreferenceFile::Result PreferenceFile::Connection::load(const std::filesystem::path& file, PreferenceMap& values,
                                                        std::string& reason, bool& fresh) const {
    auto failSql = [&](int failed) {
        reason = error();
        return classify(failed);
    };
    int code;
    int tables = 0;
    std::vector<std::string> columns;
    if ((code = query("SELECT count(*) FROM sqlite_master WHERE type = 'table'",
                      [&](sqlite3_stmt* s) { tables = sqlite3_column_int(s, 0); })) != SQLITE_OK ||
        (code = query("SELECT name FROM pragma_table_info('preferences') ORDER BY cid",
                      [&](sqlite3_stmt* s) { columns.push_back(columnText(s, 0)); })) != SQLITE_OK)
        return failSql(code);
    fresh = columns.empty() && tables == 0;
    if (!fresh && columns != std::vector<std::string>{"key", "type", "value"}) {
        reason = "it is not laid out as a preference store";
        return Result::Damaged;
    }
    if (!fresh) {
        std::string check;
        if ((code = query("PRAGMA quick_check", [&](sqlite3_stmt* s) {
                 if (check.empty()) check = columnText(s, 0);
             })) != SQLITE_OK)
            return failSql(code);
        if (check != "ok") {
            reason = "its integrity check failed: " + check;
            return Result::Damaged;
        }
    }
    PreferenceMap loaded;
    if (!fresh) {
        code = query("SELECT key, type, value FROM preferences", [&](sqlite3_stmt* s) {
            PreferenceValue value;
            if (readValue(s, value))
                loaded[columnText(s, 0)] = std::move(value);
            else
                logWarning("Ignoring the unreadable preference \"{}\" in {}", columnText(s, 0), file.string());
        });
        if (code != SQLITE_OK) return failSql(code);
    }
    values = std::move(loaded);
    reason.clear();
    return Result::Opened;
}

std::unique_ptr<PreferenceFile::Connection> PreferenceFile::Connection::openReadOnly(const std::filesystem::path& file,
                                                                                     bool immutable, int& code) {
    auto c = std::make_unique<Connection>();
    code =
        sqlite3_open_v2(readOnlyUri(file, immutable).c_str(), &c->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (code == SQLITE_OK) sqlite3_busy_timeout(c->db, 1000);
    return c;
}

std::unique_ptr<PreferenceFile> PreferenceFile::open(const std::filesystem::path& file, PreferenceMap& values,
                                                     Result& result, std::string& reason) {
    auto c = std::make_unique<Connection>();
    int code = sqlite3_open_v2(file.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](Result why, std::string text) {
        result = why;
        reason = std::move(text);
        return nullptr;
    };
    auto failSql = [&](int failed) { return fail(classify(failed), c->db ? c->error() : sqlite3_errstr(failed)); };
    if (code != SQLITE_OK) return failSql(code);
    sqlite3_busy_timeout(c->db, 1000);

    // Everything is read before anything is written, so that a file we set aside is left as it was, and so that
    // the caller can tell a store it may not write from one it cannot read.
    PreferenceMap loaded;
    bool fresh = false;
    Result read = c->load(file, loaded, reason, fresh);
    if (read != Result::Opened) return fail(read, reason);

    // A commit is on disk before save() returns, so a crash or power loss keeps the last save.
    if ((code = c->exec("PRAGMA journal_mode = WAL")) != SQLITE_OK ||
        (code = c->exec("PRAGMA synchronous = FULL")) != SQLITE_OK ||
        (fresh && (code = c->exec(createTable)) != SQLITE_OK))
        return failSql(code);

    c->begin = c->prepare("BEGIN IMMEDIATE", code);
    if (code == SQLITE_OK) c->commit = c->prepare("COMMIT", code);
    if (code == SQLITE_OK) c->rollback = c->prepare("ROLLBACK", code);
    if (code == SQLITE_OK) c->clear = c->prepare("DELETE FROM preferences", code);
    if (code == SQLITE_OK) c->remove = c->prepare("DELETE FROM preferences WHERE key = ?1", code);
    if (code == SQLITE_OK)
        c->upsert = c->prepare("INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)", code);
    if (code != SQLITE_OK) return failSql(code);

    values = std::move(loaded);
    result = fresh ? Result::Created : Result::Opened;
    reason.clear();
    return std::unique_ptr<PreferenceFile>(new PreferenceFile(file, std::move(c)));
}

PreferenceFile::Result PreferenceFile::read(const std::filesystem::path& file, PreferenceMap& values,
                                            std::string& reason) {
    // The journal may hold the last saves, so it is read where it can be; without room for the shared-memory file
    // beside it, the database alone is read.
    Result result = Result::Unavailable;
    bool journal = hasJournal(file);
    std::vector<bool> attempts{!journal, journal};
    if (!companionsRegular(file)) attempts = {true};
    for (bool immutable : attempts) {
        int code;
        auto c = Connection::openReadOnly(file, immutable, code);
        if (code != SQLITE_OK) {
            result = classify(code);
            reason = c->db ? c->error() : sqlite3_errstr(code);
            continue;
        }
        bool fresh = false;
        PreferenceMap loaded;
        result = c->load(file, loaded, reason, fresh);
        if (result == Result::Opened) {
            values = std::move(loaded);
            return result;
        }
        if (result == Result::Damaged) return result;
    }
    return result;
}

namespace {

constexpr size_t readLimit = size_t(256) << 20;  // Far beyond what the game saves.

/// The whole file, or nothing when it cannot be read or is beyond the limit.
std::string fileBytes(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    auto size = std::filesystem::file_size(file, error);
    if (error || size > readLimit) return {};
    std::ifstream in(file, std::ios::binary);
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

/// The file's bytes made whole enough to walk: padded with zeros to the length its header gives (a file cut short
/// loses its schema otherwise) and marked for the rollback journal, since the copy lives in memory. Empty when the
/// header is not a database's.
std::string paddedCopy(std::string bytes) {
    if (bytes.size() < 100 || bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0) return {};
    auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    size_t pageSize = size_t(byte(16)) << 8 | byte(17);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1))) return {};
    size_t pages = size_t(byte(28)) << 24 | size_t(byte(29)) << 16 | size_t(byte(30)) << 8 | byte(31);
    size_t length = std::max((bytes.size() + pageSize - 1) / pageSize, pages) * pageSize;
    if (length > readLimit) return {};
    bytes.resize(length, '\0');
    bytes[18] = bytes[19] = 1;
    return bytes;
}

}  // namespace

size_t PreferenceFile::salvage(const std::filesystem::path& file, PreferenceMap& values) {
    PreferenceMap found;
    auto walk = [&found](const Connection& c) {
        auto keep = [&](sqlite3_stmt* s) {
            PreferenceValue value;
            std::string key = columnText(s, 0);
            if (!found.count(key) && readValue(s, value)) found.emplace(std::move(key), std::move(value));
        };
        // Each walk stops at the first damaged page it meets; from the other end, or through the index, rows past
        // it may still be reached. Errors are expected here and end only the walk that meets them.
        c.query("SELECT key, type, value FROM preferences", keep);
        c.query("SELECT key, type, value FROM preferences ORDER BY rowid DESC", keep);
        std::vector<std::string> keys;
        auto collect = [&](sqlite3_stmt* s) { keys.push_back(columnText(s, 0)); };
        c.query("SELECT key FROM preferences INDEXED BY sqlite_autoindex_preferences_1 ORDER BY key", collect);
        c.query("SELECT key FROM preferences INDEXED BY sqlite_autoindex_preferences_1 ORDER BY key DESC", collect);
        int code;
        auto lookup = c.prepare("SELECT key, type, value FROM preferences WHERE key = ?1", code);
        if (code != SQLITE_OK) return;
        for (auto& key : keys) {
            if (found.count(key)) continue;
            sqlite3_bind_text(lookup.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (sqlite3_step(lookup.get()) == SQLITE_ROW) keep(lookup.get());
            sqlite3_reset(lookup.get());
            sqlite3_clear_bindings(lookup.get());
        }
    };

    // The file as it is first, with its journal, which holds the latest saves.
    int code;
    bool journal = hasJournal(file);
    bool companions = companionsRegular(file);
    auto c = Connection::openReadOnly(file, !journal || !companions, code);
    if (code != SQLITE_OK && companions) c = Connection::openReadOnly(file, journal, code);
    if (code == SQLITE_OK) walk(*c);

    // Then a copy in memory that is as long as the file should be.
    std::string bytes = fileBytes(file);
    std::string copy = paddedCopy(bytes);
    if (!copy.empty()) {
        Connection memory;
        if (sqlite3_open_v2(":memory:", &memory.db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(copy.size()));
            if (buffer) {
                std::memcpy(buffer, copy.data(), copy.size());
                auto size = static_cast<sqlite3_int64>(copy.size());
                if (sqlite3_deserialize(memory.db, "main", buffer, size, size,
                                        SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK)
                    walk(memory);
            }
        }
    }

    // Last, the rows on the table's leaf pages, read from the bytes: they are what is left when the schema or the
    // pages above the leaves are gone. A key has one row; where stale copies turn up, the newest row wins, since
    // every write of a key gives it a higher row id.
    std::map<std::string, std::pair<std::int64_t, PreferenceValue>, std::less<>> onLeaves;
    for (auto& r : tableLeafRecords(bytes)) {
        PreferenceValue value;
        if (r.fields.size() != 3 || r.fields[0].kind != PageField::Text || r.fields[1].kind != PageField::Integer ||
            !toValue(r.fields[1].integer, r.fields[2], value))
            continue;
        auto [at, added] = onLeaves.try_emplace(r.fields[0].bytes, r.rowid, value);
        if (!added && at->second.first < r.rowid) at->second = {r.rowid, std::move(value)};
    }
    for (auto& [key, row] : onLeaves) found.try_emplace(key, std::move(row.second));

    size_t count = found.size();
    for (auto& [key, value] : found) values.insert_or_assign(key, std::move(value));
    return count;
}

bool PreferenceFile::write(const PreferenceMap& values, const std::set<std::string, std::less<>>& changed,
                           const std::set<std::string, std::less<>>& removed, bool clearAll, std::string& reason) {
    auto& c = *connection_;
    auto fail = [&](const char* step) {
        reason = std::string(step) + ": " + c.error();
        if (!sqlite3_get_autocommit(c.db)) run(c.rollback.get());
        return false;
    };
    auto bindKey = [](sqlite3_stmt* s, const std::string& key) {
        return sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    };
    if (run(c.begin.get()) != SQLITE_DONE) return fail("starting the transaction");
    if (clearAll && run(c.clear.get()) != SQLITE_DONE) return fail("clearing");
    for (auto& key : removed) {
        bindKey(c.remove.get(), key);
        if (run(c.remove.get()) != SQLITE_DONE) return fail("deleting a key");
    }
    for (auto& key : changed) {
        auto it = values.find(key);
        if (it == values.end()) continue;
        sqlite3_stmt* s = c.upsert.get();
        bindKey(s, key);
        if (auto* i = std::get_if<int>(&it->second)) {
            sqlite3_bind_int(s, 2, StoredInt);
            sqlite3_bind_int64(s, 3, *i);
        } else if (auto* f = std::get_if<float>(&it->second)) {
            sqlite3_bind_int(s, 2, StoredFloat);
            sqlite3_bind_double(s, 3, static_cast<double>(*f));
        } else {
            auto& text = std::get<std::string>(it->second);
            sqlite3_bind_int(s, 2, StoredString);
            sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        if (run(s) != SQLITE_DONE) return fail("writing a key");
    }
    if (run(c.commit.get()) != SQLITE_DONE) return fail("committing");
    return true;
}

}  // namespace zel
