/*
 * Feeds fuzz input to five parts of the program: templates, model import, play scripts, the debug
 * console and level generation from images. prepare must run first, since it registers the types
 * and sets the content folder and scratch folder that the entry points share. Those that need a
 * world build a fresh one on each call, so objects do not carry over from one input to the next.
 * Input that is refused by a null result or an expected exception counts as a normal outcome,
 * while a broken promise goes through expect, which aborts the process.
 */
#include "fuzz/fuzz_inputs.hpp"

#include "app/script/play_script.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/assets/resources.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/canvas/text_field.hpp"
#include "engine/engine_types.hpp"
#include "engine/model/model_import.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/game_types.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/services/devtools/debug_console.hpp"
#include "game/variants/generation/level_generator.hpp"
#include "game/variants/generation/texture_color_scanner.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace zel::fuzz {
namespace {

namespace fs = std::filesystem;

// Null until prepare has run; every world that loads content is handed this same read-only folder.
std::shared_ptr<const ContentFolder> g_content;
fs::path g_scratch;  ///< This process's own folder for model files, with copies of the content's buffers.

// Registered to run at exit, so errors go into ec rather than being thrown, and nothing is removed
// when no folder was ever made.
void removeScratch() {
    std::error_code ec;
    if (!g_scratch.empty()) fs::remove_all(g_scratch, ec);
}

// Truncates first, so a short input never keeps the tail of a longer one written to the same file
// before. The check after the write also catches a file that could not be opened.
void write(const fs::path& file, const void* bytes, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), std::streamsize(size));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

/// Stops the run on a broken promise of the code under test, so that the input lands among the findings.
void expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

// The pieces are views into text and live no longer than it does. The result is never empty: ""
// gives one empty line, and "a\n" gives "a" and "", because the loop still runs when at equals the
// size.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    for (size_t at = 0; at <= text.size();) {
        size_t end = std::min(text.find('\n', at), text.size());
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// ---- the console ---------------------------------------------------------------------------------------------------

const char* const kConsole = R"(
name: Console
components:
  - RectTransform
  - DebugConsole
  - TextField
  - CurrencyManager
  - DebugCommands: {console: "/:DebugConsole"}
)";

/// Every way of reading a command, each held to what it promises.
void walkCommand(const std::string& line) {
    using game::DebugConsoleEvent;
    DebugConsoleEvent e(line);
    const std::vector<std::string> words = e.words;
    // Each white-space character separates two words, so two in a row enclose an empty one: "give
    // 5" has 2 gaps and 3 words. The cast keeps std::isspace defined for bytes above 127.
    size_t gaps = size_t(std::count_if(line.begin(), line.end(),
                                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }));
    expect(words.size() == gaps + 1, "a command has one word more than it has white-space characters");

    // An empty line still has one word, the empty one, so words[0] exists. The cursor is compared
    // only after isString has run, as && evaluates from left to right.
    expect(e.isString(words[0]) && e.iteratedIndex == 1, "isString matches the first word and moves past it");
    for (size_t i = 1; i < words.size(); ++i) expect(e.andString(words[i]), "andString matches the word at the cursor");
    // Asks for the empty string on purpose: a missing word must not be mistaken for an empty one.
    expect(!e.andString(""), "andString past the last word matches nothing");
    expect(e.isStrings(words) && size_t(e.iteratedIndex) == words.size(), "isStrings matches the whole command");
    // One more empty word than the command has, so the only thing that can fail the match is the
    // length.
    std::vector<std::string> longer = words;
    longer.emplace_back();
    expect(!e.isStrings(longer), "isStrings with more words than the command matches nothing");

    e.iteratedIndex = 0;
    // Each round must move the cursor on by exactly one word or the loop would not end. For a
    // number, andInt steps forward, popInt steps back and the increment steps forward again; for
    // any other word, andString steps past it.
    while (size_t(e.iteratedIndex) < words.size()) {
        int at = e.iteratedIndex;
        int value = 0;
        // The static parser gives the expected answer, against which andInt, popInt and getInt are
        // all compared.
        bool whole = DebugConsoleEvent::parseInt(words[size_t(at)], value);
        if (e.andInt()) {
            expect(whole && e.iteratedIndex == at + 1, "andInt accepts a whole number and moves past it");
            expect(e.popInt() == value && e.iteratedIndex == at, "popInt gives back the number andInt accepted");
            expect(e.getInt(at) == value, "getInt reads the word as andInt did");
            ++e.iteratedIndex;
        } else {
            expect(!whole && e.iteratedIndex == at, "andInt refuses only what is not a whole number, staying put");
            // Only invalid_argument is accepted here; another exception type leaves the function.
            // The expect inside the try cannot be swallowed by the catch, since it aborts instead
            // of throwing.
            try {
                e.getInt(at);
                expect(false, "getInt reads a word andInt refused");
            } catch (const std::invalid_argument&) {}
            e.andString(words[size_t(at)]);
        }
    }
    // The two nearest indexes outside the command, one before the first word and one past the
    // last.
    for (int bad : {-1, int(words.size())}) {
        try {
            e.getInt(bad);
            expect(false, "getInt reads a word that is not there");
        } catch (const std::out_of_range&) {}
    }

    e.iteratedIndex = 0;
    // For "add 5" the letters come to 4 and the words to 2, so the text must be 6 characters long,
    // including the space after the last word.
    std::string all = e.remainingText();
    size_t letters = 0;
    for (const std::string& w : words) letters += w.size();
    expect(all.size() == letters + words.size() && e.iteratedIndex == 0,
           "remainingText is every word with a space after it, and rewinds");
}

