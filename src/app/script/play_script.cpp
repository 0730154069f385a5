/*
 * Turns play script text into a list of parsed lines plus a list of faults. Each line is split
 * into tokens, which a LineReader hands out in order to parseCommand and its helpers. A LineFault
 * thrown anywhere in there drops that one line and is recorded with file and line number, and
 * reading goes on. Includes are expanded on the spot by recursion, so their lines land in the same
 * list in the order they will run. Conditions are checked against the registered types, so those
 * have to be registered before parsing.
 */
#include "app/script/play_script.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/assets/data_node.hpp"
#include "engine/core/types.hpp"
#include "engine/scene/component.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace zel::app {
namespace {

// The outermost script counts as one, so includes can go 15 levels below it.
constexpr int kMaxIncludeDepth = 16;
// 4 MiB, applied to each file on its own rather than to a script and its includes together.
constexpr size_t kMaxScriptBytes = 4 << 20;

// The quoted flag has to travel with the text, since a quoted word is never taken as a keyword or
// number: "5" in quotes is text, a bare 5 is a number.
struct Token {
    std::string text;
    bool quoted = false;
    size_t begin = 0, end = 0;  ///< Where it stands in the line, quotes included.
};

/// A bad line; caught per line so that one read reports every fault.
struct LineFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // A # starts a comment only where a new token could begin; within a word, as in a#b, or
        // inside quotes it is an ordinary character.
        if (line[i] == '#') break;
        Token t;
        t.begin = i;
        if (line[i] == '"') {
            t.quoted = true;
            for (++i;; ++i) {
                // Quotes cannot run over a line end, because the text arrives here one line at a
                // time.
                if (i >= line.size()) throw LineFault("a quote is not closed");
                if (line[i] == '"') break;
                // Only an escaped quote or backslash loses its leading backslash; before any other
                // character the backslash stays in the text, so "a\b" keeps all three characters.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
                t.text += line[i];
            }
            // Steps over the closing quote. No space is required after it, so "a"b gives two
            // tokens.
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
        }
        t.end = i;
        tokens.push_back(std::move(t));
    }
    return tokens;
}

std::optional<double> number(const Token& t) {
    if (t.quoted) return std::nullopt;
    double v = 0;
    // from_chars ignores the locale, so the decimal sign is a point everywhere. The end has to
    // match the token's end, which refuses "3s" instead of reading it as 3.
    auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
    // from_chars also accepts "inf" and "nan"; the finite test keeps them out.
    if (ec != std::errc() || end != t.text.data() + t.text.size() || !std::isfinite(v)) return std::nullopt;
    // Seconds, pixels and the fields compared with are floats: past their range a number would become infinite.
    if (std::abs(v) > std::numeric_limits<float>::max()) return std::nullopt;
    return v;
}

// Walks the tokens of one line from left to right. It keeps only a view of the raw line, so that
// text has to outlive the reader. References returned by take stay valid as long as the reader
// does, because the token list is never changed after construction.
class LineReader {
public:
    LineReader(std::string_view raw, std::vector<Token> tokens) : raw_(raw), tokens_(std::move(tokens)) {}

