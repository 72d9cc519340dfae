#pragma once
// PLACEHOLDER (stands in until the game's component catalogue is built; README, "Not built yet"):
// the catalogue of non-popup components, with the entries the back key and the application core
// name. An entry's extension is installed exactly while the component is shown. These entries
// name stand-in extensions without a view template, which the component commands install and
// remove at once; the real catalogue's entries name their view templates and layers.
#include "Engine/UI/API/UIConfigs.h"

namespace Engine::UI {

class UIComponentConfig final : public UIComponentConfigBase {
public:
    UIComponentConfig(ExtensionClass extension, const Assets::INamedAssetConfig* asset = nullptr,
                      const Audio::AudioConfigBase* soundClick = nullptr,
                      const SceneLayerConfig* layer = nullptr)
        : UIComponentConfigBase(std::move(extension), asset, soundClick, layer) {}

    // The form of stand-in entries: the extension's class and a factory without arguments.
    using Factory = ExtensionClass::StandInFactory;
    UIComponentConfig(Quillon::TypeKey type, Factory factory)
        : UIComponentConfigBase(ExtensionClass::StandIn(std::move(type), factory), nullptr, nullptr,
                                nullptr) {}
    template <class TExtension>
    static std::shared_ptr<Quillon::Interfaces::IExtension> NewOf() {
        return std::make_shared<TExtension>();
    }

    // The waiting overlay, the full-screen chat and the in-app web view.
    static const UIComponentConfig& PendingScreen();
    static const UIComponentConfig& ChatFullScreen();
    static const UIComponentConfig& WebView();
};

}  // namespace Engine::UI
