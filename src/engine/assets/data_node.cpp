/*
 * Builds and queries the nodes of a data tree, and words the errors that point into it. The
 * factory functions set a node's kind together with the one payload that belongs to it, so the
 * other containers stay empty and queries can walk them without checking the kind first.
 */
#include "engine/assets/data_node.hpp"

#include <fmt/format.h>

namespace zel {

std::string SourceSpot::str() const {
    std::string name = file ? *file : std::string("(data)");
    if (line <= 0) return name;
    if (column <= 0) return fmt::format("{}:{}", name, line);
    return fmt::format("{}:{}:{}", name, line, column);
}

size_t DataNode::size() const {
    switch (kind_) {
    case Kind::List: return items_.size();
    case Kind::Map: return entries_.size();
    default: return 0;
    }
}

// A linear scan in file order; the first match wins.
const DataNode* DataNode::find(std::string_view key) const {
    for (const Entry& entry : entries_) {
        if (entry.key.isScalar() && entry.key.text() == key) return &entry.value;
    }
    return nullptr;
}

DataNode DataNode::null(SourceSpot spot) {
    DataNode node;
    node.spot_ = std::move(spot);
    return node;
}

DataNode DataNode::scalar(std::string text, SourceSpot spot, bool quoted) {
    DataNode node;
    node.kind_ = Kind::Scalar;
    node.text_ = std::move(text);
    node.quoted_ = quoted;
    node.spot_ = std::move(spot);
    return node;
}

DataNode DataNode::list(std::vector<DataNode> items, SourceSpot spot) {
    DataNode node;
    node.kind_ = Kind::List;
    node.items_ = std::move(items);
    node.spot_ = std::move(spot);
    return node;
}

DataNode DataNode::map(std::vector<Entry> entries, SourceSpot spot) {
    DataNode node;
    node.kind_ = Kind::Map;
    node.entries_ = std::move(entries);
    node.spot_ = std::move(spot);
    return node;
}

// For `{a: [1, 2]}` this gives 5: the map, its key, the list and two items.
size_t DataNode::nodeCount() const {
    size_t count = 1;
    for (const DataNode& item : items_) count += item.nodeCount();
    for (const Entry& entry : entries_) count += entry.key.nodeCount() + entry.value.nodeCount();
    return count;
}

static std::string errorLine(const SourceSpot& spot, const std::string& message) {
    // With neither file nor line the message stands alone; a line without a file still gives a
    // prefix, such as `(data):3: `.
    if (!spot.file && spot.line <= 0) return message;
    return spot.str() + ": " + message;
}

DataError::DataError(const SourceSpot& spot, const std::string& message)
    : std::runtime_error(errorLine(spot, message)), spot_(spot), message_(message) {}

}  // namespace zel
