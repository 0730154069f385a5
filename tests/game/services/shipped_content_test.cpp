// The shipped content holds every sound the code can ask for by name, and every
// text that a screen, level or part refers to, in every language offered.

#include "engine/assets/content_folder.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/input/input.hpp"
#include "engine/localization/localization.hpp"
#include "engine/localization/localized_string.hpp"
#include "engine/localization/string_table.hpp"
#include "engine/physics/physics.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/level/level_definition.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/idle/idle_arcade_mode.hpp"
#include "game/meta/homedeco/home_deco.hpp"
#include "game/meta/homedeco/home_deco_canvas.hpp"
#include "game/meta/multipliers/currency_multipliers.hpp"
#include "game/meta/packs/challenges.hpp"
#include "game/meta/packs/special_level_pack_manager.hpp"
#include "game/meta/store/ui_store.hpp"
#include "game/meta/store/vip_rewards.hpp"
#include "game/meta/story/story_pack.hpp"
#include "game/meta/story/story_screen.hpp"
#include "game/scripting/camera/camera_presets.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "game/services/audio/audio_manager.hpp"
#include "game/services/audio/sound_components.hpp"
#include "game/services/shading/shading_manager.hpp"
#include "support/world_test.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include "support/paths.hpp"

namespace zel::game {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(zel::testing::sourceDir()) / "content";

// A file that cannot be opened gives an empty string and no error, so callers that search the text
// simply find nothing in it.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs against the real content folder of the source tree instead of files written by the test,
// with the audio output set to silent.
class ShippedContent : public zel::testing::WorldTest {
protected:
    ShippedContent() {
        AudioDevice::use(AudioOutput::Silent);
        world.resources().setContentFolder(std::make_shared<ContentFolder>(kContent.string()));
    }
};

/// Every name the audio manager and the sound components put together.
std::vector<std::string> buildableSoundNames() {
    // These names repeat by hand what the code can build, so a new sound there needs a matching
    // entry here to be checked.
    std::vector<std::string> names{"Fail", "ChestUnlock", "Pops"};
    // Both ends are included: \"Place\" from 0 to 13 gives fourteen names, Place0 to Place13.
    auto family = [&](const std::string& stem, int from, int to) {
        for (int i = from; i <= to; ++i) names.push_back(stem + std::to_string(i));
    };
    family("Place", 0, 13);
    family("LevelComplete", 1, 3);
    family("Happy", 1, 4);
    family("MusicNote", 1, 4);
    family("Swoosh", 1, 4);
    family("Punch", 1, 3);
    family("Talk", 1, 3);
    // The loop counts up to the named enumerator and includes it. An enumerator added after Akuku
    // is reached only when this bound moves; the same holds for Female3 below.
    for (int i = 0; i <= int(PlayVoiceSound::VoiceSound::Akuku); ++i)
        names.push_back(PlayVoiceSound::soundName(PlayVoiceSound::VoiceSound(i)));
    for (int i = 0; i <= int(PlayWoohoo::WoohooSound::Female3); ++i)
        names.push_back(PlayWoohoo::soundName(PlayWoohoo::WoohooSound(i)));
    return names;
}

TEST_F(ShippedContent, EverySoundTheCodeCanAskForHasAModelAClipAndAPlaceInTheMainScene) {
    // Keyed by the name stored in the model and not by its file name, because the code asks by
    // that name while the scene lists the path.
    std::map<std::string, std::string> models;  // sound name -> model path
    for (const auto& entry : fs::directory_iterator(kContent / "sounds" / "models")) {
        std::string path = "sounds/models/" + entry.path().stem().string();
        Ref<SoundModel> model = world.resources().load<SoundModel>(path);
        ASSERT_TRUE(model) << path;
        EXPECT_TRUE(model->clip) << path << " has no clip";
        models[model->name] = path;
    }
    std::string scene = readFile(kContent / "scenes" / "game.yaml");
    for (const std::string& name : buildableSoundNames()) {
        auto found = models.find(name);
        if (found == models.end()) {
            ADD_FAILURE() << "no sound model is named " << name;
            // Without a model there is no path to look for in the scene, so the failure is noted
            // and the walk goes on, which reports all missing sounds in one run.
            continue;
        }
        // The path must be followed by a comma or a closing bracket, as in an inline list. Without
        // that, a search for a path ending in place1 would also be satisfied by one ending in
        // place10.
        bool listed = scene.find(found->second + ",") != std::string::npos ||
                      scene.find(found->second + "]") != std::string::npos;
        EXPECT_TRUE(listed) << found->second << " is missing from the audio manager's catalogue";
    }
}

TEST_F(ShippedContent, EveryKindOfMusicHasItsLoop) {
    for (const char* loop :
         {"nature", "fight", "fun", "sneaky", "curious", "advertising", "rain", "story", "magic_fight"})
        EXPECT_TRUE(world.resources().load<AudioClip>(std::string("Music/") + loop)) << loop;
}

/// Every key a `PlayVoiceOver` in a content file names, with the file it is in.
std::vector<std::pair<std::string, std::string>> voiceOverKeys() {
    // Matches a component written in braces. The key must come before the first closing brace, and
    // its value ends at a quote, comma, brace or space.
    static const std::regex inlineForm(R"(PlayVoiceOver:\s*\{[^}]*\bkey:\s*"?([^",}\s]+))");
    // Matches a component written over several lines, skipping whole \"field: value\" lines until
    // it reaches the key. The lazy repeat makes it take the nearest key.
    static const std::regex blockForm(R"(PlayVoiceOver:\s*\n(?:\s+\w+:.*\n)*?\s+key:\s*"?([^"\s]+))");
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
        if (entry.path().extension() != ".yaml") continue;
        std::string text = readFile(entry.path());
        // The two forms cannot match the same entry: after the colon the first needs an opening
        // brace as the next visible character, the second a field name.
        for (const std::regex* form : {&inlineForm, &blockForm})
            for (std::sregex_iterator m(text.begin(), text.end(), *form), end; m != end; ++m)
                found.push_back({(*m)[1].str(), fs::relative(entry.path(), kContent).string()});
    }
    return found;
}

TEST_F(ShippedContent, EveryVoiceOverALevelPlaysHasAClipInOneOfTheTwoFolders) {
    auto keys = voiceOverKeys();
    // The loop below passes on an empty list, so a pattern that no longer fits the files would go
    // unnoticed without this minimum.
    ASSERT_GE(keys.size(), 2u) << "the search no longer finds the voice-overs";
    for (const auto& [key, file] : keys) {
        // Both folders are tried and one hit is enough, since a line may be recorded for just one
        // of the voices.
        bool own = bool(world.resources().load<AudioClip>("VoiceOver/" + key));
        bool girl = bool(world.resources().load<AudioClip>("VoiceOver/Girl/" + key));
        EXPECT_TRUE(own || girl) << file << ": no clip for the voice-over " << key;
    }
}

/// Every level of the catalogue, by its resource path.
std::vector<std::string> levelPaths() {
    std::vector<std::string> paths;
    // The walk does not go into subfolders, so levels/packs stays out. Files whose name starts
    // with \"catalogue\" are skipped too, because rfind with position 0 tests only the start of
    // the name.
    for (const auto& entry : fs::directory_iterator(kContent / "levels"))
        if (entry.path().extension() == ".yaml" && entry.path().stem().string().rfind("catalogue", 0) != 0)
            paths.push_back("levels/" + entry.path().stem().string());
    // Directory order is unspecified; sorting gives each run the same order of levels and of
    // failures.
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST_F(ShippedContent, TheToonSwitchGivesEveryLitThingOfEveryLevelItsLook) {
    Preferences::install(nullptr);
    for (bool toon : {true, false}) {
        // The preference is written before the scene is loaded, so that the flags and the shading
        // manager of the new scene start with the wanted look.
        Preferences::setInt("abToonShader", toon ? 1 : 0);
        ASSERT_TRUE(world.loadScene("Game"));
        ASSERT_TRUE(ShadingManager::Instance) << "the main scene has no shading switch";
        for (const std::string& path : levelPaths()) {
            // The level is built straight from its template and handed to the shading manager
            // here, without going through a level change of the game manager.
            Ref<Object> level = &instantiate(*world.resources().loadTemplate(path));
            ShadingManager::Instance->handleLevelLoaded(level->getComponent<Level>());
            std::vector<Renderer*> renderers;
            TransformUtils::findAll<Renderer>(&level->transform(), renderers, 20, true);
            for (Renderer* r : renderers) {
                // Renderers with a forced look and slots that are empty or unlit do not follow the
                // switch, so they are left out; every other slot must wear exactly the shader of
                // the chosen look.
                if (r->object().getComponent<ForceShading>()) continue;
                for (size_t slot = 0; slot < r->materialCount(); ++slot) {
                    const Material* m = r->sharedMaterial(slot);
                    if (!m || m->shader == "Unlit") continue;
                    EXPECT_EQ(m->shader, toon ? "Toon" : "Standard")
                        << path << ": " << r->object().name() << " wears " << m->name();
                }
            }
            // Destroyed at once, so that levels do not pile up in the scene while the whole folder
            // is walked.
            destroyImmediate(*level);
        }
    }
    Preferences::install(nullptr);
}

/// What the main scene owns and a level or mode may change for a while, each by name with its printed value:
/// none of it may outlast the level or mode that changed it.
using SharedState = std::map<std::string, std::string>;

std::string show(float v) { return fmt::format("{:.3f}", std::abs(v) < 5e-4f ? 0.0f : v); }
std::string show(Vec3 v) { return fmt::format("{} {} {}", show(v.x), show(v.y), show(v.z)); }
std::string show(Color c) { return fmt::format("{} {} {} {}", show(c.r), show(c.g), show(c.b), show(c.a)); }
std::string show(Quat q) {
    // A quaternion and its negative describe the same rotation, so w is made non-negative first.
    // Negating a zero gives -0, which the float version above prints as plain 0.000.
    if (q.w < 0) q = Quat{-q.x, -q.y, -q.z, -q.w};  // one turn, two signs
    return fmt::format("{} {} {} {}", show(q.x), show(q.y), show(q.z), show(q.w));
}
// Prints the address, so two snapshots agree only if they refer to the same object. Such values
// mean something within one run and cannot be kept as expected results.
std::string show(const void* p) { return p ? fmt::format("{}", p) : "none"; }

// Takes the snapshot that is compared before and after each level. The sun is passed in and not
// searched for, so it can still be read after something has switched it off. Entries about the
// camera, the framing and the music appear only while those objects exist; leaveAndCompare deals
// with entries that are missing on one side.
SharedState sharedState(const Light& sun) {
    SharedState s;
    s["time scale"] = show(Clock::timeScale());
    s["physics step"] = show(Clock::physicsStep());
    s["gravity"] = show(Physics::gravity());
    std::string ignored;
    // Starting b at a visits each unordered pair once and includes a layer with itself, which
    // makes 528 pairs for 32 layers.
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            if (Physics::getIgnoreLayerCollision(a, b)) ignored += fmt::format("{}-{} ", a, b);
    s["ignored layer pairs"] = ignored;
    s["multi-touch"] = Input::multiTouchEnabled() ? "on" : "off";

    Camera* camera = Camera::main();
    s["main camera"] = show(camera);
    if (camera) {
        s["camera parent"] = show(camera->transform().parent());
        s["field of view"] = show(camera->fieldOfView);
        s["clip planes"] = show(camera->nearClipPlane) + " " + show(camera->farClipPlane);
        // The size is recorded only for an orthographic camera, so a size changed on a perspective
        // camera does not count as a difference.
        s["orthographic"] = camera->orthographic ? "yes " + show(camera->orthographicSize) : "no";
        s["camera clears with"] = std::to_string(int(camera->clearFlags));
        s["camera background"] = show(camera->backgroundColor);
        s["camera culling mask"] = std::to_string(camera->cullingMask.bits);
        s["camera scale"] = show(camera->transform().localScale());
        s["camera target"] = show(camera->targetTexture.get());
    }
    if (FramingCamera* f = FramingCamera::onMainCamera()) {
        s["framing on"] = f->enabled() ? "yes" : "no";
        // Its angles, padding and smoothing are each level's own: its framing definition sets them as it starts.
        s["framing damping"] = show(f->maxPositionDampSpeed) + " " + show(f->maxRotationDampSpeed);
        s["framing update"] = std::to_string(int(f->updateType));
        s["framing moves the camera"] = f->updateCameraTransform ? "yes" : "no";
        s["framing orients"] = show(f->objectToOrient.get());
    }

    // Covers the component's own switch as well as the object and its parents, since any of them
    // can put the light out.
    s["sun on"] = sun.enabled() && sun.object().activeInHierarchy() ? "yes" : "no";
    s["sun"] = show(sun.intensity) + " " + show(sun.color);
    s["sun shadows"] = std::to_string(int(sun.shadows)) + " " + show(sun.shadowStrength);
    s["sun direction"] = show(sun.transform().rotation());
    const RenderSettings& r = RenderSettings::current();
    s["ambient light"] = show(r.ambientLight) + " x " + show(r.ambientIntensity);
    s["fog"] = fmt::format("{} {} {} {} {}..{}", r.fog, int(r.fogMode), show(r.fogColor), show(r.fogDensity),
                           show(r.fogStartDistance), show(r.fogEndDistance));
    s["sky"] = fmt::format("{} {} / {} / {} {} {}", int(r.skyMode), show(r.skyTop), show(r.skyHorizon),
                           show(r.skyBottom), show(r.skyTexture.get()), show(r.skybox.get()));
    s["render quality"] = fmt::format("{} {} {}", r.msaaSamples, r.shadowResolution, show(r.shadowDistance));

    s["listener volume"] = show(AudioListener::volume());
    if (AudioManager* audio = AudioManager::Instance.get()) {
        s["sounds muted"] = fmt::format("{} {}", audio->allMuted, audio->voicesMuted);
        if (AudioSource* music = audio->musicAudioSource.get()) {
            s["music pitch"] = show(music->pitch);
            // A clip that stopped part of the way through has been left paused: one that ran out has only ended.
            bool paused = !music->isPlaying() && music->time() > 0 && music->time() < music->clipLength() - 0.05f;
            // With a clip of 10 seconds, a source stopped at 4 seconds counts as paused, while one
            // stopped at 9.97 seconds lies past the limit of 9.95 and counts as ended.
            s["music paused"] = paused ? "yes" : "no";
            s["music source on"] = music->enabled() ? "yes" : "no";
        }
    }
    return s;
}

/// The main scene with its game manager, and what it owns as it first stands.
class SharedStateWalk : public ShippedContent {
protected:
    // The order is essential: the snapshot is taken after the scene has loaded but before settle
    // lets the first level arrive, so it holds the scene's own values. A failed ASSERT here keeps
    // the test body from running, so the tests can use manager and sun without checking them.
    void SetUp() override {
        Preferences::install(nullptr);
        ASSERT_TRUE(world.loadScene("Game"));
        Object* sunObject = world.find("Sun");
        ASSERT_TRUE(sunObject && sunObject->getComponent<Light>()) << "the main scene has no sun";
        sun = sunObject->getComponent<Light>();
        ASSERT_TRUE(Camera::main()) << "the main scene has no camera";
        Object* game = world.find("Game");
        ASSERT_TRUE(game && game->getComponent<GameManager>()) << "the main scene has no game manager";
        manager = game->getComponent<GameManager>();
        scene = sharedState(*sun);
        scene["multi-touch"] = manager->multiTouchEnabled ? "on" : "off";  // what the manager gives the input at start
        // The music's source comes with the first music: as recorded, and playing whatever kind is chosen.
        scene["music pitch"] = show(1.0f);
        scene["music paused"] = "no";
        scene["music source on"] = "yes";
        settle();
        ASSERT_TRUE(manager->level) << "no first level";
    }
    void TearDown() override { Preferences::install(nullptr); }

    /// Until the level change under way has ended and its level has had half a second.
    void settle() {
        // The limit of 600 steps keeps a level that never arrives from hanging the run. Reaching
        // it raises no failure here, so callers that need a level check manager->level afterwards.
        for (int i = 0; i < 600 && (manager->isLevelChangePending() || !manager->level); ++i) step();
        step(30);
    }

    /// Each step of the loaded level in turn switches on what it changes, and off again when the next one starts.
    void playSteps() {
        Ref<Object> level(manager->level->object());
        // A level without a child named Steps has nothing to play and is left as it stands.
        if (Object* steps = level->find("Steps"))
            for (size_t i = 0; i < steps->childCount() && level; ++i) {
                // The previous step goes off before the next comes on. With three steps the third
                // is still on at the end, so unloading the level must undo what that one changed.
                if (i > 0) steps->child(i - 1).setActive(false);
                steps->child(i).setActive(true);
                step(20);
            }
    }

    /// Takes the loaded level away and compares what it leaves with what the main scene had.
    void leaveAndCompare(const std::string& after) {
        manager->unloadLevel();
        // The state is read a few steps later, so whatever the level puts back while it is being
        // taken down is counted.
        step(3);
        SharedState now = sharedState(*sun);
        // An entry that existed in the main scene but is missing now gets the value \"gone\", so a
        // lost camera or music source shows up as a difference instead of being passed over.
        for (const auto& [name, value] : scene) now.try_emplace(name, "gone");
        // Goes over the current entries; one that the first snapshot lacks finds no equal value
        // there and fails too.
        for (const auto& [name, value] : now) EXPECT_EQ(value, scene[name]) << name << " after " << after;
    }

    // The index after the \"#\" tells apart two places that use the same template. With no level
    // loaded the answer is \"nothing\", so the name can be compared at any time.
    std::string loadedName() const {
        return manager->level ? manager->level->object().name() + "#" + std::to_string(manager->level->levelIndex)
                              : "nothing";
    }

    // Both pointers refer to objects of the scene loaded in SetUp and are not owned here; loading
    // the scene again would leave them dangling.
    GameManager* manager = nullptr;
    Light* sun = nullptr;
    SharedState scene;
};

TEST_F(SharedStateWalk, EveryLevelOfBothRoundsLeavesTheSharedStateAsItFoundIt) {
    // Doubles as the stop condition: insert reports false for a name seen before, which ends the
    // first walk once the catalogue repeats.
    std::set<std::string> firstRound;
    // One template may stand at several places of the catalogue (fights name their match-up): the place counts.
    while (manager->level && firstRound.insert(loadedName()).second) {
        std::string name = loadedName();
        playSteps();
        // The level is unloaded and compared before the next one is loaded; otherwise the new
        // level's own changes would be blamed on the old one.
        leaveAndCompare(name);
        manager->loadNextLevel();
        settle();
    }
    // A place in the catalogue counts by itself, so there may be more names than level files, but
    // never fewer if each file is used.
    EXPECT_GE(firstRound.size(), levelPaths().size()) << "the catalogue was not played through";
    // The second round goes over the catalogue again from where the loop starts, and leaves each level during
    // its first step, as the store, the farm or a skip may: what that step changes must go with it too.
    EXPECT_TRUE(manager->isLevelsLooped()) << "the walk did not come to the second round";
    // Repeats as many levels as the first round had and leaves out playSteps, so each is left
    // about where settle ends.
    for (size_t i = 0; i < firstRound.size() && manager->level; ++i) {
        std::string name = loadedName() + " of the second round, left at its start";
        leaveAndCompare(name);
        manager->loadNextLevel();
        settle();
    }
}

TEST_F(SharedStateWalk, EveryLevelFramesItsCameraWhateverTheLevelBeforeLeftOfTheFraming) {
    // The camera's pose is the framing camera's: each level sets its angles, padding and smoothing as it starts.
    FramingCamera& framing = *FramingCamera::onMainCamera();
    // Copied once, before anything is changed, so both runs for every level start from the same
    // base. The indices below depend on the order in which parametersOf returns the values.
    const FramingParameters own = FramingCameraDefinition::parametersOf(framing);
    // Unloads the level, shifts the framing by leftOver times fixed amounts, loads it again and
    // describes the resulting framing as text. With 0 the base values stand; with 1 the pitch, for
    // example, is 17 higher. A level that sets all its own values gives the same text for both.
    auto framedAfter = [&](float leftOver) {
        manager->unloadLevel();
        step(3);
        framing.Pitch = own[0] + 17 * leftOver;
        framing.Yaw = own[1] + 40 * leftOver;
        framing.Roll = own[2] + 5 * leftOver;
        framing.PaddingLeft = own[3] + 0.7f * leftOver;
        framing.PaddingRight = own[4] + 0.5f * leftOver;
        framing.PaddingUp = own[5] + 0.3f * leftOver;
        framing.PaddingDown = own[6] + 0.9f * leftOver;
        framing.MoveSmoothTime = own[7] + 0.3f * leftOver;
        // The comparison relies on this call bringing back the level that was just unloaded and
        // not moving on to the next.
        manager->loadLevel(nullptr, -1, false);
        settle();
        std::string framed;
        for (float p : FramingCameraDefinition::parametersOf(framing)) framed += show(p) + " ";
        // The pose is worked out from the targets, so it is added only when there are some; a
        // level without targets is compared by its parameters alone.
        if (!framing.GetTargets().empty()) {
            PositionAndRotation pose = framing.TargetPositionAndRotation();
            framed += "aiming from " + show(pose.Position) + " along " + show(pose.Rotation);
        }
        return framed;
    };
    std::set<std::string> seen;
    while (manager->level && seen.insert(loadedName()).second) {
        std::string name = loadedName();
        std::string clean = framedAfter(0);
        // The run with 0 comes first and serves as the reference, so a difference can come only
        // from what the shifted values left behind.
        EXPECT_EQ(framedAfter(1), clean) << name << " frames what the level before left of the framing";
        manager->unloadLevel();
        step(3);
        manager->loadNextLevel();
        settle();
    }
    EXPECT_GE(seen.size(), levelPaths().size()) << "the catalogue was not played through";
}

TEST_F(SharedStateWalk, EveryPackLevelLeavesTheSharedStateAsItFoundIt) {
    // Gathers levels from several sources into one list first, each with a label for the failure
    // messages. Starting levels while still walking the managers' own lists would mix the two.
    std::vector<std::pair<std::string, Ref<LevelDefinition>>> entries;
    for (const auto& pack : SpecialLevelPackManager::allManagers)
        if (pack)
            for (const auto& definition : pack->definitions) entries.push_back({pack->name, definition.get()});
    ASSERT_TRUE(RewardManager::Instance && RewardManager::Instance->levelDefinitionList) << "no VIP rewards";
    for (const auto& reward : RewardManager::Instance->levelDefinitionList->getLevels())
        entries.push_back({"VIP reward", reward.get()});
    ChallengesLevelPackManager* challenges = ChallengesLevelPackManager::Instance.get();
    ASSERT_TRUE(challenges) << "the main scene has no challenges";
    entries.push_back({"Crate", challenges->getCrateChallengeLevelDefinition()});
    // Levels in this list are numbered from 1, hence the loop from 1 up to and including the
    // count.
    if (LevelDefinitionList* squid = challenges->squidLevelDefinitionList.get())
        for (int i = 1; i <= squid->getLevelCount(); ++i) entries.push_back({"Squid", squid->getLevelDefinition(i)});

    std::set<std::string> played;
    for (const auto& [pack, definition] : entries) {
        if (!definition) continue;
        // What a pack's page, button or screen does to start one of its levels.
        manager->transitionToNextLevel(true, false, definition.get());
        // Settle stops waiting as soon as no change is pending, so one step runs first to let the
        // requested change get under way.
        step();
        settle();
        ASSERT_TRUE(manager->level) << pack << ": " << definition->levelTemplatePath << " did not load";
        // Keeps the bare file name, the same part that the pattern below captures, so that the two
        // can be compared.
        played.insert(fs::path(definition->levelTemplatePath).stem().string());
        std::string name = pack + ": " + loadedName();
        playSteps();
        leaveAndCompare(name);
        // Returns to the regular levels, so each pack level is entered from a loaded level and not
        // from an empty scene.
        manager->loadNextLevel();
        settle();
    }
    // Cross-checks the list above against the files: a pack level that some content file names but
    // no source offered is reported here.
    static const std::regex packLevel(R"(levelTemplatePath:\s*"?levels/packs/(\w+))");
    int named = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
        if (entry.path().extension() != ".yaml") continue;
        std::string text = readFile(entry.path());
        // Counts every mention, including repeats of one level, so the minimum below shows that
        // the pattern still works and not how many levels there are.
        for (std::sregex_iterator m(text.begin(), text.end(), packLevel), end; m != end; ++m, ++named)
            EXPECT_TRUE(played.count((*m)[1].str())) << (*m)[1].str() << " was not played";
    }
    EXPECT_GT(named, 10) << "the search no longer finds the pack levels";
}

/// The one screen of type T that stands in the scene, or none.
template <class T>
T* shown(World& world) {
    // Gives the first one found, or null when the world has none, so it also serves as a test of
    // whether a screen is open.
    auto all = world.findAll<T>();
    return all.empty() ? nullptr : all.front();
}

TEST_F(SharedStateWalk, EveryModeLeavesTheSharedStateAsItFoundIt) {
    // The store over a level, every page, then closed.
    UIStore* store = manager->showStoreUi();
    ASSERT_TRUE(store) << "the store does not open";
    step(30);
    for (size_t page = 0; page < store->storePanels.size(); ++page) {
        store->handleStoreButtonClick(int(page));
        step(20);
    }
    // Closing leads back to a regular level, so settle waits for it before leaveAndCompare takes
    // it away.
    store->handleCloseClick();
    settle();
    leaveAndCompare("the store");
    manager->loadNextLevel();
    settle();

    // A pack level played from the store, and left.
    SpecialLevelDefinition* goat = nullptr;
    // The pointer is borrowed from the pack's definition list, which stays in place while the
    // store uses it.
    for (const auto& pack : SpecialLevelPackManager::allManagers)
        if (pack && pack->name == "GoatYoga" && !pack->definitions.empty()) goat = pack->definitions.front().get();
    ASSERT_TRUE(goat) << "no goat stretch";
    store = manager->showStoreUi();
    ASSERT_TRUE(store);
    step(30);
    store->loadSpecialLevel(goat);
    step();
    settle();
    ASSERT_EQ(manager->level->object().name(), "Goat stretch") << "the store did not start its pack level";
    playSteps();
    leaveAndCompare("a pack level from the store");
    manager->loadNextLevel();
    settle();

    // The home, the farm, a chapter of the story, the bonus run's dial and the crate series: each opened the way
    // its button opens it and left by its own way on.
    struct Mode {
        // The name labels failures, enter opens the mode and exit leaves it. The functions capture
        // by reference and are run within this test, while what they refer to still exists.
        std::string name;
        std::function<void()> enter;
        std::function<void()> exit;
    };
    std::vector<Mode> modes{
        {"the home", [] { HomeDecoLevelManager::Instance->loadLevel(); },
         [&] {
             // An ASSERT inside a lambda returns from the lambda only. The test itself goes on and
             // is stopped by the later check that the loaded level has changed.
             ASSERT_TRUE(shown<HomeDecoCanvas>(world)) << "the home has no screen";
             shown<HomeDecoCanvas>(world)->handleExitClick();
         }},
        {"the farm", [] { IdleArcadeManager::Instance->loadLevel(); },
         [&] {
             ASSERT_TRUE(shown<IdleArcadeGameplayUI>(world)) << "the farm has no overlay";
             shown<IdleArcadeGameplayUI>(world)->handleBackButtonClick();
         }},
        {"the story", [] { LoveStoryLevelPackManager::Instance->loadLatestLevel(false); },
         [&] {
             ASSERT_TRUE(shown<StoryCanvas>(world)) << "the story has no screen";
             shown<StoryCanvas>(world)->handleExitClick();
         }},
        {"the bonus dial",
         [&] {
             for (const auto& definition : manager->levels->getLevels())
                 if (definition && definition->levelTemplatePath == "levels/bonus_finish")
                     manager->transitionToNextLevel(true, false, definition.get());
         },
         [&] {
             playSteps();
             // The dial appears some time after the last step, so the loop waits for up to 300
             // steps and stops as soon as it is there.
             for (int i = 0; i < 300 && !shown<RoundCurrencyMultiplier>(world); ++i) step();
             ASSERT_TRUE(shown<RoundCurrencyMultiplier>(world)) << "the bonus run ends at no dial";
             step(60);
             shown<RoundCurrencyMultiplier>(world)->handleNoThanksClick();
             step(60);  // the dial leads on a moment after the press
         }},
        {"the crate challenge", [] { ChallengesLevelPackManager::Instance->startCrateChallenge(); },
         [&] { manager->handleAdvanceLevel(true, true, false, false); }},
    };
    // The enter functions use these instances without a check, so they are tested once before the
    // loop.
    ASSERT_TRUE(HomeDecoLevelManager::Instance && IdleArcadeManager::Instance && LoveStoryLevelPackManager::Instance);
    for (const Mode& mode : modes) {
        std::string regular = loadedName();
        mode.enter();
        step();
        settle();
        // Guards the comparison: if the mode never opened, the state would be unchanged and the
        // test would pass without having tried anything.
        ASSERT_NE(loadedName(), regular) << mode.name << " did not open";
        std::string opened = loadedName();
        step(120);
        mode.exit();
        step();
        settle();
        ASSERT_NE(loadedName(), opened) << mode.name << " did not lead on";
        // The label is built before the call unloads anything, so it names the level the mode led
        // to. The comparison therefore covers the mode and that level together.
        leaveAndCompare(mode.name + ", left for " + loadedName());
        manager->loadNextLevel();
        settle();
    }
}

/// Every table reference written in a content file, with the file it is in.
std::vector<std::pair<LocalizedString, std::string>> referencedStrings() {
    // Finds references written as table and key, such as \"UI/title\", after one of three field
    // names; quotes are optional.
    static const std::regex byPath(R"((?:stringReference|localizedString|localizedTitle):\s*"?(\w+/\w+))");
    // Finds references written as table and number, such as {table: UI, id: 42}, in exactly this
    // order of fields.
    static const std::regex byId(R"(\{table:\s*(\w+),\s*id:\s*(\d+)\})");
    std::vector<std::pair<LocalizedString, std::string>> found;
    for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
        if (entry.path().extension() != ".yaml") continue;
        std::string file = fs::relative(entry.path(), kContent).string();
        // The string tables are the targets of the references, so they are not searched for
        // references themselves.
        if (file.rfind("strings/", 0) == 0) continue;
        std::string text = readFile(entry.path());
        for (std::sregex_iterator m(text.begin(), text.end(), byPath), end; m != end; ++m) {
            LocalizedString s;
            // Text that looks like a reference but cannot be parsed is left out instead of being
            // reported.
            if (LocalizedString::parse((*m)[1].str(), s)) found.push_back({s, file});
        }
        for (std::sregex_iterator m(text.begin(), text.end(), byId), end; m != end; ++m) {
            // The key stays empty in this form, and the number decides the lookup later.
            LocalizedString s{(*m)[1].str(), std::stoll((*m)[2].str()), ""};
            found.push_back({s, file});
        }
    }
    return found;
}

TEST_F(ShippedContent, EveryReferencedTextHasAnEntryInEveryLanguage) {
    auto references = referencedStrings();
    ASSERT_GT(references.size(), 20u) << "the search no longer finds the references";
    for (const Locale& locale : Localization::locales()) {
        for (const auto& [reference, file] : references) {
            // Each language has its own table file, so the same reference is looked up once per
            // language.
            auto table = world.resources().load<StringTable>(Localization::tablePath(reference.table, locale.code));
            if (!table) {
                ADD_FAILURE() << file << ": no table " << reference.table << " in " << locale.code;
                continue;
            }
            // An id of 0 means that the reference was written with a key, so the lookup goes by
            // key; any other id is looked up directly.
            bool found =
                reference.id != 0 ? table->find(reference.id) != nullptr : table->find(reference.key) != nullptr;
            EXPECT_TRUE(found) << file << ": " << reference.str() << " is missing in " << locale.code;
        }
    }
}

TEST_F(ShippedContent, EveryLanguageHasTheSameEntries) {
    // With a single language there would be nothing to compare, and the test would pass without
    // meaning.
    ASSERT_GE(Localization::locales().size(), 2u);
    for (const char* name : {"UI", "Levels"}) {
        std::map<std::string, std::set<std::int64_t>> ids;
        for (const Locale& locale : Localization::locales()) {
            auto table = world.resources().load<StringTable>(Localization::tablePath(name, locale.code));
            ASSERT_TRUE(table && table->valid()) << name << " " << locale.code;
            // Only the ids are gathered, so the order of entries and their texts may differ
            // between languages.
            for (const StringEntry& entry : table->entries) ids[locale.code].insert(entry.id);
        }
        // Every language is compared with the first code in the map's sorted order. A mismatch
        // names the other language, though the first may be the one that lacks the entry.
        for (const auto& [code, set] : ids) EXPECT_EQ(set, ids.begin()->second) << name << ": " << code;
    }
}

}  // namespace
}  // namespace zel::game
