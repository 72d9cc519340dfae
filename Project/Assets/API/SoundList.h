#pragma once
// The game's 26 sounds, written once: each row X(Entry, "file") generates
//   Assets::SoundAssetConfig::Entry()   the asset named "Entry", clip audio/sounds/<file>.mp3
//                                       (AudioAssetConfigs.h)
//   Audio::SoundConfig::Entry()         the sound played over that asset (GameAudioConfigs.h)
// and both classes' List() hold their entries in row order. So `SoundConfig::Click()` is the row
// X(Click, "click"); a new sound is one row here and its clip on the content server.

// clang-format off
// X(Entry, "file")
#define PROJECT_SOUNDS(X)                                                                            \
    X(AddCounter, "add_counter")                                                                     \
    X(Applause, "applause")                                                                          \
    X(BadBingo, "bad_bingo")                                                                         \
    X(Bingo1, "bingo1")                                                                              \
    X(Bingo2, "bingo2")                                                                              \
    X(Bingo3, "bingo3")                                                                              \
    X(Bingo4, "bingo4")                                                                              \
    X(Bingo5, "bingo5")                                                                              \
    X(BingosLeft, "bingos_left")                                                                     \
    X(BoosterAppear, "booster_appear")                                                               \
    X(BoosterAppearOnCard, "booster_appearoncard")                                                   \
    X(BoosterCharging, "booster_charging")                                                           \
    X(BoosterCharging3, "booster_charging_3")                                                        \
    X(BoosterReady, "booster_ready")                                                                 \
    X(BuyCardClick, "buy_card_click")                                                                \
    X(Click, "click")                                                                                \
    X(DaubClick, "daub_click")                                                                       \
    X(LevelUp, "levelup")                                                                            \
    X(PopupNewLevel, "popup_new_level")                                                              \
    X(RewardsFanfare, "rewards_fanfare")                                                             \
    X(RewardsLevelup, "rewards_level_up")                                                            \
    X(Tick, "tick")                                                                                  \
    X(WrongDaub, "wrong_daub")                                                                       \
    X(UsualPopupOpen, "usual_popup_open")                                                            \
    X(Jackpot, "jackpot")                                                                            \
    X(RubyPick, "ruby_pick")
// clang-format on
