#pragma once
// PLACEHOLDERS (see Placeholder.h): the UI vocabulary the application core names: the component,
// popup and scene catalogue entries it uses, and the popup and scene models the back key asks.
// Everything here is defined in this header.
#include "Engine/UI/API/UIConfigs.h"
#include "Framework/Patterns/Mediator.h"
#include "Framework/Patterns/Proxy.h"
#include "Project/Placeholders/Keys.h"
#include "Project/Placeholders/Placeholder.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>

namespace Project::Placeholders {

// A component's extension: registers the component's mediator while the component is shown.
template <class TMediator>
class UIComponentExtension : public PlaceholderExtension {
protected:
    void Extend() override {
        PlaceholderExtension::Extend();
        AddMediator<TMediator>();
    }
    void CleanUp() override {
        RemoveMediator<TMediator>();
        PlaceholderExtension::CleanUp();
    }
};

class PendingScreenMediator : public Quillon::Patterns::Mediator<int> {};
class ChatFullScreenExtension : public EmptyPlaceholderExtension<ChatFullScreenExtension> {};

// A component entry: the extension shown with it and how to make that extension.
class UIComponentConfig final : public Engine::UI::UIComponentConfigBase {
public:
    using Factory = std::shared_ptr<Quillon::Interfaces::IExtension> (*)();

    UIComponentConfig(Quillon::TypeKey type, Factory factory) : UIComponentConfigBase(type), _factory(factory) {}

    std::shared_ptr<Quillon::Interfaces::IExtension> NewExtension() const { return _factory(); }

    // The waiting overlay, the full-screen chat and the in-app web view.
    static const UIComponentConfig& PendingScreen();
    static const UIComponentConfig& ChatFullScreen();
    static const UIComponentConfig& WebView();

    template <class TExtension>
    static std::shared_ptr<Quillon::Interfaces::IExtension> NewOf() {
        return std::make_shared<TExtension>();
    }

private:
    Factory _factory;
};

class PopupConfig final : public Engine::UI::PopupConfigBase {
public:
    PopupConfig(std::string name, bool modality) : PopupConfigBase(std::nullopt, modality), _name(std::move(name)) {}
    const std::string& Name() const { return _name; }

    static const PopupConfig& SystemMessage();
    static const PopupConfig& UpdateApplication();
    static const PopupConfig& UpdateGame();
    static const PopupConfig& MergeAccounts();
    static const PopupConfig& ChooseLanguage();
    static const PopupConfig& RoundInProgress();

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

// The two popup queues: only the head of each is on screen.
class PopupProxy : public Quillon::Patterns::Proxy<int> {
public:
    bool IsPopupListEmpty(bool modal) const { return Queue(modal).empty(); }
    // The head of that queue, or none.
    const Engine::UI::PopupConfigBase* GetFirstPopupOrDefault(bool modal) const {
        return Queue(modal).empty() ? nullptr : Queue(modal).front();
    }
    // ShowPopup: in front of its queue at once. PushPopup: behind the others.
    void ShowPopup(const Engine::UI::PopupConfigBase* popup) {
        if (!popup) return;
        HidePopup(popup);
        Queue(popup->Modality()).push_front(popup);
    }
    void PushPopup(const Engine::UI::PopupConfigBase* popup) {
        if (!popup) return;
        auto& queue = Queue(popup->Modality());
        if (std::find(queue.begin(), queue.end(), popup) == queue.end()) queue.push_back(popup);
    }
    // Whether the popup was in a queue.
    bool HidePopup(const Engine::UI::UIComponentConfigBase* popup) {
        for (auto* queue : {&_modal, &_nonModal}) {
            auto found = std::find(queue->begin(), queue->end(), popup);
            if (found != queue->end()) {
                queue->erase(found);
                return true;
            }
        }
        return false;
    }

private:
    std::deque<const Engine::UI::PopupConfigBase*>& Queue(bool modal) { return modal ? _modal : _nonModal; }
    const std::deque<const Engine::UI::PopupConfigBase*>& Queue(bool modal) const { return modal ? _modal : _nonModal; }
    std::deque<const Engine::UI::PopupConfigBase*> _modal;
    std::deque<const Engine::UI::PopupConfigBase*> _nonModal;
};

// The scene now shown (none before the first) and the one before it.
class SceneProxy : public Quillon::Patterns::Proxy<int> {
public:
    const Engine::UI::SceneConfigBase* CurrentScene() const { return _current; }
    const Engine::UI::SceneConfigBase* PreviousScene() const { return _previous; }
    void SetCurrentScene(const Engine::UI::SceneConfigBase* scene) {
        _previous = _current;
        _current = scene;
    }

private:
    const Engine::UI::SceneConfigBase* _current = nullptr;
    const Engine::UI::SceneConfigBase* _previous = nullptr;
};


inline const UIComponentConfig& UIComponentConfig::PendingScreen() {
    static const UIComponentConfig config(Quillon::TypeKey::Of<UIComponentExtension<PendingScreenMediator>>(),
                                          &NewOf<UIComponentExtension<PendingScreenMediator>>);
    return config;
}

inline const UIComponentConfig& UIComponentConfig::ChatFullScreen() {
    static const UIComponentConfig config(Quillon::TypeKey::Of<ChatFullScreenExtension>(), &NewOf<ChatFullScreenExtension>);
    return config;
}

}  // namespace Project::Placeholders
