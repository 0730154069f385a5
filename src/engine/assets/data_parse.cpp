// parseData: checks the raw text first (encoding, tabs, nesting, unclosed
// quotes), then lets yaml-cpp's event parser drive a builder that counts every
// node it makes, so a hostile file fails early with a spot instead of taking
// the stack or the memory.

#include <fmt/format.h>
#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <istream>
#include <new>
#include <optional>
#include <streambuf>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/data_node.hpp"

namespace zel {
namespace {

using FileName = std::shared_ptr<const std::string>;

SourceSpot spotAt(std::string_view text, size_t offset, const FileName& file) {
    offset = std::min(offset, text.size());
    SourceSpot spot{file, 1, 1};
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++spot.line;
            lineStart = i + 1;
        }
    }
    spot.column = int(offset - lineStart) + 1;
    return spot;
}

SourceSpot spotOf(const YAML::Mark& mark, const FileName& file) {
    if (mark.is_null()) return SourceSpot{file};
    return SourceSpot{file, mark.line + 1, mark.column + 1};
}

std::string depthMessage(int maxDepth) { return fmt::format("nesting deeper than {} levels", maxDepth); }

/// The first byte that has no place in a text file: NUL and other control
/// characters (tab and line breaks aside), or anything that is not UTF-8.
size_t firstBadByte(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return i;
            ++i;
            continue;
        }
        size_t length = 0;
        char32_t code = 0, least = 0;
        if ((c & 0xE0) == 0xC0)
            length = 2, code = c & 0x1F, least = 0x80;
        else if ((c & 0xF0) == 0xE0)
            length = 3, code = c & 0x0F, least = 0x800;
        else if ((c & 0xF8) == 0xF0)
            length = 4, code = c & 0x07, least = 0x10000;
        else
            return i;
        if (i + length > text.size()) return i;
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += length;
    }
    return std::string_view::npos;
}

/// A light pass over the YAML structure, enough to measure how deeply lists
/// and maps nest (flow brackets and block indentation alike), to find tabs
/// used as indentation and quotes that never close. It never recurses, so it
/// is safe on any input; the full parse only runs once this has passed.
class StructureScan {
public:
    StructureScan(std::string_view text, const FileName& file, const ParseLimits& limits)
        : s_(text), file_(file), maxDepth_(limits.maxDepth), maxNodes_(limits.maxNodes) {}

    void run() {
        while (i_ < s_.size()) line();
    }

private:
    enum class Container { Map, List };
    struct Level {
        int column;
        Container kind;
    };

    char at(size_t k) const { return k < s_.size() ? s_[k] : '\n'; }
    static bool isBreak(char c) { return c == '\n' || c == '\r'; }
    static bool isBlank(char c) { return c == ' ' || c == '\t'; }
    static bool isFlowIndicator(char c) { return c == ',' || c == '[' || c == ']' || c == '{' || c == '}'; }
    /// Whether an indicator at k-1 stands alone ("- ", ": ", "? ").
    bool separated(size_t k) const { return isBlank(at(k)) || isBreak(at(k)); }
    int column(size_t k) const { return int(k - lineStart_); }
    int topColumn() const { return levels_.empty() ? -1 : levels_.back().column; }

    [[noreturn]] void fail(size_t offset, const std::string& message) const {
        throw DataError(spotAt(s_, offset, file_), message);
    }
    void checkDepth(size_t offset) const {
        if (levels_.size() + opened_.size() > size_t(std::max(maxDepth_, 0))) fail(offset, depthMessage(maxDepth_));
    }

    void skipLine() {
        while (i_ < s_.size() && s_[i_] != '\n') ++i_;
        if (i_ < s_.size()) ++i_;
        lineStart_ = i_;
    }