    bool more() const { return next_ < tokens_.size(); }
    const Token& take(const char* what) {
        if (!more()) throw LineFault(std::string("expected ") + what);
        return tokens_[next_++];
    }
    void word(const char* expected) {
        if (!more() || tokens_[next_].quoted || tokens_[next_].text != expected)
            throw LineFault(std::string("expected '") + expected + "'" +
                            (more() ? ", not " + show(tokens_[next_]) : ""));
        ++next_;
    }
    /// Takes the word if it comes next; a line may leave it out.
    bool optionalWord(const char* expected) {
        if (!more() || tokens_[next_].quoted || tokens_[next_].text != expected) return false;
        ++next_;
        return true;
    }
    float seconds() {
        const Token& t = take("a number of seconds");
        auto v = number(t);
        if (!v || *v < 0) throw LineFault("expected a number of seconds, not " + show(t));
        return float(*v);
    }
    ScreenPoint point() {
        const Token& t = take("\"object path\" or X Y");
        // A quoted token is an object path and leaves the pixels at zero; two bare numbers leave
        // the path empty. The path therefore tells the two forms apart.
        if (t.quoted) return {t.text, {}};
        auto x = number(t);
        if (!x) throw LineFault("expected \"object path\" or X Y, not " + show(t));
        const Token& ty = take("Y after X");
        auto y = number(ty);
        if (!y) throw LineFault("expected a Y pixel, not " + show(ty));
        return {{}, {float(*x), float(*y)}};
    }
    /// One quoted text, or the rest of the line as written.
    std::string rest(const char* what) {
        if (!more()) throw LineFault(std::string("expected ") + what);
        // Only a single quoted token is unwrapped. With more on the line the raw text is taken, so
        // type "a" b types the quotes as well, and spacing between words is kept.
        if (tokens_[next_].quoted && next_ + 1 == tokens_.size()) return tokens_[next_++].text;
        size_t from = tokens_[next_].begin, to = tokens_.back().end;
        // Marks the whole line as read, so that the later call to end finds nothing left over.
        next_ = tokens_.size();
        return std::string(raw_.substr(from, to - from));
    }
    void end() {
        if (more()) throw LineFault("unexpected " + show(tokens_[next_]));
    }
    static std::string show(const Token& t) { return t.quoted ? '"' + t.text + '"' : "'" + t.text + "'"; }

private:
    std::string_view raw_;
    std::vector<Token> tokens_;
    size_t next_ = 0;
};

// The word "changes" is absent from this table because it takes no value; condition deals with it
// before calling here.
Comparison comparison(const Token& t) {
    static const std::pair<const char*, Comparison> ops[] = {
        {"==", Comparison::Equal},     {"!=", Comparison::NotEqual}, {"<", Comparison::Less},
        {"<=", Comparison::LessEqual}, {">", Comparison::Greater},   {">=", Comparison::GreaterEqual}};
    if (!t.quoted)
        for (auto& [text, op] : ops)
            if (t.text == text) return op;
    throw LineFault("expected one of == != < <= > >= changes, not " + LineReader::show(t));
}

Condition condition(LineReader& in) {
    Condition c;
    // A pointer, because it moves on to the next token when the line starts with a quoted object
    // path.
    const Token* first = &in.take("Type.field");
    if (first->quoted) {
        c.objectPath = first->text;
        first = &in.take("Type.field after the object's path");
    }
    const Token& subject = *first;
    auto dot = subject.text.find('.');
    // Both sides of the first dot must be non-empty. A second dot stays in the field's name: A.b.c
    // asks type A for a field b.c.
    if (subject.quoted || dot == std::string::npos || dot == 0 || dot + 1 == subject.text.size())
        throw LineFault("expected Type.field, not " + LineReader::show(subject));
    c.typeName = subject.text.substr(0, dot);
    c.field = subject.text.substr(dot + 1);
    // Checked while parsing, so that a misspelt type or field is reported before the script runs,
    // with the nearest known name when there is one.
    const TypeInfo* type = Types::find(c.typeName);
    if (type && !type->isA(Types::get<Component>())) throw LineFault(c.typeName + " is not a component type");
    if (!type) {
        std::string near = Types::nearest(c.typeName);
        throw LineFault("no component type " + c.typeName + (near.empty() ? "" : "; did you mean " + near + "?"));
    }
    if (!type->findField(c.field)) {
        std::string near = type->nearestField(c.field);
        throw LineFault(c.typeName + " has no field " + c.field + (near.empty() ? "" : "; did you mean " + near + "?"));
    }
    const Token& op = in.take("a comparison");
    if (!op.quoted && op.text == "changes") {
        c.comparison = Comparison::Changes;
        // Rebuilt from the tokens rather than copied, so spacing is uniform and a trailing
        // "within" part is left out.
        c.text = (c.objectPath.empty() ? "" : '"' + c.objectPath + "\" ") + subject.text + " changes";
        return c;
    }
    c.comparison = comparison(op);
    const Token& v = in.take("a value");
    // The form of the token decides the value's type: quotes make text, the exact words True and
    // False make a bool, and anything else has to be a number.
    if (v.quoted)
        c.value = Value(v.text);
    else if (v.text == "True" || v.text == "False")
        c.value = Value(v.text == "True");
    else if (auto n = number(v)) {
        // 3 becomes an integer, while 3.0 and 3e2 stay floating point. The limit lies just under 2
        // to the power 53, up to which a double holds whole numbers exactly, so the conversion
        // loses nothing.
        bool whole = v.text.find_first_of(".eE") == std::string::npos && std::abs(*n) < 9e15;
        c.value = whole ? Value(std::int64_t(*n)) : Value(*n);
    } else
        throw LineFault("expected a number, \"text\", True or False, not " + LineReader::show(v));
    c.text = (c.objectPath.empty() ? "" : '"' + c.objectPath + "\" ") + subject.text + " " + op.text + " " +
             (v.quoted ? LineReader::show(v) : v.text);
    return c;
}

