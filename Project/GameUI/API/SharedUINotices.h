#pragma once
// Notice payloads the game's UI layer shares between features: the daub's experience
// (ShowCellXpData), a booster's activation and use (ActivateBoosterNotice, ApplyBoosterNotice),
// a page request (OffsetNotice), a hint tooltip (ShowHintNotice), a tab of a tabbed popup
// (TabActionNotice) and a tapped cell (UpdateCellNotice).
//
// ShowCellXpData, ActivateBoosterNotice and TabActionNotice travel as shared objects (only
// TabActionNotice is changed by a handler and passed on: its TabName); the other four are values
// copied into every notice. Plain records without behaviour.
//
//     SendNotice(BingoGameNoticeKey::ShowActivateBoosterAnimation,
//                std::make_shared<ActivateBoosterNotice>(cardId, cellId, BoosterType::GiftBox));
#include "Engine/UI/API/UIConfigs.h"
#include "Platform/Scene/Transform.h"
#include "Project/BingoGame/API/BoosterType.h"
#include "Project/Utils/API/TransformData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Project::GameUI {

using BingoGame::BoosterType;
using Utils::TransformData;

// Filled field by field by its sender; all zero when made.
struct ShowCellXpData {
    std::int64_t CardId = 0;
    std::int32_t CellId = 0;  // 0 to 24
    std::int32_t Xp = 0;
    std::int32_t MultiDaubXp = 0;
    std::int32_t StarXp = 0;
};
BOOST_DESCRIBE_STRUCT(ShowCellXpData, (), (CardId, CellId, Xp, MultiDaubXp, StarXp))
using ShowCellXpDataPtr = std::shared_ptr<ShowCellXpData>;

// The request form carries the all-zero target; only the round panel's answer has a real one.
class ActivateBoosterNotice {
public:
    ActivateBoosterNotice(std::int64_t cardId, std::int32_t cellId, BoosterType boosterType)
        : _cardId(cardId), _cellId(cellId), _boosterType(boosterType) {}
    ActivateBoosterNotice(std::int64_t cardId, std::int32_t cellId, BoosterType boosterType,
                          TransformData targetTransformData)
        : _cardId(cardId),
          _cellId(cellId),
          _boosterType(boosterType),
          _target(std::move(targetTransformData)) {}

    std::int64_t CardId() const { return _cardId; }
    std::int32_t CellId() const { return _cellId; }
    BoosterType GetBoosterType() const { return _boosterType; }
    const TransformData& TargetTransformData() const { return _target; }

private:
    std::int64_t _cardId;
    std::int32_t _cellId;
    BoosterType _boosterType;
    TransformData _target{};
};
BOOST_DESCRIBE_STRUCT(ActivateBoosterNotice, (), (CardId, CellId, GetBoosterType))
using ActivateBoosterNoticePtr = std::shared_ptr<ActivateBoosterNotice>;

// Card id -> the cell indices a booster acts on.
using TargetCellMap = std::map<std::int64_t, std::vector<std::int32_t>>;

// The request form has no transform list (null); the cards view's answer fills one.
class ApplyBoosterNotice {
public:
    ApplyBoosterNotice(BoosterType boosterType, std::shared_ptr<const TargetCellMap> targetCells)
        : _boosterType(boosterType), _targetCells(std::move(targetCells)) {}
    ApplyBoosterNotice(BoosterType boosterType, std::shared_ptr<const TargetCellMap> targetCells,
                       std::shared_ptr<const std::vector<TransformData>> transforms)
        : _boosterType(boosterType),
          _targetCells(std::move(targetCells)),
          _transforms(std::move(transforms)) {}

    BoosterType GetBoosterType() const { return _boosterType; }
    const std::shared_ptr<const TargetCellMap>& TargetCells() const { return _targetCells; }
    const std::shared_ptr<const std::vector<TransformData>>& TargetTransformDataList() const {
        return _transforms;
    }

private:
    BoosterType _boosterType;
    std::shared_ptr<const TargetCellMap> _targetCells;
    std::shared_ptr<const std::vector<TransformData>> _transforms;
};
BOOST_DESCRIBE_STRUCT(ApplyBoosterNotice, (), (GetBoosterType))

