/*
 * Feeds text to parseData and checks the tree that comes back or the single DataError that is
 * thrown, down to its line and column. Broken and oversized input runs from a table, with small
 * helpers building the texts too long to write out. The other tests fix what a good parse keeps:
 * key order, quoting, source spots and aliases expanded into copies. Tight limits on depth, nodes
 * or bytes are passed where a short text should reach them.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/assets/data_node.hpp"

namespace zel {
namespace {

// Joins the piece to itself the given number of times; zero gives an empty string.
std::string repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

/// Nine anchors, each a list of nine aliases to the one before: 9^9 nodes if expanded.
std::string aliasBomb() {
    std::string text = "a: &a [x, x, x, x, x, x, x, x, x]\n";
    // Runs from b to i, eight lines on top of the one for a. Each name refers to the letter before
    // it, so c becomes "c: &c [*b, *b, ...]" with nine aliases.
    for (char name = 'b'; name <= 'i'; ++name) {
        std::string alias = std::string("*") + char(name - 1);
        text += fmt::format("{}: &{} [{}]\n", name, name, alias + repeat(", " + alias, 8));
    }
    return text;
}

// Writes one "k:" per line, each a space deeper than the last, so every line opens a map inside
// the one before. The last key has no value, and callers may append one. The size grows with the
// square of the depth: 10,000 levels take about 50 million bytes, hence the raised byte limit in
// that case.
std::string indentedMaps(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += std::string(size_t(i), ' ') + "k:\n";
    return text;
}

// One refused text. The message is a part of the error's own text, line and column count from 1,
// and limits left out mean the parser's defaults.
struct Hostile {
    const char* name;
    std::string text;
    const char* message;
    int line, column;
    ParseLimits limits = {};
};

// Unclosed quotes and brackets are reported where they open, not where the text ends. Limits are
// reported at the first thing beyond them: with four characters per "{a: ", the 65th brace stands
// in column 64 * 4 + 1 = 257, and with two per dash the 65th dash in column 129. With maxBytes 6
// the seventh byte is the colon after b, at 2:2.
TEST(ParseData, HostileInputGivesOneErrorWithItsSpot) {
    // In the alias bomb the list at a counts 10 nodes, b 91, c 820 and f 597,871, and the first
    // alias in g, at 7:8, would add that many again. Depth counts through aliases as well: the
    // outer map, 30 brackets and the 40 levels of a make 71, though neither line alone passes 64.
    // The strings holding a NUL byte to be tested need an explicit length, and the UTF-16 literal
    // is split so that its "a" is not read as part of the hex escape.
    const Hostile cases[] = {
        {"unclosed double quote", "name: \"Wave hello\nlevel: 3\n", "unclosed quote", 1, 7},
        {"unclosed single quote", "a: 1\nb: 'it''s\n", "unclosed quote", 2, 4},
        {"unclosed bracket", "rotation: [0, 180\nname: x\n", "unclosed '['", 1, 11},
        {"unclosed brace in a list", "- {a: [1, 2]\n- b\n", "unclosed '{'", 1, 3},
        {"bad syntax", "a: b: c\n", "syntax error", 1, 5},
        {"tab indentation", "a:\n\tb: 1\n", "tab used for indentation", 2, 1},
        {"duplicate key", "speed: 1\nname: x\nspeed: 2\n", "duplicate key 'speed'", 3, 1},
        {"duplicate key in a flow map", "- {a: 1, a: 2}\n", "duplicate key 'a'", 1, 10},
        {"alias bomb", aliasBomb(), "too many nodes (alias expansion?)", 7, 8},
        {"alias inside itself", "a: &a [1, *a]\n", "alias inside the list or map it names", 1, 11},
        {"unknown alias", "a: *nowhere\n", "syntax error", 1, 4},
        {"too many nodes in brackets", "[1, 2, 3, 4, 5]", "too many nodes", 1, 14, {.maxNodes = 5}},
        {"too many nodes in a list", "- 1\n- 2\n- 3\n", "too many nodes", 3, 3, {.maxNodes = 3}},
        {"100,000 brackets", repeat("[", 100'000), "nesting deeper than 64 levels", 1, 65},
        {"100,000 braces", repeat("{a: ", 100'000), "nesting deeper than 64 levels", 1, 257},
        {"10,000 indented maps", indentedMaps(10'000), "nesting deeper than 64 levels", 65, 65, {.maxBytes = 64 << 20}},
        {"10,000 dashes", repeat("- ", 10'000) + "x\n", "nesting deeper than 64 levels", 1, 129},
        {"deep through an alias",
         "a: &a " + repeat("[", 40) + repeat("]", 40) + "\nb: " + repeat("[", 30) + "*a" + repeat("]", 30),
         "nesting deeper than 64 levels", 2, 34},
        {"empty", "", "empty file", 1, 1},
        {"whitespace only", "  \n\n\t\n", "empty file", 1, 1},
        {"comment only", "# nothing here\n", "empty file", 1, 1},
        {"bare document marker", "---\n", "empty file", 2, 1},
        {"NUL byte", std::string("a: 1\nb: \0\n", 10), "binary or not UTF-8 text", 2, 4},
        {"cut-off UTF-8", "name: caf\xC3\n", "binary or not UTF-8 text", 1, 10},
        {"overlong UTF-8", "a: \xC0\xAF\n", "binary or not UTF-8 text", 1, 4},
        {"UTF-16 text",
         "\xFF\xFE"
         "a\0:\0",
         "binary or not UTF-8 text", 1, 1},
        {"two documents", "a: 1\n---\nb: 2\n", "more than one document", 2, 1},
        {"list as key", "? [a]\n: 1\n", "a key must be a name", 1, 3},
        {"too large", "a: 1\nb: 2\n", "file too large", 2, 2, {.maxBytes = 6}},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        auto started = std::chrono::steady_clock::now();
        try {
            parseData(c.text, "levels/bad.yaml", c.limits);
            ADD_FAILURE() << "parsed without an error";
        } catch (const DataError& error) {
            // Looks for a part of the message, so that the wording around it may differ; the spot
            // must match exactly.
            EXPECT_NE(error.message().find(c.message), std::string::npos) << error.what();
            EXPECT_EQ(error.spot().line, c.line) << error.what();
            EXPECT_EQ(error.spot().column, c.column) << error.what();
            EXPECT_EQ(std::string(error.what()),
                      fmt::format("levels/bad.yaml:{}:{}: {}", c.line, c.column, error.message()));
        }
        // A guard against hangs, with room for slow sanitizer builds.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    }
}

TEST(ParseData, NestingUpToTheLimitIsFine) {
    ParseLimits limits{.maxDepth = 8};
    EXPECT_NO_THROW(parseData(repeat("[", 8) + repeat("]", 8), "a.yaml", limits));
    // Six maps from the helper, the map holding the last k and the list make exactly 8. The x
    // inside is not counted, since scalars open no level.
    EXPECT_NO_THROW(parseData(indentedMaps(6) + std::string(6, ' ') + "k: [x]\n", "a.yaml", limits));
    EXPECT_THROW(parseData(repeat("[", 9) + repeat("]", 9), "a.yaml", limits), DataError);
    EXPECT_THROW(parseData(indentedMaps(7) + std::string(7, ' ') + "k: [x]\n", "a.yaml", limits), DataError);
}

TEST(ParseData, MapsKeepFileOrderAndScalarsKeepQuoting) {
    DataNode root =
        parseData("zeta: 7\nalpha: \"7\"\nmid: |\n  two\n  lines\nnothing: ~\nnull: 1\nlabel: 'it''s'\n", "order.yaml");
    ASSERT_TRUE(root.isMap());
    std::vector<std::string> keys;
    for (const DataNode::Entry& entry : root.entries()) keys.push_back(entry.key.text());
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid", "nothing", "null", "label"}));

    EXPECT_FALSE(root.find("zeta")->quoted());
    EXPECT_TRUE(root.find("alpha")->quoted());
    EXPECT_EQ(root.find("alpha")->text(), "7");
    // Block text counts as quoted, so a number written that way stays text, like the "7" above.
    EXPECT_TRUE(root.find("mid")->quoted());
    EXPECT_EQ(root.find("mid")->text(), "two\nlines\n");
    EXPECT_TRUE(root.find("nothing")->isNull());
    // As a key, null is an ordinary name; the bare ~ one line above it in the text is a null
    // value.
    EXPECT_EQ(root.find("null")->text(), "1");
    EXPECT_EQ(root.find("label")->text(), "it's");
    EXPECT_EQ(root.find("absent"), nullptr);
    // Looking up a key in a scalar gives nullptr rather than an error.
    EXPECT_EQ(root.find("zeta")->find("x"), nullptr);
}

TEST(ParseData, SpotsPointAtWhereThingsAreWritten) {
    // The text opens with a UTF-8 byte order mark, which the parser has to get past before the
    // first key.
    DataNode root = parseData(
        "\xEF\xBB\xBFname: Wave hello\n"
        "children:\n"
        "  - name: Toy\n"
        "    rotation: [0, 180, 0]\n",
        "levels/wave_hello.yaml");
    const DataNode& toy = root.find("children")->items().at(0);
    // A map in a list starts at its first key, after the dash, so the spot is column 5 and not 3.
    EXPECT_EQ(toy.spot().str(), "levels/wave_hello.yaml:3:5");
    EXPECT_EQ(toy.entries().at(1).key.spot().str(), "levels/wave_hello.yaml:4:5");
    const DataNode* rotation = toy.find("rotation");
    // The spot of a value is its own first character: four spaces, "rotation:" and a space put the
    // bracket in column 15.
    EXPECT_EQ(rotation->spot().str(), "levels/wave_hello.yaml:4:15");
    EXPECT_EQ(rotation->items().at(1).spot().str(), "levels/wave_hello.yaml:4:19");
    // Every node of a document shares the one file name.
    EXPECT_EQ(rotation->spot().file.get(), root.spot().file.get());
}

TEST(ParseData, AliasesBecomeCopies) {
    DataNode root = parseData("base: &b {speed: 2, tags: [a, b]}\nother: *b\nlist: [*b, *b]\n", "a.yaml");
    const DataNode* base = root.find("base");
    const DataNode* other = root.find("other");
    ASSERT_TRUE(other->isMap());
    EXPECT_EQ(other->find("speed")->text(), "2");
    EXPECT_EQ(other->find("tags")->items().at(1).text(), "b");
    // Seven nodes each: the map, its two keys, the 2, the tag list and its two tags. A copy counts
    // in full, which is what lets the node limit stop an alias bomb.
    EXPECT_EQ(other->nodeCount(), base->nodeCount());
    EXPECT_EQ(root.find("list")->items().at(1).find("tags")->size(), 2u);
    // The root, three keys, the map, its copy, and a list of two more copies.
    EXPECT_EQ(root.nodeCount(), 1u + 3 + 7 + 7 + (1 + 7 + 7));
}

// Brackets, quotes and comment signs inside plain or block text must not count as structure. Most
// texts end in a "next" key, which is found with its value only if the parser came out of the odd
// part in the right place.
TEST(ParseData, UnusualButValidTextIsNotMistakenForStructure) {
    struct Valid {
        const char* text;
        const char* key;
        const char* value;
    };
    const Valid cases[] = {
        {"hint: press [A to jump\n", "hint", "press [A to jump"},
        {"hint: don't \"stop\n", "hint", "don't \"stop"},
        {"hint: \"a # not a comment [\"\n", "hint", "a # not a comment ["},
        {"url: http://x.y/[z\n", "url", "http://x.y/[z"},
        {"text: |\n  [ { \" '\n  \tindented with a tab\nnext: 1\n", "next", "1"},
        {"text: >\n  [[[[\n\n  ''''\nnext: 2\n", "next", "2"},
        {"text: wraps over\n  [ more lines\n  \" and more\nnext: 3\n", "next", "3"},
        {"list: [a, 'b]',\n  \"c}\", {d: e}]\nnext: 4\n", "next", "4"},
        {"a:\n- 1\n- 2\nnext: 5\n", "next", "5"},
        {"a: 1\r\nnext: 6\r\n", "next", "6"},
        {"'quoted key': [1]\nnext: 7 # comment [\n", "next", "7"},
        {"flow: [a, # comment \"\n  b]\nnext: 8\n", "next", "8"},
    };
    for (const Valid& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // Depth 3 is just enough for the deepest real nesting here, a map in a list in a map.
            // The four brackets in the block text would break the limit if they were counted.
            DataNode root = parseData(c.text, "a.yaml", {.maxDepth = 3});
            const DataNode* value = root.find(c.key);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->text(), c.value);
        } catch (const DataError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST(DataNode, BuiltByHand) {
    DataNode node = DataNode::map({{DataNode::scalar("a"), DataNode::list({DataNode::scalar("1"), DataNode::null()})}});
    EXPECT_EQ(node.size(), 1u);
    EXPECT_EQ(node.find("a")->size(), 2u);
    // The map, its key, the list, the 1 and the null; keys and nulls count like other nodes.
    EXPECT_EQ(node.nodeCount(), 5u);
    EXPECT_EQ(DataNode::scalar("x").size(), 0u);
    // An error without a file shows its message alone, and a spot without a line shows the file
    // name alone.
    EXPECT_STREQ(DataError(SourceSpot{}, "no file").what(), "no file");
    EXPECT_EQ(SourceSpot{std::make_shared<const std::string>("f.yaml")}.str(), "f.yaml");
}

}  // namespace
}  // namespace zel