ScriptLine parseCommand(LineReader& in) {
    ScriptLine line;
    const Token& command = in.take("a command");
    const std::string& name = command.text;
    // Quoting the command is refused even when its text matches a known one.
    if (command.quoted) throw LineFault("expected a command, not " + LineReader::show(command));
    if (name == "until") {
        line.command = Command::Until;
        line.condition = condition(in);
        in.word("within");
        line.seconds = in.seconds();
    } else if (name == "expect") {
        line.command = Command::Expect;
        line.condition = condition(in);
        // A single reading has nothing earlier to compare with, so "changes" parses as a condition
        // but is turned down here.
        if (line.condition.comparison == Comparison::Changes)
            throw LineFault("expect reads the field once; a change is waited for with until");
    } else if (name == "tap" || name == "press" || name == "move") {
        line.command = name == "tap" ? Command::Tap : name == "press" ? Command::Press : Command::Move;
        line.from = in.point();
    } else if (name == "drag") {
        line.command = Command::Drag;
        line.from = in.point();
        in.word("to");
        line.to = in.point();
        in.word("over");
        line.seconds = in.seconds();
        // The word may be missing, in which case hold is false; any other word in its place is
        // refused by end.
        line.hold = in.optionalWord("hold");
    } else if (name == "release") {
        line.command = Command::Release;
    } else if (name == "wheel") {
        line.command = Command::Wheel;
        line.from = in.point();
        const Token& t = in.take("a number of notches");
        auto n = number(t);
        if (!n || *n == 0) throw LineFault("expected a number of notches other than 0, not " + LineReader::show(t));
        line.notches = float(*n);
    } else if (name == "key") {
        line.command = Command::Key;
        line.text = in.take("a key name").text;
    } else if (name == "type") {
        line.command = Command::Type;
        line.text = in.rest("text to type");
    } else if (name == "wait") {
        line.command = Command::Wait;
        line.seconds = in.seconds();
    } else if (name == "screenshot") {
        line.command = Command::Screenshot;
        line.text = in.take("a file name").text;
        auto ext = std::filesystem::path(line.text).extension().string();
        // Only this copy of the extension is lowered, so "A.PNG" passes and keeps its name. The
        // cast matters because tolower is undefined for negative char values.
        for (auto& ch : ext) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        if (ext != ".png") throw LineFault("a screenshot is a .png file, not '" + line.text + "'");
    } else if (name == "random") {
        line.command = Command::Random;
        line.seconds = in.seconds();
    } else if (name == "wild-drags" || name == "watch-figures") {
        line.command = name == "wild-drags" ? Command::WildDrags : Command::WatchFigures;
        line.text = in.take("a prefix for the pictures").text;
    } else if (name == "counts") {
        line.command = Command::Counts;
    } else if (name == "expect-error") {
        line.command = Command::ExpectError;
        line.text = in.rest("the text of the error");
    } else {
        throw LineFault("unknown command '" + name + "'");
    }
    // Shared by all commands: words left over make the line a fault instead of being ignored.
    in.end();
    return line;
}

