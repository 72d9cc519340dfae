/*
 * Changes the UI from one scene to another and picks a screen type from the display's
 * measurements. ShowSceneCommand records the next scene and, when its assets are present, sends
 * HideScene, or SceneHidden if no scene is current. HideSceneCommand works towards SceneHidden,
 * SceneHiddenCommand towards SceneShown, and SceneShownCommand then updates the current scene.
 * SceneProxy holds the shared state: the current scene, the next scene and one list of awaited
 * components that both phases use in turn. The next scene must be set before either phase runs,
 * and a new change is refused while it is set.
 */
#include "Engine/UI/API/SceneCommands.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Assets/API/AssetConfigs.h"
#include "Engine/Assets/API/IAssetsProviderService.h"
#include "Engine/Assets/API/IAssetsProxy.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Core/UI.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>

namespace Engine::UI {

namespace {

// Matches configs by address, not by content. A null scene lists nothing, which lets
// SceneHiddenCommand pass a null old scene when the first scene is shown.
bool Lists(const SceneConfigBase* scene, const UIComponentConfigBase* config) {
    if (!scene) return false;
    // Held in a local so that begin and end come from the same container even if Components()
    // returns a temporary.
    const auto components = scene->Components();
    return std::find(components.begin(), components.end(), config) != components.end();
}

// A component counts as shown while the facade holds its extension. A null config or one without
// an extension type counts as not shown.
bool IsShown(const Quillon::Patterns::Communicator& command, const UIComponentConfigBase* config) {
    return config && config->ExtensionType() && command.Facade()->HasExtension(*config->ExtensionType());
}

// Every member of the group is in the asset store.
bool IsGroupLoaded(const Quillon::Patterns::Communicator& command,
                   const Assets::AssetGroupConfigBase& group) {
    // An empty group must be ruled out here, because all_of is true for an empty range; such a
    // group therefore takes the provider path in ShowSceneCommand.
    if (group.Members.empty() || !command.HasProxy<Assets::IAssetsProxy>()) return false;
    auto assets = command.GetProxy<Assets::IAssetsProxy, Assets::IAssetsProxy>();
    return std::all_of(group.Members.begin(), group.Members.end(),
                       [&](const Assets::AssetConfigBase* asset) { return assets->ContainsAsset(asset); });
}

}  // namespace

void ShowSceneCommand::Execute(const std::string& name) {
    auto scenes = GetProxy<SceneProxy>();
    if (!scenes) return;
    const SceneConfigBase* scene = scenes->GetScene(name);
    if (!scene) {
        Utils::Log::Warn("Scene \"{0}\" doesn't exists", name);
        return;
    }
    // Tested before anything is written, so a refused request leaves the change in progress
    // untouched.
    if (scenes->IsNextSceneSet()) {
        Utils::Log::Warn("Can't change the scene right now. The current scene is hiding now.");
        return;
    }
    if (scene == scenes->CurrentScene()) {
        Utils::Log::Warn("Can't show the same scene more than once");
        return;
    }
    // Set before any notice goes out, since HideSceneCommand and SceneHiddenCommand both give up
    // when no next scene is set.
    scenes->SetNextScene(scene);
    // With no current scene there is nothing to hide, so the change starts at SceneHidden. The
    // cast gives the any the type const SceneConfigBase*; a bare nullptr would be stored as
    // nullptr_t and a cast to the scene pointer would fail.
    const SceneConfigBase* current = scenes->CurrentScene();
    const Quillon::Patterns::Notice next =
        current ? Quillon::Patterns::Notice(UINoticeKey::HideScene, std::any(current))
                : Quillon::Patterns::Notice(UINoticeKey::SceneHidden,
                                            std::any(static_cast<const SceneConfigBase*>(nullptr)));
    // Catalogue entries are static; the provider takes groups mutable for their progress.
    auto* group = const_cast<Assets::AssetGroupConfigBase*>(scene->Assets());
    // A scene without a group has nothing to wait for.
    if (!group || IsGroupLoaded(*this, *group)) {
        SendNotice(next.Key(), next.Body());
        return;
    }
    if (!group->LoadLocally()) SendNotice(UINoticeKey::ShowPendingScreen);
    if (!HasProxy<Assets::IAssetsProviderService>()) return;
    auto provider = GetProxy<Assets::IAssetsProviderService, Assets::IAssetsProviderService>();
    // On this path the follow-up notice is handed to the provider with the group instead of being
    // sent here. The next scene stays set meanwhile, so another show request is refused.
    provider->Request(group, next, true, true, true);
}

void HideSceneCommand::Execute(const SceneConfigBase* const& given) {
    // The parameter is a reference; the copied pointer stays the same through the sends below,
    // whatever their handlers do.
    const SceneConfigBase* const current = given;
    if (!current) {
        Utils::Log::Warn("Scene doesn't exists");
        return;
    }
    auto scenes = GetProxy<SceneProxy>();
    if (!scenes || !scenes->IsNextSceneSet()) {
        Utils::Log::Warn("You must set the next scene before hiding the current scene.");
        return;
    }
    // Read once before the sends, so the whole loop compares against the same scene.
    const SceneConfigBase* const next = scenes->NextScene();
    SendNotice(UINoticeKey::HidePendingScreen);
    const auto components = current->Components();
    // The list must be filled before the loop, because each finished component is struck off it
    // and the emptied list ends the phase.
    scenes->SetComponentList(components);
    // A phase with nothing to wait for completes at once; otherwise the removal that empties the
    // list completes it (here or in UIComponentHiddenCommand), exactly once.
    if (components.empty()) {
        SendNotice(UINoticeKey::SceneHidden, current);
        return;
    }
    for (const UIComponentConfigBase* component : components) {
        // A component that is not shown, or that the next scene also lists, needs no hiding.
        // Example: the current scene lists A, B and C, the next lists B, and only A and B are
        // shown. A gets HideUIComponent, B and C are struck off at once, and the phase then waits
        // for A alone.
        if (!IsShown(*this, component) || Lists(next, component)) {
            if (scenes->RemoveComponent(component) && scenes->IsComponentListEmpty() &&
                scenes->IsNextSceneSet())
                SendNotice(UINoticeKey::SceneHidden, current);
        } else {
            SendNotice(UINoticeKey::HideUIComponent, component);
        }
    }
}

void SceneHiddenCommand::Execute(const SceneConfigBase* const& given) {
    const SceneConfigBase* const old = given;
    auto scenes = GetProxy<SceneProxy>();
    if (!scenes || !scenes->IsNextSceneSet()) {
        Utils::Log::Warn("The next scene has not been set");
        return;
    }
    const SceneConfigBase* const next = scenes->NextScene();
    // Sent here as well as in HideSceneCommand, because the first scene starts at SceneHidden and
    // skips that command.
    SendNotice(UINoticeKey::HidePendingScreen);
    const auto components = next->Components();
    // Reuses the list of the hide phase, now for the components that have to appear.
    scenes->SetComponentList(components);
    if (components.empty()) {
        SendNotice(UINoticeKey::SceneShown, next);
        return;
    }
    for (const UIComponentConfigBase* component : components) {
        // The mirror of the hide test: what is already shown or was carried over from the old
        // scene is done. Example: the old scene lists A and B, the next B and D, and D is not
        // shown. B is struck off and only D gets ShowUIComponent.
        if (IsShown(*this, component) || Lists(old, component)) {
            if (scenes->RemoveComponent(component) && scenes->IsComponentListEmpty() &&
                scenes->IsNextSceneSet())
                SendNotice(UINoticeKey::SceneShown, next);
        } else {
            SendNotice(UINoticeKey::ShowUIComponent, UIComponentNotice{component, nullptr});
        }
    }
}

void SceneShownCommand::Execute(const SceneConfigBase* const&) {
    // The scene in the notice is ignored; the proxy works from its own state.
    if (auto scenes = GetProxy<SceneProxy>()) scenes->UpdateCurrentScene();
}

double ScreenDiagonal(const ScreenFacts& screen) {
    // Widened to long long before multiplying, so large pixel counts do not overflow an int.
    // Example: 1080 x 1920 at 400 dpi gives 4852800, a root of about 2203 and a diagonal of about
    // 5.5.
    const long long squares = static_cast<long long>(screen.Width) * screen.Width +
                              static_cast<long long>(screen.Height) * screen.Height;
    return std::sqrt(static_cast<double>(squares)) / static_cast<double>(screen.Dpi);
}

ScreenType ScreenTypeFor(bool mobilePlatform, const ScreenFacts& screen) {
    // Only the upright layout fits a screen taller than it is wide (a tall desktop window, an
    // upright tablet): the desktop one, scaled by the short side, runs off its sides.
    if (screen.Height > screen.Width) return ScreenType::PortraitMobile;
    // From here on the screen is square or wider than tall; off mobile its size and orientation no
    // longer matter.
    if (!mobilePlatform) return ScreenType::Landscape;
    // Example: 2400 x 1080 has a pixel diagonal of about 2632. At 460 dpi that is about 5.7, a
    // small screen; at 400 dpi it is about 6.6, a larger one.
    const double diagonal = ScreenDiagonal(screen);
    // NaN and infinity (no dots per inch) are not at most 6.0: a larger screen.
    const bool small = diagonal <= 6.0;
    using Platform::Device::ScreenOrientation;
    // An unknown orientation counts as landscape, which agrees with the width being at least the
    // height at this point.
    const bool landscape = screen.Orientation == ScreenOrientation::Unknown ||
                           screen.Orientation == ScreenOrientation::LandscapeLeft ||
                           screen.Orientation == ScreenOrientation::LandscapeRight;
    if (landscape) return small ? ScreenType::LandscapeMobile : ScreenType::Landscape;
    return small ? ScreenType::PortraitMobile : ScreenType::Portrait;
}

void DetermineScreenTypeCommand::Execute() {
    bool mobile = false;
    if (HasProxy<App::ApplicationOptionsProxy>())
        if (auto options = GetProxy<App::ApplicationOptionsProxy>()) mobile = options->IsMobilePlatform();
    // Without a running engine the facts keep their defaults, and a screen type is still chosen
    // and sent.
    ScreenFacts facts;
    if (auto* engine = Platform::GameEngine::Current()) {
        const auto& screen = Platform::UI::Screen::Of(*engine);
        facts = ScreenFacts{screen.Width(), screen.Height(), screen.Dpi(), screen.Orientation()};
    }
    if (mobile) {
        Utils::Log::Info(
            "\nScreen.width       : {0}\nScreen.height      : {1}\nScreen.dpi         : {2}\n"
            "Screen.diagonal    : {3}\nScreen.orientation : {4}",
            facts.Width, facts.Height, facts.Dpi, ScreenDiagonal(facts),
            std::string(Platform::Device::ScreenOrientationName(facts.Orientation)));
    }
    SendNotice(UINoticeKey::ChangeScreenType, ScreenTypeFor(mobile, facts));
}

void ChangeScreenTypeCommand::Execute(const ScreenType& type) {
    SendNotice(UINoticeKey::UpdateScene, type);
}

}  // namespace Engine::UI