// ---- level images
// ----------------------------------------------------------------------------------------------------

/// The toy track's colours, one character each; 'x' is a colour no plug-in takes.
struct Paint {
    char key;
    std::uint8_t r, g, b;
};
// These values must stay in step with the colours in kLevelSetup: 'c' is the #FFD93D of carColor,
// for example. If one side changes alone, that character draws a colour the generator's setup does
// not list.
const Paint kPaints[] = {
    {'g', 0x6B, 0xCB, 0x77}, {'G', 0x4D, 0x96, 0xFF}, {'k', 0xFF, 0x9F, 0x45}, {'c', 0xFF, 0xD9, 0x3D},
    {'R', 0xFF, 0x3B, 0x3B}, {'o', 0x00, 0xE5, 0xFF}, {'f', 0xFF, 0xFF, 0xFF}, {'i', 0xC0, 0x4D, 0xFF},
    {'d', 0x7A, 0x3B, 0x00}, {'F', 0x00, 0x00, 0x00}, {'a', 0xFF, 0x00, 0xAA}, {'t', 0x8A, 0x8A, 0x8A},
    {'s', 0x00, 0xFF, 0x00}, {'b', 0x00, 0x00, 0xAA}, {'B', 0xAA, 0x77, 0x00}, {'x', 0x12, 0x34, 0x56},
};

/// Every plug-in, with the toy track's colours and parts (those it has no part for place empty objects).
const char* const kLevelSetup = R"(
name: Level
components:
  - LevelGeneratorColorConfig:
      groundPlatforms: ["#6BCB77", "#4D96FF"]
      crumblingColor: "#FF9F45"
      carColor: "#FFD93D"
      redObstacleColor: "#FF3B3B"
      collectibleStackColor: "#00E5FF"
      fanColor: "#FFFFFF"
      ringColor: "#C04DFF"
      dominosColor: "#7A3B00"
      finishRampColor: "#000000"
      aiControlGuideColor: "#FF00AA"
      stairsColor: "#8A8A8A"
      greenSpringPlatformColor: "#00FF00"
      blueBalancePlatformColor: "#0000AA"
      bridgeColor: "#AA7700"
  - LevelGenerator:
      colorConfig: "/:LevelGeneratorColorConfig"
      plugins:
        - /Plugins:CarLevelGeneratorPlugin
        - /Plugins:PlatformLevelGeneratorPlugin
        - /Plugins:CollectibleLevelGeneratorPlugin
        - /Plugins:RedObstacleLevelGeneratorPlugin
        - /Plugins:FanLevelGeneratorPlugin
        - /Plugins:RingLevelGeneratorPlugin
        - /Plugins:DominoLevelGeneratorPlugin
        - /Plugins:FinishRampLevelGeneratorPlugin
        - /Plugins:SpringPlatformLevelGeneratorPlugin
        - /Plugins:CarControlGuideLevelGeneratorPlugin
children:
  - name: Plugins
    components:
      - CarLevelGeneratorPlugin: {template: parts/generation/car, offset: [0, -0.5]}
      - PlatformLevelGeneratorPlugin:
          floatingPlatformTemplate: parts/generation/platform
          crumblingPlatformTemplate: parts/generation/crumbling_platform
          collectibleGeneratorTemplate: parts/generation/coin
          autoGenerateCollectibles: true
      - CollectibleLevelGeneratorPlugin
      - RedObstacleLevelGeneratorPlugin:
          priorityOrder: 1
          leaningObstacleTemplate: parts/generation/leaning_board
          cylinderObstacelTemplate: parts/generation/cylinder_obstacle
          stairCylindersObstacelTemplate: parts/generation/stair_cylinders
      - FanLevelGeneratorPlugin: {template: parts/generation/fan, offset: [0, -0.5]}
      - RingLevelGeneratorPlugin: {template: parts/generation/ring}
      - DominoLevelGeneratorPlugin:
          template: parts/generation/domino
          offset: [0, -0.05]
          dominoMaterials: [materials/lilac, materials/sky, materials/butter]
      - FinishRampLevelGeneratorPlugin: {template: parts/generation/finish_ramp, offset: [0, -0.25]}
      - SpringPlatformLevelGeneratorPlugin: {template: /Templates/Spring}
      - CarControlGuideLevelGeneratorPlugin: {template: /Templates/Guide}
  - name: Templates
    active: false
    children:
      - {name: Spring, scale: [1, 0.2, 3]}
      - {name: Guide}
)";