/// Reads a script or an include into `text`; on failure, why. Only a regular file of reasonable size is read, so that
/// a device or a pipe named by mistake is refused instead of read for ever.
std::optional<std::string> readScriptText(const std::filesystem::path& file, std::string& text) {
    try {
        text = readContentFile(file, file.string(), kMaxScriptBytes);
    } catch (const DataError& e) {
        // An empty file is a valid script with no lines, so this one error is turned into success
        // with empty text; callers see any other as the reason for failing.
        if (e.message() != "empty file") return e.message();
        text.clear();
    }
    return std::nullopt;
}

// Recurses for includes, with the chain of files now open passed in "including" and results
// appended to the one shared PlayScript.
void parseInto(PlayScript& out, std::string_view text, const std::filesystem::path& file,
               std::vector<std::filesystem::path>& including) {
    std::string name = file.string();
    int number = 0;
    size_t start = 0;
    // With <= an empty text still makes one pass, as does the empty piece after a final newline;
    // both yield no tokens and are skipped.
    while (start <= text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) stop = text.size();
        std::string_view raw = text.substr(start, stop - start);
        start = stop + 1;
        // Counted before anything can skip the line, so blank and comment lines keep the reported
        // numbers in step with the file.
        ++number;
        try {
            std::vector<Token> tokens = tokenize(raw);
            if (tokens.empty()) continue;
            if (!tokens[0].quoted && tokens[0].text == "include") {
                LineReader in(raw, tokens);
                in.take("include");
                // Relative names start from the folder of the file that holds the include, not
                // from the working directory; an absolute name replaces that folder entirely.
                std::filesystem::path target = file.parent_path() / in.take("a file to include").text;
                in.end();
                std::error_code ec;
                // Resolves links and dots so that one file written two ways compares equal. The
                // weak form accepts a file that does not exist, which the read below then reports.
                auto canonical = std::filesystem::weakly_canonical(target, ec);
                // Only files still open are compared, so including the same file twice in a row is
                // allowed, while A including B including A is a fault.
                for (auto& open : including)
                    if (open == canonical) throw LineFault("'" + target.string() + "' includes itself");
                if (including.size() >= kMaxIncludeDepth) throw LineFault("includes nest too deeply");
                std::string body;
                if (auto why = readScriptText(target, body))
                    throw LineFault("cannot include '" + target.string() + "': " + *why);
                // Pushed and popped around the recursion. Bad lines in the included file are
                // caught inside that call, so they do not skip the pop.
                including.push_back(canonical);
                parseInto(out, body, target, including);
                including.pop_back();
                continue;
            }
            LineReader in(raw, tokens);
            ScriptLine line = parseCommand(in);
            line.file = name;
            line.line = number;
            out.lines.push_back(std::move(line));
        } catch (const LineFault& fault) {
            // Gives, for example, "a.play:12: unknown command 'tpa'"; inside an include the name
            // is the included file's.
            out.faults.push_back(name + ":" + std::to_string(number) + ": " + fault.what());
        }
    }
}

}  // namespace

// The file need not be readable here: its path serves to name faults, to locate includes and to
// recognise a script that includes itself.
PlayScript parsePlayScript(std::string_view text, const std::filesystem::path& file) {
    PlayScript script;
    std::error_code ec;
    // Starting the chain with the script itself is what lets a direct self-include be caught.
    std::vector<std::filesystem::path> including{std::filesystem::weakly_canonical(file, ec)};
    parseInto(script, text, file, including);
    return script;
}

PlayScript readPlayScript(const std::filesystem::path& file) {
    std::string body;
    // An unreadable script gives a result with one fault and no lines, so callers look for failure
    // in one place: the fault list.
    if (auto why = readScriptText(file, body)) {
        PlayScript script;
        script.faults.push_back(file.string() + ": cannot read this script: " + *why);
        return script;
    }
    return parsePlayScript(body, file);
}

}  // namespace zel::app
