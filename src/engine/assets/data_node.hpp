#pragma once
// The game's data files read into a plain tree: every scene, level, template
// and data asset goes through parseData, and every node remembers where in its
// file it was written so that a mistake can be reported with file, line and column.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

/// Where a piece of data came from, for error lines: "levels/wave_hello.yaml:12:7".
struct SourceSpot {
    std::shared_ptr<const std::string> file;  ///< Content-relative display name, shared by all nodes of a document.
    int line = 0;                             ///< 1-based; 0 when unknown.
    int column = 0;                           ///< 1-based, in bytes; 0 when unknown.

    /// "file:line:column", or just the file when the line is unknown.
    std::string str() const;
};

/// A parsed data document: null, scalar, list or map. Map entries keep their file order.
class DataNode {
public:
    enum class Kind { Null, Scalar, List, Map };
    struct Entry;

    DataNode() = default;

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isScalar() const { return kind_ == Kind::Scalar; }
    bool isList() const { return kind_ == Kind::List; }
    bool isMap() const { return kind_ == Kind::Map; }

    /// Scalar text; empty for the other kinds.
    const std::string& text() const { return text_; }
    /// The scalar was written quoted or as a block of text, so `"7"` is text and not a number.
    bool quoted() const { return quoted_; }
    /// Items of a list or entries of a map; 0 otherwise.
    size_t size() const;
    const std::vector<DataNode>& items() const { return items_; }
    const std::vector<Entry>& entries() const { return entries_; }
    /// The value under a scalar key; nullptr when absent or when this is not a map.
    const DataNode* find(std::string_view key) const;
    const SourceSpot& spot() const { return spot_; }

    static DataNode null(SourceSpot spot = {});
    static DataNode scalar(std::string text, SourceSpot spot = {}, bool quoted = false);
    static DataNode list(std::vector<DataNode> items, SourceSpot spot = {});
    static DataNode map(std::vector<Entry> entries, SourceSpot spot = {});

    /// This node and all below it, map keys included.
    size_t nodeCount() const;

private:
    Kind kind_ = Kind::Null;
    bool quoted_ = false;
    std::string text_;
    std::vector<DataNode> items_;
    std::vector<Entry> entries_;
    SourceSpot spot_;
};

/// One map entry; the key is a scalar node with its own spot.
struct DataNode::Entry {
    DataNode key;
    DataNode value;
};

/// A fault in a data file. what() is the one line to show: "file:line:column: message".
class DataError : public std::runtime_error {
public:
    DataError(const SourceSpot& spot, const std::string& message);

    const SourceSpot& spot() const { return spot_; }
    const std::string& message() const { return message_; }

private:
    SourceSpot spot_;
    std::string message_;
};

/// Bounds that keep a hostile file from taking the game's memory or stack.
struct ParseLimits {
    size_t maxBytes = 8 << 20;
    size_t maxNodes = 1'000'000;  ///< Counting map keys and every copy an alias makes.
    int maxDepth = 64;            ///< Lists and maps nested within each other.
};

/// Parses one YAML document. Throws DataError for anything that is not exactly one
/// well-formed document within the limits, empty text included ("empty file").
DataNode parseData(std::string_view text, std::string displayName, const ParseLimits& limits = {});

}  // namespace zel
