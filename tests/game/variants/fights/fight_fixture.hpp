/*
 * Sets up the content that the fight tests run on: a versus card, a sprite, a string table and a
 * world effect, written as files into the test's content folder. The constructor writes them,
 * useContent makes the world read from them, and fightLevel spawns a level whose card template
 * points at the written card. Values asserted in the tests are worked out from the numbers
 * authored here, so a changed position, offset, delay or colour changes what those tests must
 * expect.
 */
#pragma once
// A versus card in miniature and fight levels that use it: two halves with
// backgrounds and stripes under a parent image, bolts, pictures, names with
// their bindings, an icon and a play button.

#include "engine/canvas/button.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/manager/flow_fixture.hpp"
#include "game/variants/fights/fight_levels.hpp"
#include "game/variants/fights/fight_vs_ui.hpp"

#include <string>

namespace zel::game {

// Builds on FlowTest, so a test can spawn a fight level alone or run it through a whole game.
class FightTest : public FlowTest {
protected:
    FightTest() {
        // Levels name this picture as ui/deer, without the extension.
        content.write(
            "ui/deer.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)");
        // The values are chosen so that changes show. The right half rests at x 270 with a side
        // offset of 400, so it starts at 270 - 400 = -130. LeftPicture is authored mirrored, so a
        // flip makes its x scale 1. The patterns start inactive, and Halves, Left and Right carry
        // an Image so that tests can see it switched off.
        content.write("screens/versus.yaml", R"(
name: Versus
components:
  - RectTransform
  - FightVsUI:
      rightSide: /Halves/Right:RectTransform
      leftSide: /Halves/Left:RectTransform
      topLightening: /Top:RectTransform
      bottomLightening: /Bottom:RectTransform
      centerIcon: /Icon:Image
      leftAnimalImage: /LeftPicture:Image
      rightAnimalImage: /RightPicture:Image
      leftText: /LeftName:Text
      rightText: /RightName:Text
      leftStringEvent: /LeftName:StringBinding
      rightStringEvent: /RightName:StringBinding
      sideOffset: [400, 0]
      lighteningOffset: [0, 300]
      animalImageOffset: [0, -200]
      textOffset: [0, -100]
      sideDuration: 0.5
      lighteningDuration: 0.25
      animalImageDuration: 0.5
      textDuration: 0.5
      lighteningDelay: 0.5
      animalImageDelay: 0
      textDelay: 0.25
      playButton: /Play:Button
      leftBg: /Halves/Left/Bg:Image
      leftBgStripes: /Halves/Left/Stripes:Image
      rightBg: /Halves/Right/Bg:Image
      rightBgStripes: /Halves/Right/Stripes:Image
      leftSeamlessPattern: /Halves/Left/Pattern:Image
      rightSeamlessPattern: /Halves/Right/Pattern:Image
children:
  - name: Halves
    components: [RectTransform, Image]
    children:
      - name: Left
        components: [{RectTransform: {anchoredPosition: [-270, 0]}}, Image]
        children:
          - {name: Bg, components: [RectTransform, {Image: {color: [0.2, 0.4, 0.9, 1]}}]}
          - {name: Stripes, components: [RectTransform, {Image: {color: [0.1, 0.2, 0.5, 1]}}]}
          - {name: Pattern, active: false, components: [RectTransform, Image]}
      - name: Right
        components: [{RectTransform: {anchoredPosition: [270, 0]}}, Image]
        children:
          - {name: Bg, components: [RectTransform, {Image: {color: [0.9, 0.3, 0.2, 1]}}]}
          - {name: Stripes, components: [RectTransform, {Image: {color: [0.5, 0.1, 0.1, 1]}}]}
          - {name: Pattern, active: false, components: [RectTransform, Image]}
  - {name: Top, components: [{RectTransform: {anchoredPosition: [0, 500]}}, Image]}
  - {name: Bottom, components: [{RectTransform: {anchoredPosition: [0, -500]}}, Image]}
  - {name: Icon, rotation: [0, 0, 10], scale: [2, 2, 2], components: [RectTransform, Image]}
  - {name: LeftPicture, scale: [-1, 1, 1], components: [{RectTransform: {anchoredPosition: [-270, 100]}}, Image]}
  - {name: RightPicture, components: [{RectTransform: {anchoredPosition: [270, 100]}}, Image]}
  - name: LeftName
    components:
      - {RectTransform: {anchoredPosition: [-270, -300]}}
      - Text
      - {StringBinding: {textResolved: [{target: "/LeftName:Text", call: setText}]}}
  - name: RightName
    components:
      - {RectTransform: {anchoredPosition: [270, -300]}}
      - Text
      - {StringBinding: {textResolved: [{target: "/RightName:Text", call: setText}]}}
  - {name: Play, components: [RectTransform, Button]}
)");
        content.write("strings/locales.yaml", "asset: LocaleList\nlocales:\n  - {name: English, code: en}\n");
        // The ids are what references use: Levels/501 is the entry Cougar and Levels/502 is
        // CatFight. Renumbering them breaks the titles in the fight configurations.
        content.write("strings/Levels/en.yaml",
                      "asset: StringTable\nentries:\n  - {id: 501, key: Cougar, text: Cougar}\n"
                      "  - {id: 502, key: CatFight, text: Cat fight!}\n");
        content.write("effects/world.yaml",
                      "name: World effect\ncomponents: [WorldTransitionEffect]\n"
                      "children:\n  - {name: Veil, components: [MeshRenderer]}\n");
    }
    // The constructor does not call this. Tests that spawn directly, rather than through startGame
    // or fightLevel, call it before anything is loaded by path.
    void useContent() { world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path())); }

    /// A fight level of `type` with configurations `configs` (YAML list items) and its intro step.
    Object& fightLevel(const std::string& type, const std::string& fields, const std::string& configs) {
        useContent();
        // The arguments are pasted into the YAML as they are: `fields` needs six spaces of indent
        // and a closing newline, or may be empty, and `configs` needs eight spaces and a closing
        // newline, because "children:" follows it directly. Park and Beach start active while
        // Match, Other and Intro start inactive, so a test can tell what the fight switched.
        return spawn("name: Duel\ncomponents:\n  - ProbeLevel\n  - " + type +
                     ":\n      fightVsUiTemplate: screens/versus\n      environments: [/Park, /Beach]\n" + fields +
                     "      fightConfigurations:\n" + configs +
                     "children:\n"
                     "  - {name: Park}\n  - {name: Beach}\n"
                     "  - {name: Match, active: false}\n  - {name: Other, active: false}\n"
                     "  - {name: Intro, active: false, components: [CutScene]}\n");
    }
    // Returns a copy, so a position read before a step can be compared with a later one.
    static Vec2 at(const Ref<RectTransform>& rect) { return rect->anchoredPosition(); }
};

}  // namespace zel::game
