#pragma once
// PLACEHOLDER (stands in until the UI framework is built; README, "Not built yet"): the catalogue
// of non-popup components, with the entries the back key and the application core name. An
// entry's extension is installed exactly while the component is shown.
#include "Engine/UI/API/UIConfigs.h"
#include "Framework/Interfaces/IParticipants.h"

#include <memory>

namespace Engine::UI {

// A component entry: the extension shown with it and how to make that extension.
class UIComponentConfig final : public UIComponentConfigBase {
public:
    using Factory = std::shared_ptr<Quillon::Interfaces::IExtension> (*)();

    UIComponentConfig(Quillon::TypeKey type, Factory factory)
        : UIComponentConfigBase(type), _factory(factory) {}

    std::shared_ptr<Quillon::Interfaces::IExtension> NewExtension() const { return _factory(); }

    // The waiting overlay, the full-screen chat and the in-app web view.
    static const UIComponentConfig& PendingScreen();
    static const UIComponentConfig& ChatFullScreen();
    static const UIComponentConfig& WebView();
    // The game screen's cards, called balls (desktop and phone) and phone boosters panel; their
    // views come with the game screen, so their extensions install nothing yet.
    static const UIComponentConfig& Cards();
    static const UIComponentConfig& Balls();
    static const UIComponentConfig& BallsMobile();
    static const UIComponentConfig& BoostersPanelMobile();

    template <class TExtension>
    static std::shared_ptr<Quillon::Interfaces::IExtension> NewOf() {
        return std::make_shared<TExtension>();
    }

private:
    Factory _factory;
};

}  // namespace Engine::UI