    void line() {
        lineStart_ = i_;
        size_t k = i_, tab = std::string_view::npos;
        while (k < s_.size() && isBlank(s_[k])) {
            if (s_[k] == '\t' && tab == std::string_view::npos) tab = k;
            ++k;
        }
        if (k >= s_.size() || isBreak(s_[k]) || s_[k] == '#') {
            if (k < s_.size() && s_[k] == '#') plainContinues_ = false;
            i_ = k;
            skipLine();
            return;
        }
        if (tab != std::string_view::npos) fail(tab, "tab used for indentation");
        int indent = int(k - i_);
        if (indent == 0 && (s_.substr(k, 3) == "---" || s_.substr(k, 3) == "...") && separated(k + 3)) {
            levels_.clear();
            plainContinues_ = false;
            i_ = k + 3;
            if (s_[k] == '.')
                skipLine();
            else
                blockNode();
            return;
        }
        if (indent == 0 && s_[k] == '%') {
            skipLine();
            return;
        }
        if (plainContinues_ && indent > topColumn()) {
            skipLine();
            return;
        }
        plainContinues_ = false;
        while (!levels_.empty() && levels_.back().column > indent) levels_.pop_back();
        i_ = k;
        blockNode();
    }

    void openList(int column, size_t offset) {
        if (levels_.empty() || levels_.back().column < column ||
            (levels_.back().column == column && levels_.back().kind == Container::Map)) {
            levels_.push_back({column, Container::List});
            checkDepth(offset);
        }
    }

    void openMap(int column, size_t offset) {
        // A list written at the same column as its key ends where the next key starts.
        while (!levels_.empty() && levels_.back().column == column && levels_.back().kind == Container::List) {
            levels_.pop_back();
        }
        if (levels_.empty() || levels_.back().column < column) {
            levels_.push_back({column, Container::Map});
            checkDepth(offset);
        }
    }

    /// Block context, at the start of a node; runs to the end of the line (or
    /// further when a quoted scalar, flow collection or block scalar goes on).
    void blockNode() {
        size_t start = std::string_view::npos;
        for (;;) {
            while (i_ < s_.size() && isBlank(s_[i_])) ++i_;
            char c = at(i_);
            if (isBreak(c) || c == '#') {
                skipLine();
                return;
            }
            if (start == std::string_view::npos) start = i_;
            int nodeColumn = column(start);
            if ((c == '-' || c == '?') && separated(i_ + 1)) {
                if (c == '-')
                    openList(column(i_), i_);
                else
                    openMap(column(i_), i_);
                ++i_;
                start = std::string_view::npos;
            } else if (c == ':' && separated(i_ + 1)) {
                ++i_;
                start = std::string_view::npos;
            } else if (c == '&' || c == '!') {
                while (!isBlank(at(i_)) && !isBreak(at(i_))) ++i_;
            } else if (c == '|' || c == '>') {
                blockScalar();
                return;
            } else {
                if (c == '[' || c == '{')
                    flow();
                else if (c == '"' || c == '\'')
                    quoted();
                else if (c == '*') {
                    while (!isBlank(at(i_)) && !isBreak(at(i_))) ++i_;
                } else if (!plainScalar()) {
                    return;
                }
                if (!keyFollows(nodeColumn, start)) return;
                start = std::string_view::npos;
            }
        }
    }

    /// After a scalar or flow collection in block context: a ':' makes it a key
    /// and the value follows on this line; anything else ends the line.
    bool keyFollows(int keyColumn, size_t keyOffset) {
        while (i_ < s_.size() && isBlank(s_[i_])) ++i_;
        if (at(i_) == ':' && separated(i_ + 1)) {
            openMap(keyColumn, keyOffset);
            ++i_;
            return true;
        }
        skipLine();
        return false;
    }

    /// A plain scalar runs to a ": " (then it was a key, and i_ stops at the
    /// colon) or to the end of the line; it may go on over more indented lines.
    bool plainScalar() {
        for (; i_ < s_.size() && !isBreak(s_[i_]); ++i_) {
            if (s_[i_] == ':' && separated(i_ + 1)) return true;
            if (s_[i_] == '#' && isBlank(s_[i_ - 1])) {
                skipLine();
                return false;
            }
        }
        plainContinues_ = true;
        skipLine();
        return false;
    }

    void quoted() {
        const size_t open = i_;
        const char quote = s_[i_++];
        while (i_ < s_.size()) {
            char c = s_[i_++];
            if (c == '\n')
                lineStart_ = i_;
            else if (quote == '"' && c == '\\' && i_ < s_.size()) {
                if (s_[i_++] == '\n') lineStart_ = i_;
            } else if (c == quote) {
                if (quote == '\'' && at(i_) == '\'')
                    ++i_;
                else
                    return;
            }
        }
        fail(open, "unclosed quote");
    }