/// The text's pixels as a texture keeps them: 8-bit RGBA, top row first. Null for an empty picture.
bool drawLevelImage(std::string_view text, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    // The longest line sets the width. Text made of nothing but line breaks has rows but no width,
    // and is refused like an empty one.
    std::vector<std::string_view> rows = lines(text);
    height = int(rows.size());
    width = 0;
    for (std::string_view row : rows) width = std::max(width, int(row.size()));
    if (width == 0) return false;
    // Starts fully transparent, so characters without a paint and the missing ends of short rows
    // stay empty. "gg\nR" gives a 2 by 2 picture whose lower right pixel is transparent.
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            for (const Paint& p : kPaints)
                if (p.key == rows[y][x]) {
                    // With a width of 2, the R in the second row of that example lies at byte (1 *
                    // 2 + 0) * 4 = 8. The alpha of 255 is what tells the black paint 'F' from an
                    // empty pixel.
                    std::uint8_t* px = &rgba[(y * size_t(width) + x) * 4];
                    px[0] = p.r, px[1] = p.g, px[2] = p.b, px[3] = 255;
                }
    return true;
}

/// Scans the image shape by shape, by flood fills or by straight runs, and holds the scanner to its word: every
/// opaque pixel right of the legend is taken, and none twice, by a shape of its own colour that starts at the cursor.
void scanLevelImage(const ReadableImage& image, bool runs) {
    game::TextureColorScanner scanner(image);
    // A colour may appear in the legend more than once, and the lookup may then return an earlier
    // entry, hence "at most i" rather than "equal to i".
    for (size_t i = 0; i < scanner.getIndexedColors().size(); ++i)
        expect(scanner.getColorIndex(scanner.getIndexedColors()[i]) <= int(i), "the legend finds its own colours");
    // One mark per pixel, indexed by row * width + column, kept across all the shapes of this
    // scan.
    std::vector<std::uint8_t> taken(image.pixels.size(), 0);
    while (scanner.next()) {
        expect(scanner.withinBounds(scanner.x(), scanner.y()) && scanner.x() >= 1 && !scanner.transparent(),
               "next stops on an opaque pixel right of the legend");
        try {
            // A logic_error from the lookup is let pass; when an index does come back, the legend
            // entry it names must have the colour under the cursor.
            int index = scanner.index();
            expect(
                game::TextureColorScanner::compareColor(scanner.getIndexedColors().at(size_t(index)), scanner.color()),
                "a colour's legend index names that colour");
        } catch (const std::logic_error&) {}
        std::vector<IntVec2> shape;
        if (runs)
            scanner.fillLine(shape);
        else
            scanner.fill(shape);
        expect(!shape.empty() && shape.front() == scanner.coord(), "a shape starts at the cursor");
        for (IntVec2 p : shape) {
            // A shape touching the legend takes in its pixel, as level images are drawn to avoid.
            expect(scanner.withinBounds(p.x, p.y), "a shape stays in the picture");
            expect(scanner.isColorSameAsCurrentColor(p.x, p.y, scanner.color()), "a shape is of one colour");
            // Marks legend pixels too when a shape reaches them, so they also count as taken twice
            // if a second shape does the same.
            std::uint8_t& t = taken[size_t(p.y) * size_t(image.width) + size_t(p.x)];
            expect(t == 0, "no pixel is taken twice");
            t = 1;
        }
    }
    // Starts at column 1 because column 0 is the legend, which does not have to be taken.
    for (int y = 0; y < image.height; ++y)
        for (int x = 1; x < image.width; ++x)
            expect(image.pixel(x, y).a == 0 || taken[size_t(y) * size_t(image.width) + size_t(x)],
                   "every opaque pixel is taken");
}

}  // namespace