// A page of entries: the first index asked for and how many.
struct OffsetNotice {
    OffsetNotice(std::int32_t offset, std::int32_t count) : Offset(offset), Count(count) {}
    std::int32_t Offset;
    std::int32_t Count;
    friend bool operator==(const OffsetNotice&, const OffsetNotice&) = default;
};
BOOST_DESCRIBE_STRUCT(OffsetNotice, (), (Offset, Count))

// The all-default value (empty texts, zero vectors and numbers, false) stands for no hint.
class ShowHintNotice {
public:
    ShowHintNotice() = default;
    ShowHintNotice(std::string title, std::string message, Platform::Scene::Vector2 size,
                   Platform::Scene::Vector3 position, float lifetime, float offset, bool isTailUp)
        : _title(std::move(title)),
          _message(std::move(message)),
          _size(size),
          _position(position),
          _lifetime(lifetime),
          _offset(offset),
          _isTailUp(isTailUp) {}

    const std::string& Title() const { return _title; }  // a term; empty: no title line
    const std::string& Message() const { return _message; }
    Platform::Scene::Vector2 Size() const { return _size; }
    Platform::Scene::Vector3 Position() const { return _position; }
    float Lifetime() const { return _lifetime; }  // seconds
    float Offset() const { return _offset; }      // half the hinted area's height
    bool IsTailUp() const { return _isTailUp; }
    friend bool operator==(const ShowHintNotice&, const ShowHintNotice&) = default;

private:
    std::string _title;
    std::string _message;
    Platform::Scene::Vector2 _size{};
    Platform::Scene::Vector3 _position{};
    float _lifetime = 0;
    float _offset = 0;
    bool _isTailUp = false;
};
BOOST_DESCRIBE_STRUCT(ShowHintNotice, (), (Title, Message, Lifetime, Offset, IsTailUp))

// A tab of a tabbed popup; the open-tab command writes the tab it opened into TabName.
class TabActionNotice {
public:
    explicit TabActionNotice(const Engine::UI::PopupConfigBase* popupConfig) : _popupConfig(popupConfig) {}
    TabActionNotice(std::string tabName, const Engine::UI::PopupConfigBase* popupConfig)
        : TabName(std::move(tabName)), _popupConfig(popupConfig) {}
    TabActionNotice(std::string tabName, const Engine::UI::PopupConfigBase* popupConfig,
                    std::shared_ptr<Platform::SceneObject> container)
        : TabName(std::move(tabName)), _popupConfig(popupConfig), _container(std::move(container)) {}

    // None: the popup's next tab; an empty name opens nothing.
    std::optional<std::string> TabName;
    const Engine::UI::PopupConfigBase* PopupConfig() const { return _popupConfig; }
    const std::shared_ptr<Platform::SceneObject>& Container() const { return _container; }

private:
    const Engine::UI::PopupConfigBase* _popupConfig;
    std::shared_ptr<Platform::SceneObject> _container;
};
BOOST_DESCRIBE_STRUCT(TabActionNotice, (), (TabName))
using TabActionNoticePtr = std::shared_ptr<TabActionNotice>;

// Card id -> cell index -> state number, both ascending.
using CardsStateMap = std::map<std::int64_t, std::map<std::int32_t, std::int32_t>>;

// A tapped cell; the tap sends empty CardsStates and Automark 0.
class UpdateCellNotice {
public:
    UpdateCellNotice(std::int32_t cardIndex, std::int64_t cardId, std::int32_t cellId,
                     CardsStateMap cardsStates, std::int32_t automark)
        : _cardIndex(cardIndex),
          _cardId(cardId),
          _cellId(cellId),
          _cardsStates(std::move(cardsStates)),
          _automark(automark) {}

    std::int32_t CardIndex() const { return _cardIndex; }  // among the shown cards, by ascending id
    std::int64_t CardId() const { return _cardId; }
    std::int32_t CellId() const { return _cellId; }
    const CardsStateMap& CardsStates() const { return _cardsStates; }
    std::int32_t Automark() const { return _automark; }

private:
    std::int32_t _cardIndex;
    std::int64_t _cardId;
    std::int32_t _cellId;
    CardsStateMap _cardsStates;
    std::int32_t _automark;
};
BOOST_DESCRIBE_STRUCT(UpdateCellNotice, (), (CardIndex, CardId, CellId, Automark))

}  // namespace Project::GameUI
