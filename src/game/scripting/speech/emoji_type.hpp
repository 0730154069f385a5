#pragma once
// The feelings and things an emoji bubble can show. Level templates store them
// by number, so new kinds go at the end.

namespace zel::game {

enum class EmojiType : int {
    Scared,
    Angry,
    Hearts,
    Happy,
    HeartsBlowKiss,
    LaughHard,
    AngrySwearing,
    Content,
    Sleep,
    Crying,
    ExclamationMark,
    IceCream,
    Heart,
    Shhh,
    SadTear,
    BrokenHeart,
    Dog,
    Run,
    Soccer,
    Fire,
    StarEyes,
    Ring,
    QuestionMark,
    Sneeze,
    MusicNote,
    Baby,
    Meditate,
    Hungry,
    Sick,
    Apple,
    Freezing,
    Box,
    Uncertain,
    Checkmark,
    Warning,
    PlateAndFork,
    WaterDrops,
    Thermometer,
    Disgusted,
    Ambulance,
};

}  // namespace zel::game
