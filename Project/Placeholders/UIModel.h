#pragma once
// PLACEHOLDERS (see Placeholder.h): the UI vocabulary the application core names: the popup and
// scene catalogue entries it uses. The component catalogue and the popup and scene models the back
// key asks are the UI framework's stand-ins (Engine/UI), named here as the game names them.
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UIComponentConfig.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Project/Placeholders/Keys.h"

#include <optional>
#include <string>

namespace Project::Placeholders {

using Engine::UI::PopupProxy;
using Engine::UI::SceneProxy;
using Engine::UI::UIComponentConfig;

class PopupConfig final : public Engine::UI::PopupConfigBase {
public:
    PopupConfig(std::string name, bool modality)
        : PopupConfigBase(std::nullopt, modality), _name(std::move(name)) {}
    const std::string& Name() const { return _name; }

    static const PopupConfig& SystemMessage();
    static const PopupConfig& UpdateApplication();
    static const PopupConfig& UpdateGame();
    static const PopupConfig& MergeAccounts();
    static const PopupConfig& ChooseLanguage();
    static const PopupConfig& RoundInProgress();
    static const PopupConfig& DailyWheel();
    static const PopupConfig& BingoChestReward();
    static const PopupConfig& OutOfTickets();

private:
    std::string _name;
};

class SceneConfig final : public Engine::UI::SceneConfigBase {
public:
    explicit SceneConfig(std::string name) : SceneConfigBase(std::move(name), {}) {}

    static const SceneConfig& Preloader();
    static const SceneConfig& Lobby();
    static const SceneConfig& ChooseCards();
    static const SceneConfig& Game();
    static const SceneConfig& GameBuyBoosters();
    // The scene of that name; null for another name.
    static const SceneConfig* Find(const std::string& name);
};

}  // namespace Project::Placeholders