    /// A node starts in a flow collection. The parser holds on to everything in
    /// one until it closes, so a huge one is refused before it gets that far.
    void countFlowNode(size_t offset) {
        if (++flowNodes_ > maxNodes_) fail(offset, "too many nodes");
    }

    /// Inside brackets: counts them, skips quoted scalars and comments, and
    /// returns after the bracket that closes the outermost one.
    void flow() {
        bool nodeStart = true;
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == '\n') {
                lineStart_ = ++i_;
            } else if (c == '[' || c == '{') {
                opened_.push_back(i_);
                checkDepth(i_);
                countFlowNode(i_++);
                nodeStart = true;
            } else if (c == ']' || c == '}') {
                ++i_;
                opened_.pop_back();
                if (opened_.empty()) return;
                nodeStart = false;
            } else if (c == ',' || (c == ':' && (separated(i_ + 1) || isFlowIndicator(at(i_ + 1))))) {
                ++i_;
                nodeStart = true;
            } else if (isBlank(c) || c == '\r') {
                ++i_;
            } else if (c == '#' && (i_ == lineStart_ || isBlank(s_[i_ - 1]))) {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else if (nodeStart && (c == '&' || c == '!')) {
                while (i_ < s_.size() && !isBlank(s_[i_]) && !isBreak(s_[i_]) && !isFlowIndicator(s_[i_])) ++i_;
            } else if (nodeStart && c == '?' && separated(i_ + 1)) {
                ++i_;
            } else if (nodeStart) {
                countFlowNode(i_);
                if (c == '"' || c == '\'')
                    quoted();
                else
                    ++i_;
                nodeStart = false;
            } else {
                ++i_;
            }
        }
        fail(opened_.back(), fmt::format("unclosed '{}'", s_[opened_.back()]));
    }

    /// Skips the text of a '|' or '>' scalar: the lines indented more than the
    /// node that holds it, and blank lines among them.
    void blockScalar() {
        const int parent = topColumn();
        int indent = -1;
        for (++i_; i_ < s_.size() && !isBlank(s_[i_]) && !isBreak(s_[i_]); ++i_) {
            if (s_[i_] >= '1' && s_[i_] <= '9') indent = std::max(parent, 0) + (s_[i_] - '0');
        }
        skipLine();
        plainContinues_ = false;
        while (i_ < s_.size()) {
            size_t k = i_;
            while (k < s_.size() && s_[k] == ' ') ++k;
            size_t rest = k;
            while (rest < s_.size() && isBlank(s_[rest])) ++rest;
            int spaces = int(k - i_);
            if (rest >= s_.size() || isBreak(s_[rest])) {
                i_ = rest;
                skipLine();
                continue;
            }
            if (indent < 0) {
                if (spaces <= parent) return;
                indent = spaces;
            }
            if (spaces < indent) return;
            if (spaces == 0 && (s_.substr(k, 3) == "---" || s_.substr(k, 3) == "...")) return;
            i_ = k;
            skipLine();
        }
    }

    std::string_view s_;
    const FileName& file_;
    int maxDepth_;
    size_t maxNodes_;
    size_t flowNodes_ = 0;  ///< Scalars and brackets seen in flow collections: fewer than the nodes they make.
    size_t i_ = 0;
    size_t lineStart_ = 0;
    std::vector<size_t> opened_;  ///< Where each open bracket is.
    std::vector<Level> levels_;
    bool plainContinues_ = false;
};

/// Lets yaml-cpp read straight from the text we were given.
class TextBuffer : public std::streambuf {
public:
    explicit TextBuffer(std::string_view text) {
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }
};

/// Turns the parser's events into a DataNode tree. Aliases become copies of
/// what they name, paid for in the node budget before they are made. An
/// anchor is remembered by where its node sits in the tree, not by a copy, so
/// anchors nested in anchors cost nothing extra.
class TreeBuilder : public YAML::EventHandler {
public:
    TreeBuilder(std::string_view text, const FileName& file, const ParseLimits& limits)
        : text_(text), file_(file), limits_(limits) {}

    bool hasRoot() const { return root_.has_value(); }
    DataNode take() { return std::move(*root_); }

