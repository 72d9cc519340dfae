#pragma once
// The round's notice keys and small enums: BingoGameNoticeKey (the round's events between the
// commands and the views, the parse steps 22 to 25), RoomStateNoticeKey, BingoType (what a bingo
// check checks) and CellSelectedState (whether a cell is daubed). All described, so notice
// tracing writes their names.
//
//     SendNotice(BingoGameNoticeKey::RoomStateUpdated, roomState->GetData());
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::BingoGame {

enum class BingoGameNoticeKey : std::int32_t {
    BrokerStateReceived = 0,  // string: the round server's state
    RoomStateUpdated = 1,     // shared RoomStateData: a shallow clone of the model
    ShowCellXp = 2,           // ShowCellXpData
    CellClicked = 3,          // UpdateCellNotice
    BingoClicked = 4,         // shared CheckBingoNotice
    CheckBingoLines = 5,      // shared CheckBingoNotice (Default), answered in place
    CheckInstantWin = 6,      // shared CheckBingoNotice (InstantWin), answered in place
    UpdateCards = 7,          // none
    CardsUpdated = 8,         // CardList: a copy of the cards
    ShowBadBingo = 9,         // int64: card id
    ShowCellClick = 10,       // UpdateCellNotice
    ShowWrongCellClick = 11,  // UpdateCellNotice
    BuyCards = 12,            // int32: number of cards
    BoosterCollected = 13,    // BoosterType
    ShowUseBoosterAnimation = 14,
    ShowUseBoosterAnimationResult = 15,
    ShowUseBoosterAnimationFinished = 16,  // BoosterType
    BoosterReserved = 17,                  // BoosterType
    ShowActivateBoosterAnimation = 18,
    ShowActivateBoosterAnimationResult = 19,
    ShowBoosterInRoundInfo = 20,    // the activated boosters
    CancelAnimations = 21,          // none
    ParseCards = 22,                // the raw reply body
    ParseWinners = 23,              // the raw "room" object
    ParseRoom = 24,                 // the raw "room" or "roomData" object
    ParseAdditionalRoundInfo = 25,  // the raw reply body
    RubyAmountChanged = 26,         // int32
    RubyPayoffChanged = 27,         // int32
};
BOOST_DESCRIBE_ENUM(BingoGameNoticeKey, BrokerStateReceived, RoomStateUpdated, ShowCellXp, CellClicked,
                    BingoClicked, CheckBingoLines, CheckInstantWin, UpdateCards, CardsUpdated, ShowBadBingo,
                    ShowCellClick, ShowWrongCellClick, BuyCards, BoosterCollected, ShowUseBoosterAnimation,
                    ShowUseBoosterAnimationResult, ShowUseBoosterAnimationFinished, BoosterReserved,
                    ShowActivateBoosterAnimation, ShowActivateBoosterAnimationResult, ShowBoosterInRoundInfo,
                    CancelAnimations, ParseCards, ParseWinners, ParseRoom, ParseAdditionalRoundInfo,
                    RubyAmountChanged, RubyPayoffChanged)

enum class RoomStateNoticeKey : std::int32_t {
    AllowToUpdate = 0,  // none: polling of the room state may start
};
BOOST_DESCRIBE_ENUM(RoomStateNoticeKey, AllowToUpdate)

enum class BingoType : std::int32_t {
    Default = 0,     // check the card's bingo lines
    InstantWin = 1,  // check one instant-win cell
};
BOOST_DESCRIBE_ENUM(BingoType, Default, InstantWin)

enum class CellSelectedState : std::int32_t { None = 0, Right = 1, Wrong = -1 };
BOOST_DESCRIBE_ENUM(CellSelectedState, None, Right, Wrong)

}  // namespace Project::BingoGame
