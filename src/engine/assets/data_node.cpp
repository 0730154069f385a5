#include "engine/assets/data_node.hpp"

#include <yaml-cpp/yaml.h>

namespace zel {

size_t DataNode::size() const { return isList() ? items_.size() : isMap() ? entries_->size() : 0; }

const DataNode* DataNode::find(std::string_view key) const {
    if (!isMap()) return nullptr;
    for (auto& e : *entries_)
        if (e.key.text() == key) return &e.value;
    return nullptr;
}

DataNode DataNode::null(SourceSpot spot) {
    DataNode n;
    n.spot_ = std::move(spot);
    return n;
}

DataNode DataNode::scalar(std::string text, SourceSpot spot, bool quoted) {
    DataNode n;
    n.kind_ = Kind::Scalar;
    n.text_ = std::move(text);
    n.quoted_ = quoted;
    n.spot_ = std::move(spot);
    return n;
}

DataNode DataNode::list(std::vector<DataNode> items, SourceSpot spot) {
    DataNode n;
    n.kind_ = Kind::List;
    n.items_ = std::move(items);
    n.spot_ = std::move(spot);
    return n;
}

DataNode DataNode::map(std::vector<Entry> entries, SourceSpot spot) {
    DataNode n;
    n.kind_ = Kind::Map;
    *n.entries_ = std::move(entries);
    n.spot_ = std::move(spot);
    return n;
}

namespace {
DataNode convert(const YAML::Node& y, const std::shared_ptr<const std::string>& file) {
    SourceSpot spot{file, y.Mark().line + 1, y.Mark().column + 1};
    switch (y.Type()) {
    case YAML::NodeType::Scalar: return DataNode::scalar(y.Scalar(), spot, y.Tag() == "!");
    case YAML::NodeType::Sequence: {
        std::vector<DataNode> items;
        for (auto it : y) items.push_back(convert(it, file));
        return DataNode::list(std::move(items), spot);
    }
    case YAML::NodeType::Map: {
        std::vector<DataNode::Entry> entries;
        for (auto it : y) entries.push_back({convert(it.first, file), convert(it.second, file)});
        return DataNode::map(std::move(entries), spot);
    }
    default: return DataNode::null(spot);
    }
}
}  // namespace

DataNode parseData(std::string_view text, std::string displayName, const ParseLimits&) {
    auto file = std::make_shared<const std::string>(std::move(displayName));
    try {
        return convert(YAML::Load(std::string(text)), file);
    } catch (const YAML::Exception& e) {
        throw DataError({file, e.mark.line + 1, e.mark.column + 1}, e.msg);
    }
}

}  // namespace zel