    void OnDocumentStart(const YAML::Mark& mark) override {
        if (++documents_ > 1) throw DataError(spot(mark), "more than one document in the file");
    }
    void OnDocumentEnd() override {}

    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        spend(mark, 1, false);
        if (awaitingKey()) {
            // A key written as null or ~ is still a name.
            std::string word = nullWord(mark);
            if (word.empty()) throw DataError(spot(mark), "missing key");
            add(DataNode::scalar(std::move(word), spot(mark)), anchor, 0, 1);
        } else {
            add(DataNode::null(spot(mark)), anchor, 0, 1);
        }
    }

    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        auto found = anchors_.find(anchor);
        const DataNode* named = found == anchors_.end() ? nullptr : locate(found->second.place);
        if (!named) throw DataError(spot(mark), "alias inside the list or map it names");
        spend(mark, found->second.count, true);
        if (int(frames_.size()) + found->second.height > limits_.maxDepth) {
            throw DataError(spot(mark), depthMessage(limits_.maxDepth));
        }
        add(DataNode(*named), 0, found->second.height, found->second.count);
    }

    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& value) override {
        spend(mark, 1, false);
        // "!" is what the parser tags quoted and block scalars with.
        bool quoted = tag == "!" || tag == "tag:yaml.org,2002:str";
        add(DataNode::scalar(value, spot(mark), quoted), anchor, 0, 1);
    }

    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        open(DataNode::Kind::List, mark, anchor);
    }
    void OnSequenceEnd() override { close(); }

    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        open(DataNode::Kind::Map, mark, anchor);
    }
    void OnMapEnd() override { close(); }

private:
    struct Frame {
        DataNode::Kind kind = DataNode::Kind::List;
        SourceSpot spot;
        YAML::anchor_t anchor = 0;
        size_t spentBefore = 0;
        int childHeight = 0;
        std::vector<DataNode> items;
        std::vector<DataNode::Entry> entries;
        std::optional<DataNode> key;
        std::unordered_set<std::string> keys;
    };
    /// A child's place in a list (index) or map (entry index, and key or value).
    struct Step {
        size_t index;
        bool key;
        bool operator==(const Step&) const = default;
    };
    struct Anchored {
        std::vector<Step> place;  ///< From the root down; lists and maps only ever grow, so it stays true.
        size_t count;
        int height;  ///< Lists and maps nested in it, itself included.
    };

    /// Where the next child of an open list or map will go.
    static Step nextStep(const Frame& frame) {
        if (frame.kind == DataNode::Kind::List) return {frame.items.size(), false};
        return {frame.entries.size(), !frame.key};
    }

    /// The node at a remembered place; nullptr while it is still open, i.e. the alias is inside it.
    const DataNode* locate(const std::vector<Step>& place) const {
        size_t level = 0;
        while (level < place.size() && level + 1 < frames_.size() && place[level] == nextStep(frames_[level])) {
            ++level;
        }
        if (level == place.size()) return nullptr;
        const Frame& frame = frames_[level];
        const Step& step = place[level];
        const DataNode* node = nullptr;
        if (frame.kind == DataNode::Kind::List)
            node = &frame.items[step.index];
        else if (step.index < frame.entries.size())
            node = step.key ? &frame.entries[step.index].key : &frame.entries[step.index].value;
        else if (frame.key)
            node = &*frame.key;
        else
            return nullptr;
        for (++level; level < place.size(); ++level) {
            const Step& below = place[level];
            if (node->isList())
                node = &node->items()[below.index];
            else
                node = below.key ? &node->entries()[below.index].key : &node->entries()[below.index].value;
        }
        return node;
    }

    SourceSpot spot(const YAML::Mark& mark) const { return spotOf(mark, file_); }

    bool awaitingKey() const {
        return !frames_.empty() && frames_.back().kind == DataNode::Kind::Map && !frames_.back().key;
    }

    std::string nullWord(const YAML::Mark& mark) const {
        if (mark.pos < 0 || size_t(mark.pos) >= text_.size()) return {};
        std::string_view rest = text_.substr(size_t(mark.pos));
        for (std::string_view word : {"~", "null", "Null", "NULL"}) {
            if (rest.substr(0, word.size()) == word) return std::string(word);
        }
        return {};
    }

    void spend(const YAML::Mark& mark, size_t count, bool alias) {
        if (count > limits_.maxNodes - spent_) {
            throw DataError(spot(mark), alias ? "too many nodes (alias expansion?)" : "too many nodes");
        }
        spent_ += count;
    }

    void open(DataNode::Kind kind, const YAML::Mark& mark, YAML::anchor_t anchor) {
        if (int(frames_.size()) + 1 > limits_.maxDepth) throw DataError(spot(mark), depthMessage(limits_.maxDepth));
        size_t before = spent_;
        spend(mark, 1, false);
        Frame& frame = frames_.emplace_back();
        frame.kind = kind;
        frame.spot = spot(mark);
        frame.anchor = anchor;
        frame.spentBefore = before;
    }

    void close() {
        Frame frame = std::move(frames_.back());
        frames_.pop_back();
        DataNode node = frame.kind == DataNode::Kind::List ? DataNode::list(std::move(frame.items), frame.spot)
                                                           : DataNode::map(std::move(frame.entries), frame.spot);
        add(std::move(node), frame.anchor, frame.childHeight + 1, spent_ - frame.spentBefore);
    }

    void add(DataNode node, YAML::anchor_t anchor, int height, size_t count) {
        if (anchor != 0 && !frames_.empty()) {
            std::vector<Step> place;
            for (const Frame& frame : frames_) place.push_back(nextStep(frame));
            anchors_.insert_or_assign(anchor, Anchored{std::move(place), count, height});
        }
        if (frames_.empty()) {
            root_ = std::move(node);
            return;
        }
        Frame& frame = frames_.back();
        frame.childHeight = std::max(frame.childHeight, height);
        if (frame.kind == DataNode::Kind::List) {
            frame.items.push_back(std::move(node));
        } else if (!frame.key) {
            if (!node.isScalar()) throw DataError(node.spot(), "a key must be a name, not a list or map");
            if (!frame.keys.insert(node.text()).second) {
                throw DataError(node.spot(), fmt::format("duplicate key '{}'", node.text()));
            }
            frame.key = std::move(node);
        } else {
            frame.entries.push_back(DataNode::Entry{std::move(*frame.key), std::move(node)});
            frame.key.reset();
        }
    }

    std::string_view text_;
    const FileName& file_;
    const ParseLimits& limits_;
    int documents_ = 0;
    size_t spent_ = 0;  ///< Nodes in the tree being built, never more than the limit.
    std::vector<Frame> frames_;
    std::unordered_map<YAML::anchor_t, Anchored> anchors_;
    std::optional<DataNode> root_;
};

}  // namespace