// Call this once before any other function here. It throws when the scratch folder cannot be made
// or a buffer cannot be copied.
void prepare(const fs::path& contentFolder) {
    registerEngineTypes();
    game::registerGameTypes();
    AudioDevice::use(AudioOutput::Silent);
    g_content = std::make_shared<ContentFolder>(contentFolder);

    std::string pattern = (fs::temp_directory_path() / "zelvoria-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the string itself, so pattern holds the real
    // path afterwards. A folder per process keeps parallel runs from overwriting each other's
    // model file.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    g_scratch = pattern;
    std::atexit(removeScratch);
    // A glTF file names its buffers relative to itself, so the copies lie flat beside the fuzzed
    // model. Two buffers with the same file name in different subfolders would make copy_file
    // throw.
    for (const auto& file : g_content->files())
        if (file.starts_with("figures/") && file.ends_with(".bin"))
            fs::copy_file(g_content->root() / file, g_scratch / fs::path(file).filename());
}

// A null template means the text was refused, which is a valid outcome. Otherwise a copy runs for
// two frames, so that the hooks of the loaded components are exercised as well as the parser.
void loadTemplate(std::string_view text) {
    World world;
    world.resources().setContentFolder(g_content);
    Ref<Object> made = world.resources().templateFromText(text, "fuzz.yaml");
    if (!made) return;
    instantiate(*made);
    world.stepFrames(2);
}

void importModel(std::span<const std::uint8_t> bytes) {
    // A binary glTF file begins with these four bytes, and the file name gets the matching
    // extension. The size is tested first, so a shorter input is never read past its end.
    bool binary = bytes.size() >= 4 && std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) == "glTF";
    fs::path file = g_scratch / (binary ? "fuzz.glb" : "fuzz.gltf");
    write(file, bytes.data(), bytes.size());
    World world;
    std::vector<ContentFault> faults;
    Object* model = zel::importModel(world.resources(), file, "fuzz", "fuzz", faults);
    if (!model) return;
    instantiate(*model);
    world.step();
}

// Nothing here writes fuzz.play: the script is passed as text, and the path only accompanies it.
void readPlayScript(std::string_view text) { app::parsePlayScript(text, g_scratch / "fuzz.play"); }

void sendConsoleCommands(std::string_view text) {
    Preferences::install(nullptr);
    World world;
    world.resources().setContentFolder(g_content);
    Ref<Object> made = world.resources().templateFromText(kConsole, "console.yaml");
    expect(bool(made), "the console's scene loads");
    Object& scene = instantiate(*made);
    // Gives the new components one frame before the first command is sent.
    world.step();
    auto* console = scene.getComponent<game::DebugConsole>();
    auto* commands = scene.getComponent<game::DebugCommands>();
    auto* coins = scene.getComponent<game::CurrencyManager>();
    auto* field = scene.getComponent<TextField>();
    for (std::string_view line : lines(text)) {
        walkCommand(std::string(line));
        field->setText(std::string(line));
        // Read back from the field rather than taken from line, in case the field changes what it
        // is given. The later checks compare with what was really sent.
        std::string sent = field->text();
        // Cleared before each send, so that a reply found afterwards belongs to this line.
        commands->reply.clear();
        console->send();
        expect(field->text().empty(), "sending clears the line");
        expect(coins->count >= 0, "the coin balance never goes below nothing");
        // all_of is true for an empty range, so an empty line counts as blank and must get no
        // reply.
        bool blank =
            std::all_of(sent.begin(), sent.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
        expect(commands->reply.empty() == blank, "every line but a blank one is answered");
        // Blank lines are held to this as well. The recalled text stays in the field until the
        // next setText replaces it.
        console->recall();
        expect(field->text() == sent, "the last command comes back as it was sent");
        world.step();
    }
}

void generateLevel(std::string_view text) {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    if (!drawLevelImage(text, width, height, rgba)) return;
    World world;
    world.resources().setContentFolder(g_content);
    auto& texture =
        *static_cast<Texture*>(world.resources().keep(std::unique_ptr<Entity>(Types::get<Texture>().create())));
    texture.setPixels(width, height, std::move(rgba));
    ReadableImage image = ReadableImage::of(texture);
    // The same picture is scanned twice, by flood fill and by straight runs, each time with a new
    // scanner and new marks.
    scanLevelImage(image, false);
    scanLevelImage(image, true);

    Ref<Object> made = world.resources().templateFromText(kLevelSetup, "level.yaml");
    expect(bool(made), "the level's setup loads");
    auto* generator = instantiate(*made).getComponent<game::LevelGenerator>();
    // The drawn picture becomes the generator's only level image, and has to be in place before
    // generate is called.
    generator->textures = {Ref<Texture>(texture)};
    // A runtime_error is the generator's way of refusing an image and ends the input quietly.
    // Other exceptions, such as a logic_error, are not caught here.
    try {
        generator->generate();
    } catch (const std::runtime_error&) {
        return;  // an image the generator refuses, with a reason
    }
    world.stepFrames(2);
}

}  // namespace zel::fuzz
