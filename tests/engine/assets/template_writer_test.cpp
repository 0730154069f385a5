/*
 * Writes live object trees out as template text with writeTemplate and checks that the text can
 * stand in for the tree. A test spawns an object from a template and looks in the written text for
 * exact fragments, which pin down the format. All but the body test then spawn that text again and
 * examine the copy, which shows whether references and assets find their way back.
 */
#include "engine/assets/template_writer.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "support/temp_folder.hpp"

#include "support/test_types.hpp"
#include "support/world_test.hpp"

#include <fstream>

namespace zel::testing {
namespace {

TEST_F(WorldTest, AWrittenTemplateReadsBackAsTheSameTree) {
    Object& root = spawn(R"(
name: Stand
tag: Player
position: [1, 2, 3]
rotation: [0, 90, 0]
children:
  - name: Arm
    layer: 5
    active: false
    scale: [2, 2, 2]
    components:
      - Recorder
  - name: Box
    components:
      - Holder:
          flag: true
          big: 9007199254740993
          speed: 0.1
          text: "say \"hi\"\nthere"
          offset: [0.5, -1, 2]
          mood: Sad
          ease: OutBack
          target: /Arm
          recorder: /Arm:Recorder
          anchor: /
          targets: [/Arm, /Box]
          weights: [1, 0.25]
          inner: {weight: 4, target: /Box}
          range: {min: -1, max: 2.5}
)");
    std::string text = writeTemplate(root);
    // This number is 2^53 + 1, the first whole number a double cannot hold. Passing through a
    // double would turn it into 9007199254740992.
    EXPECT_NE(text.find("big: 9007199254740993"), std::string::npos) << text;
    // The comma is part of the search, so a longer expansion such as 0.10000000149 would not
    // match.
    EXPECT_NE(text.find("speed: 0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("mood: Sad"), std::string::npos) << text;
    EXPECT_NE(text.find("recorder: \"/Arm:Recorder\""), std::string::npos) << text;
    EXPECT_EQ(text.find("count:"), std::string::npos) << "defaults are left out\n" << text;

    Object& copy = spawn(text);
    // Comparing whole texts covers what is not checked singly below, such as position, layer,
    // scale and the lists.
    EXPECT_EQ(writeTemplate(copy), text);
    auto* h = copy.find("Box")->getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->text, "say \"hi\"\nthere");
    // The first tree is still alive in the same world, so this also shows that the path leads to
    // the copy's own Arm.
    EXPECT_EQ(h->recorder.get(), copy.find("Arm")->getComponent<Recorder>());
    EXPECT_EQ(h->anchor.get(), &copy.transform());
    EXPECT_FALSE(copy.find("Arm")->activeSelf());
    EXPECT_EQ(errors(), 0);
}

TEST_F(WorldTest, BodiesAreWrittenWithTheirSettingsButNotTheirMotion) {
    // Comparing with a fresh body reads its velocity, which a body without an object must answer too.
    Object& root = spawn("name: Crate\ncomponents: [{Rigidbody: {mass: 3}}, {BoxCollider: {size: [1, 1, 1]}}]");
    std::string text = writeTemplate(root);
    // The brace straight after the mass shows that no other field of the body was written.
    EXPECT_NE(text.find("Rigidbody: {mass: 3}"), std::string::npos) << text;
}

// What a generator made may name the content templates it was made from: they are written by their paths.
// Another object outside the written one has no name the file could hold.
TEST_F(WorldTest, AReferenceToAContentTemplateIsWrittenAsItsPath) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "parts");
    std::ofstream(folder.path() / "parts/peg.yaml") << "name: Peg\n";
    world.resources().setContentFolder(std::make_shared<ContentFolder>(folder.path()));
    Object& elsewhere = spawn("name: Elsewhere");
    Object& root = spawn("name: Stand\ncomponents:\n  - Holder: {target: parts/peg}\n");
    // Elsewhere is not under root, so no path from root leads to it. Its entry is kept as null
    // rather than dropped.
    root.getComponent<Holder>()->targets = {elsewhere};
    std::string text = writeTemplate(root);
    EXPECT_NE(text.find("target: \"parts/peg\""), std::string::npos) << text;
    EXPECT_NE(text.find("targets: [null]"), std::string::npos) << text;

    Object& copy = spawn(text);
    EXPECT_EQ(copy.getComponent<Holder>()->target.get(), world.resources().loadTemplate("parts/peg").get());
}

TEST_F(WorldTest, ARenderersOwnCopyIsWrittenAsItsMaterialAndAPrimitiveMeshIsLeftToItsMaker) {
    TempFolder content;
    content.write("materials/white.yaml", "asset: Material\ncolor: \"#FFFFFF\"\n");
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    Object& cube = spawn("name: Cube\ncomponents: [{MeshRenderer: {materials: [materials/white]}}, PrimitiveMesh]");
    auto* renderer = cube.getComponent<MeshRenderer>();
    // The template names no mesh, so this one comes from the PrimitiveMesh component.
    ASSERT_NE(renderer->mesh.get(), nullptr);
    renderer->material()->color = Color::red();  // the renderer's own copy now
    std::string text = writeTemplate(cube);
    // The brace straight after the list shows that neither the mesh nor the red colour was
    // written.
    EXPECT_NE(text.find("MeshRenderer: {materials: [\"materials/white\"]}"), std::string::npos) << text;

    Object& copy = spawn(text);
    EXPECT_EQ(errors(), 0);
    auto* again = copy.getComponent<MeshRenderer>();
    EXPECT_EQ(again->sharedMaterial(0), world.resources().load<Material>("materials/white").get());
    EXPECT_NE(again->mesh.get(), nullptr);
}

}  // namespace
}  // namespace zel::testing