DataNode parseData(std::string_view text, std::string displayName, const ParseLimits& limits) {
    const FileName file = std::make_shared<const std::string>(std::move(displayName));
    if (text.size() > limits.maxBytes) {
        throw DataError(spotAt(text, limits.maxBytes, file),
                        fmt::format("file too large (more than {} bytes)", limits.maxBytes));
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (size_t bad = firstBadByte(text); bad != std::string_view::npos) {
        throw DataError(spotAt(text, bad, file), "binary or not UTF-8 text");
    }
    StructureScan(text, file, limits).run();

    TextBuffer buffer(text);
    std::istream in(&buffer);
    TreeBuilder builder(text, file, limits);
    try {
        YAML::Parser parser(in);
        if (parser.HandleNextDocument(builder)) parser.HandleNextDocument(builder);
    } catch (const DataError&) {
        throw;
    } catch (const YAML::DeepRecursion& e) {
        throw DataError(spotOf(e.mark, file), depthMessage(limits.maxDepth));
    } catch (const YAML::Exception& e) {
        throw DataError(spotOf(e.mark, file), "syntax error: " + e.msg);
    } catch (const std::bad_alloc&) {
        throw DataError(SourceSpot{file}, "out of memory while reading");
    } catch (const std::exception& e) {
        throw DataError(SourceSpot{file}, std::string("cannot read: ") + e.what());
    }
    if (!builder.hasRoot()) throw DataError(SourceSpot{file, 1, 1}, "empty file");
    DataNode root = builder.take();
    if (root.isNull()) throw DataError(root.spot(), "empty file");
    return root;
}

}  // namespace zel
