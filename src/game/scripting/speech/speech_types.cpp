/*
 * Makes the speech bubble types known to the engine's type registry through a single function. The
 * emoji enumeration is given with its names spelled out, while the classes are named one by one as
 * template arguments. The function passes nothing back, so its whole result is what the registry
 * holds afterwards.
 */
#include "game/game_types.hpp"
#include "game/scripting/speech/bubble_requesters.hpp"
#include "game/scripting/speech/bubble_sprites.hpp"
#include "game/scripting/speech/dialogue_bubbles.hpp"
#include "game/scripting/speech/speech_bubbles.hpp"

namespace zel::game {

void registerSpeechTypes() {
    // Only names are passed, no numbers, so a name's place in the list has to agree with its value
    // in EmojiType: "Scared" is 0, "Angry" is 1 and "Ambulance", the last, is 39. A name inserted
    // or swapped here alone would shift the ones after it against the numbers stored in level
    // templates. A new kind goes at the end of both lists.
    Types::enumeration<EmojiType>({"Scared",
                                   "Angry",
                                   "Hearts",
                                   "Happy",
                                   "HeartsBlowKiss",
                                   "LaughHard",
                                   "AngrySwearing",
                                   "Content",
                                   "Sleep",
                                   "Crying",
                                   "ExclamationMark",
                                   "IceCream",
                                   "Heart",
                                   "Shhh",
                                   "SadTear",
                                   "BrokenHeart",
                                   "Dog",
                                   "Run",
                                   "Soccer",
                                   "Fire",
                                   "StarEyes",
                                   "Ring",
                                   "QuestionMark",
                                   "Sneeze",
                                   "MusicNote",
                                   "Baby",
                                   "Meditate",
                                   "Hungry",
                                   "Sick",
                                   "Apple",
                                   "Freezing",
                                   "Box",
                                   "Uncertain",
                                   "Checkmark",
                                   "Warning",
                                   "PlateAndFork",
                                   "WaterDrops",
                                   "Thermometer",
                                   "Disgusted",
                                   "Ambulance"});
    // The results of these calls are dropped; they are made for their effect on the registry.
    Types::get<OverheadSpeechSprite>();
    Types::get<SpeechBubbleUI>();
    Types::get<EmojiSpeechBubbleSprite>();
    Types::get<TextSpeechBubbleSprite>();
    Types::get<SpriteSpeechBubbleSprite>();
    Types::get<EmojiSpeechBubble>();
    Types::get<TextSpeechBubble>();
    Types::get<SpriteSpeechBubble>();
    Types::get<SpeechBubble>();
    Types::get<SelfieSpeechBubble>();
    Types::get<ExclamationMarkSprite>();
}

}  // namespace zel::game
