/*
 * Checks how a level's renderers are repainted between standard and toon materials, and how a
 * render mode rewrites a material. The fixture writes small material files, spawns the flags, the
 * game manager and the shading manager over them, and builds a level on request. Tests of the
 * manager then hand that level to handleLevelLoaded and read back the materials in the renderer
 * slots. A level that is already painted is changed again through reset, toggleShading or the
 * experiment setter.
 */
#include "game/services/shading/shading_manager.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/engine_types.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

#include <memory>

namespace zel::game {
namespace {

// The order in the constructor matters: the material files and the content folder come before the
// ShadingManager, whose groups name those materials by path. Each material exists once per look
// under the same last name, for example materials/standard/fur and materials/toon/fur.
class Shading : public zel::testing::WorldTest {
protected:
    Shading() {
        registerEngineTypes();
        Preferences::install(nullptr);
        Types::get<GameManager>();
        Types::get<FeatureFlags>();
        Types::get<Level>();
        for (const char* look : {"standard", "toon"})
            for (const char* name : {"skin", "fur", "cloth"})
                content.write(std::string("materials/") + look + "/" + name + ".yaml",
                              std::string("asset: Material\nshader: ") + (look[0] == 't' ? "Toon" : "Standard") + "\n");
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
        // The flags and the game manager sit on inactive objects, so the fixture fills in both
        // Instance pointers by hand. The shading manager's object is active, and a test checks
        // that its Instance is set without such help.
        flags = spawn("name: Flags\nactive: false\ncomponents: [FeatureFlags]").getComponent<FeatureFlags>();
        FeatureFlags::Instance = flags;
        gm = spawn("name: Game\nactive: false\ncomponents: [GameManager]").getComponent<GameManager>();
        GameManager::Instance = gm;
        shading = spawn(R"(
name: Shading
components:
  - ShadingManager:
      groups:
        - {name: People, standardMaterials: [materials/standard/skin, materials/standard/cloth],
           toonMaterials: [materials/toon/skin, materials/toon/cloth]}
        - {name: Cats, standardMaterials: [materials/standard/fur], toonMaterials: [materials/toon/fur]}
)")
                      .getComponent<ShadingManager>();
    }
    // Both pointers were set by hand, so they are cleared by hand; otherwise the next test would
    // start with pointers to objects of this world.
    ~Shading() override {
        GameManager::Instance = nullptr;
        FeatureFlags::Instance = nullptr;
    }
    // The argument is pasted into the YAML as the Toy's material list, so it needs its square
    // brackets. By default slot 0 holds a material of the People group and slot 1 one of the Cats
    // group.
    Level& load(const char* materials = "[materials/standard/skin, materials/standard/fur]") {
        Object& o = spawn(std::string(R"(
name: Level
components: [Level]
children:
  - {name: Toy, components: [{MeshRenderer: {materials: )") +
                          materials + R"(}}]}
  - {name: Hidden, active: false, components: [{MeshRenderer: {materials: [materials/standard/cloth]}}]}
)");
        Level& level = *o.getComponent<Level>();
        // A repaint that is not handed a level, such as reset or toggleShading, has the game
        // manager's level to go by, so each load moves this pointer to the newest one.
        gm->level = &level;
        return level;
    }
    static Renderer& renderer(Level& level, const char* name) {
        return *level.object().find(name)->getComponent<Renderer>();
    }
    zel::testing::TempFolder content;
    Ref<FeatureFlags> flags;
    Ref<GameManager> gm;
    Ref<ShadingManager> shading;
};

TEST_F(Shading, TheSwitchPicksTheLookAndResetAppliesAChangeAtOnce) {
    EXPECT_EQ(ShadingManager::Instance.get(), shading.get());
    flags->toonShader = true;
    Level& level = load();
    shading->handleLevelLoaded(&level);
    Renderer& toy = renderer(level, "Toy");
    EXPECT_EQ(toy.sharedMaterial(0)->name(), "materials/toon/skin");
    EXPECT_EQ(toy.sharedMaterial(1)->name(), "materials/toon/fur");
    EXPECT_EQ(renderer(level, "Hidden").sharedMaterial(0)->shader, "Toon") << "inactive renderers too";

    flags->toonShader = false;
    // No level is passed here and none is loaded again: the Toy already in the world must change
    // from toon back to standard.
    shading->reset();
    EXPECT_EQ(toy.sharedMaterial(0)->name(), "materials/standard/skin");
    EXPECT_TRUE(shading->isStandard());

    // Standard is sticky: switching on again without a reset leaves later levels standard.
    flags->toonShader = true;
    Level& next = load();
    shading->handleLevelLoaded(&next);
    EXPECT_EQ(renderer(next, "Toy").sharedMaterial(0)->shader, "Standard");
    shading->toggleShading();
    EXPECT_EQ(renderer(next, "Toy").sharedMaterial(0)->shader, "Toon");
}

TEST_F(Shading, AnExperimentThatTurnsToonOnRepaintsTheCurrentLevel) {
    Level& level = load();
    shading->handleLevelLoaded(&level);
    EXPECT_EQ(renderer(level, "Toy").sharedMaterial(0)->shader, "Standard");
    // The test makes no call on the shading manager after this line, so the setter itself must set
    // off the repaint.
    flags->setProgressionAbTestValue(3);
    EXPECT_EQ(renderer(level, "Toy").sharedMaterial(0)->shader, "Toon");
}

TEST_F(Shading, ForcedRenderersAndSparedCatsKeepTheirLook) {
    flags->toonShader = true;
    flags->noToonShaderForCats = true;
    Level& level = load();
    // The component has to be in place before handleLevelLoaded, which is when the renderer would
    // otherwise be given its toon material.
    level.object().find("Hidden")->addComponent<ForceShading>().mustBeStandard = true;
    shading->handleLevelLoaded(&level);
    Renderer& toy = renderer(level, "Toy");
    EXPECT_EQ(toy.sharedMaterial(0)->shader, "Toon");
    // With cats spared, slot 1 keeps its standard fur while slot 0 of the same renderer turns
    // toon, so the choice is made per slot and not per renderer.
    EXPECT_EQ(toy.sharedMaterial(1)->name(), "materials/standard/fur") << "only in the Cats group";
    EXPECT_EQ(renderer(level, "Hidden").sharedMaterial(0)->shader, "Standard");
    EXPECT_TRUE(shading->isToon());
    EXPECT_FALSE(shading->isStandard()) << "a forced renderer does not move the manager's flags";
}

TEST_F(Shading, ARenderersOwnCopyIsFoundAndTheAuthoredMaterialIsNeverWritten) {
    flags->toonShader = true;
    Level& level = load("[materials/standard/skin, materials/toon/cloth]");
    Renderer& toy = renderer(level, "Toy");
    // Asking for material(0) gives the renderer its own copy, whose name gains \" (Instance)\".
    // The swap has to see through that ending to find the authored name in a group.
    Material* copy = toy.material(0);
    ASSERT_EQ(copy->name(), "materials/standard/skin (Instance)");
    Material* matching = toy.sharedMaterial(1);
    shading->handleLevelLoaded(&level);
    EXPECT_EQ(toy.sharedMaterial(0)->name(), "materials/toon/skin") << "a copy is looked up by its copy's name";
    EXPECT_EQ(toy.sharedMaterial(1), matching) << "a slot already in the target's shader stays";

    // A fade after the swap asks for the renderer's copy; the shared toon material stays as authored.
    Material* shared = toy.sharedMaterial(0);
    // Fade would set the queue to 3000 and turn depth writing off, as the blend mode test shows,
    // so a write to the shared material would be visible in the two checks below.
    StandardShaderUtils::ChangeRenderMode(*toy.material(0), StandardShaderUtils::BlendMode::Fade);
    EXPECT_EQ(shared->renderQueue, -1);
    EXPECT_TRUE(shared->depthWrite);

    // A copy of a cloned material bears "(Clone) (Instance)" after the authored name.
    auto clone = std::unique_ptr<Material>(static_cast<Material*>(Types::get<Material>().create()));
    clone->setName("materials/standard/cloth(Clone)");
    toy.setSharedMaterial(1, clone.get());
    ASSERT_EQ(toy.material(1)->name(), "materials/standard/cloth(Clone) (Instance)");
    // Both endings must be dropped: \"materials/standard/cloth(Clone) (Instance)\" becomes
    // \"materials/standard/cloth\", whose toon partner is materials/toon/cloth.
    shading->swapMaterials(toy);
    EXPECT_EQ(toy.sharedMaterial(1)->name(), "materials/toon/cloth");
}

TEST_F(Shading, AModelsOwnMaterialPairsWithAFileOfTheSameNameInAnyCase) {
    // A model names its materials as its author did; content files come back with lowered paths.
    auto model = std::unique_ptr<Material>(static_cast<Material*>(Types::get<Material>().create()));
    model->setName("figures/toy_model:Skin");
    // A slot already in the target's shader is left alone, so the model's material must count as
    // toon for the switch to standard to replace it.
    model->shader = "Toon";
    shading->groups[0].toonMaterials[0] = model.get();
    flags->toonShader = false;
    Level& level = load();
    Renderer& toy = renderer(level, "Toy");
    toy.setSharedMaterial(0, model.get());
    shading->handleLevelLoaded(&level);
    EXPECT_EQ(toy.sharedMaterial(0)->name(), "materials/standard/skin");
    shading->toggleShading();
    // The same object must come back, not merely one of the same name, so the pointers are
    // compared.
    EXPECT_EQ(toy.sharedMaterial(0), model.get());
}

TEST_F(Shading, BlendModesSetFactorsDepthKeywordsAndQueue) {
    Material& m = *Resources::current().load<Material>("materials/standard/cloth");
    StandardShaderUtils::ChangeRenderMode(m, StandardShaderUtils::BlendMode::Fade);
    EXPECT_EQ(m.getFloat("_SrcBlend"), 5);
    EXPECT_EQ(m.getFloat("_DstBlend"), 10);
    EXPECT_EQ(m.getFloat("_ZWrite"), 0);
    EXPECT_EQ(m.srcBlend, BlendFactor::SrcAlpha);
    EXPECT_FALSE(m.depthWrite);
    EXPECT_TRUE(m.keywordEnabled("_ALPHABLEND_ON"));
    EXPECT_EQ(m.renderQueue, 3000);
    EXPECT_TRUE(m.transparent());

    // The modes are applied one after another to the same material, so each must also undo what
    // the one before it set: Cutout has to drop the blend keyword left by Fade.
    StandardShaderUtils::ChangeRenderMode(m, StandardShaderUtils::BlendMode::Cutout);
    EXPECT_FALSE(m.keywordEnabled("_ALPHABLEND_ON"));
    EXPECT_TRUE(m.keywordEnabled("_ALPHATEST_ON"));
    EXPECT_EQ(m.renderQueue, 2450);
    StandardShaderUtils::ChangeRenderMode(m, StandardShaderUtils::BlendMode::Opaque);
    EXPECT_EQ(m.renderQueue, -1);
    EXPECT_TRUE(m.depthWrite);
    EXPECT_FALSE(m.keywordEnabled("_ALPHATEST_ON"));
    // The value 7 is cast to the enum to reach the unknown case; the queue must still be the -1
    // that Opaque left.
    StandardShaderUtils::ChangeRenderMode(m, StandardShaderUtils::BlendMode(7));
    EXPECT_EQ(m.renderQueue, -1) << "an unknown mode changes nothing";
}

}  // namespace
}  // namespace zel::game
