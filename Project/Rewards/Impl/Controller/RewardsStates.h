#pragma once
// What the rewards commands share: optional participants, and the popup's stored states.
#include "Engine/UI/API/UIStateProxy.h"
#include "Framework/Patterns/Command.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/BingoGame/API/RoundAwardData.h"
#include "Project/Rewards/API/RewardsTabOrder.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace Project::Rewards {

// The participant registered under TKey as a TProxy, or null when none is registered.
template <class TKey, class TProxy = TKey>
std::shared_ptr<TProxy> FindProxy(const Quillon::Patterns::Command& command) {
    return command.HasProxy<TKey>() ? command.GetProxy<TKey, TProxy>() : nullptr;
}

// The rewards popup as the state store and the popup queue key it.
inline const Engine::UI::PopupConfigBase* RewardsPopup() {
    return UI::TabbedPopupConfig::Rewards().AsPopup();
}

// The award stored by ShowRewards, or none.
inline std::optional<BingoGame::RoundAwardData> StoredAward(const Quillon::Patterns::Command& command) {
    const auto states = FindProxy<Engine::UI::UIStateProxy>(command);
    if (!states) return std::nullopt;
    return states->GetComponentState<std::optional<BingoGame::RoundAwardData>>(
        RewardsPopup(), RewardsStateName::InitialParameters);
}

// Whether the booster of that type was activated in the round.
inline bool RoundHadBooster(const Quillon::Patterns::Command& command, BingoGame::BoosterType type) {
    const auto model = FindProxy<BingoGame::RoomStateProxy>(command);
    const auto boosters = model ? model->ActivatedBoosters() : nullptr;
    return boosters && std::find(boosters->begin(), boosters->end(), type) != boosters->end();
}

// An award whose every number is 0 and every reference null counts as none.
bool IsEmptyAward(const BingoGame::RoundAwardData& award);

// The stored "AnimationSpeed", 1 when none is stored.
inline float StoredAnimationSpeed(const Quillon::Patterns::Command& command) {
    const auto states = FindProxy<Engine::UI::UIStateProxy>(command);
    const auto speed =
        states ? states->GetComponentState<std::optional<float>>(RewardsPopup(), RewardsStateName::AnimationSpeed)
               : std::nullopt;
    return speed.value_or(kNormalAnimationSpeed);
}

}  // namespace Project::Rewards
