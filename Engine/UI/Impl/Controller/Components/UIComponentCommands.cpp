#include "Engine/UI/Impl/Controller/Components/UIComponentCommands.h"

#include "Engine/Assets/API/AssetConfigs.h"
#include "Engine/Assets/API/IAssetsProviderService.h"
#include "Engine/Assets/API/IAssetsProxy.h"
#include "Engine/Assets/API/NoticeBodyEquality.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Engine/SceneObject.h"

#include <algorithm>
#include <any>
#include <exception>

namespace Engine::UI {

namespace {

constexpr const char* kAssetError = "The AssetConfig is null or doesn't inherit from INamedAssetConfig type";

// The asset or the group of a component's template; both null for another kind.
struct TemplateSource {
    Assets::AssetConfigBase* asset = nullptr;
    Assets::AssetGroupConfigBase* group = nullptr;
    explicit operator bool() const { return asset || group; }
};

TemplateSource SourceOf(const UIComponentConfigBase& config) {
    // Catalogue entries are static and the asset store keys loads by description; the provider
    // takes them mutable because it updates their loading progress.
    auto* named = const_cast<Assets::INamedAssetConfig*>(config.Asset());
    TemplateSource source;
    if (auto* asset = dynamic_cast<Assets::AssetConfigBase*>(named))
        source.asset = asset;
    else if (auto* group = dynamic_cast<Assets::AssetGroupConfigBase*>(named))
        source.group = group;
    return source;
}

// A pending registration is cancelled by an equal one (same record, same container).
[[maybe_unused]] const bool kRegistrationEquality = [] {
    Assets::RegisterNoticeBodyEquality<UIComponentNotice>();
    return true;
}();

Quillon::Patterns::Notice PendingRegistration(const UIComponentNotice& notice) {
    return Quillon::Patterns::Notice(UINoticeKey::RegisterUIComponent, std::any(notice));
}

}  // namespace

void ShowUIComponentCommand::Execute(const UIComponentNotice& notice) {
    if (!notice.Config || !notice.Config->ExtensionType()) {
        Utils::Log::Error("Config is null");
        return;
    }
    if (HasExtension(*notice.Config->ExtensionType())) {
        Utils::Log::Warn("The UIComponent is already shown");
        return;
    }
    if (!notice.Config->HasView()) {
        SendNotice(UINoticeKey::RegisterUIComponent, notice);
        return;
    }
    const TemplateSource source = SourceOf(*notice.Config);
    if (!source) {
        Utils::Log::Error(kAssetError);
        return;
    }
    if (!HasProxy<Assets::IAssetsProviderService>()) return;
    auto provider = GetProxy<Assets::IAssetsProviderService, Assets::IAssetsProviderService>();
    if (!provider) return;
    const auto pending = PendingRegistration(notice);
    if (source.asset)
        provider->Request(source.asset, pending, true, true, true);
    else
        provider->Request(source.group, pending, true, true, true);
}

void RegisterUIComponentCommand::Execute(const UIComponentNotice& notice) {
    if (!notice.Config || !notice.Config->ExtensionType()) {
        Utils::Log::Error("Config is null");
        return;
    }
    const UIComponentConfigBase& config = *notice.Config;
    const Quillon::TypeKey type = *config.ExtensionType();
    // Two shows while the template loaded leave two pending registrations; the second must not
    // raise the registry's duplicate error into the provider, which would stop the notices queued
    // behind it.
    if (HasExtension(type)) {
        Utils::Log::Warn("The UIComponent is already shown");
        return;
    }
    // A tab whose popup closed while the tab's template loaded names a container that is gone.
    if (notice.Container && !notice.Container->IsAlive()) {
        Utils::Log::Warn("The container of the UIComponent {0} has been destroyed; it is not shown",
                         config.ToString());
        return;
    }
    ViewTemplate view;
    if (config.HasView()) {
        const TemplateSource source = SourceOf(config);
        Assets::AssetConfigBase* asset = source.asset;
        if (!asset && source.group && !source.group->Members.empty()) asset = source.group->Members.front();
        std::shared_ptr<Assets::IAssetsProxy> assets;
        if (HasProxy<Assets::IAssetsProxy>()) assets = GetProxy<Assets::IAssetsProxy, Assets::IAssetsProxy>();
        if (asset && assets) {
            const std::any loaded = assets->TryGetAsset(asset);
            if (const auto* found = std::any_cast<ViewTemplate>(&loaded)) view = *found;
        }
        if (!view) {
            Utils::Log::Error("Can't create the object with name \"{0}\"", config.AssetName());
            return;
        }
    }
    auto extension = config.NewExtension(view, notice.Container);
    try {
        RequireFacade().InstallExtension(type, std::move(extension));
    } catch (...) {
        // The registry keeps a participant whose install raised; a component that failed must
        // not count as shown, and what its extension bound before the error goes with it.
        if (HasExtension(type)) RemoveExtension(type);
        throw;
    }
}

void HideUIComponentCommand::Execute(const UIComponentConfigBase* const& config) {
    if (!config) return;
    if (!config->HasView()) {
        if (config->ExtensionType() && HasExtension(*config->ExtensionType()))
            SendNotice(UINoticeKey::UIComponentHidden, config);
        return;
    }
    const TemplateSource source = SourceOf(*config);
    if (!source) {
        Utils::Log::Error(kAssetError);
        return;
    }
    if (!HasProxy<Assets::IAssetsProviderService>()) return;
    auto provider = GetProxy<Assets::IAssetsProviderService, Assets::IAssetsProviderService>();
    const auto pending = PendingRegistration(UIComponentNotice{config, nullptr});
    if (source.asset)
        provider->CancelSendingNoticeIfPending(source.asset, pending);
    else
        provider->CancelSendingNoticeIfPending(source.group, pending);
}

void UIComponentHiddenCommand::Execute(const UIComponentConfigBase* const& hidden) {
    // The payload may be the sender's own field, which the removal below clears.
    const UIComponentConfigBase* const config = hidden;
    if (!config) {
        Utils::Log::Error("Config is null");
        return;
    }
    if (config->ExtensionType()) RemoveExtension(*config->ExtensionType());
    if (!HasProxy<SceneProxy>()) return;
    auto scenes = GetProxy<SceneProxy>();
    const SceneConfigBase* current = scenes->CurrentScene();
    if (!current) return;
    const auto listed = current->Components();
    if (std::find(listed.begin(), listed.end(), config) == listed.end()) return;
    scenes->RemoveComponent(config);
    if (scenes->IsNextSceneSet() && scenes->IsComponentListEmpty())
        SendNotice(UINoticeKey::SceneHidden, current);
}

void UIComponentShownCommand::Execute(const UIComponentConfigBase* const& config) {
    if (!config || !HasProxy<SceneProxy>()) return;
    auto scenes = GetProxy<SceneProxy>();
    const SceneConfigBase* next = scenes->NextScene();
    if (!next) return;
    const auto listed = next->Components();
    if (std::find(listed.begin(), listed.end(), config) == listed.end()) return;
    scenes->RemoveComponent(config);
    if (scenes->IsNextSceneSet() && scenes->IsComponentListEmpty()) SendNotice(UINoticeKey::SceneShown, next);
}

}  // namespace Engine::UI
