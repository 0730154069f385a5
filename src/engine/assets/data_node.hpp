#pragma once
// Placeholder until the reader lands: the node tree the loaders read.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

struct SourceSpot {
    std::shared_ptr<const std::string> file;
    int line = 0, column = 0;
    std::string str() const {
        std::string s = file ? *file : std::string("?");
        if (line > 0) s += ":" + std::to_string(line) + ":" + std::to_string(column);
        return s;
    }
};

class DataNode {
public:
    enum class Kind { Null, Scalar, List, Map };
    struct Entry;

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isScalar() const { return kind_ == Kind::Scalar; }
    bool isList() const { return kind_ == Kind::List; }
    bool isMap() const { return kind_ == Kind::Map; }
    const std::string& text() const { return text_; }
    bool quoted() const { return quoted_; }
    size_t size() const;
    const std::vector<DataNode>& items() const { return items_; }
    const std::vector<Entry>& entries() const { return *entries_; }
    const DataNode* find(std::string_view key) const;
    const SourceSpot& spot() const { return spot_; }

    static DataNode null(SourceSpot spot = {});
    static DataNode scalar(std::string text, SourceSpot spot = {}, bool quoted = false);
    static DataNode list(std::vector<DataNode> items, SourceSpot spot = {});
    static DataNode map(std::vector<Entry> entries, SourceSpot spot = {});

private:
    Kind kind_ = Kind::Null;
    std::string text_;
    bool quoted_ = false;
    std::vector<DataNode> items_;
    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    SourceSpot spot_;
};

struct DataNode::Entry {
    DataNode key;
    DataNode value;
};

class DataError : public std::runtime_error {
public:
    DataError(const SourceSpot& spot, const std::string& message)
        : std::runtime_error(spot.str() + ": " + message), spot_(spot), message_(message) {}
    const SourceSpot& spot() const { return spot_; }
    const std::string& message() const { return message_; }

private:
    SourceSpot spot_;
    std::string message_;
};

struct ParseLimits {
    size_t maxBytes = 8 << 20;
    size_t maxNodes = 1'000'000;
    int maxDepth = 64;
};

DataNode parseData(std::string_view text, std::string displayName, const ParseLimits& limits = {});

}  // namespace zel
