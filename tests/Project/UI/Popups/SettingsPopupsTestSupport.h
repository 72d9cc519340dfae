#pragma once
// The settings family's popups over the game's UI: find a shown popup's parts, press its buttons,
// read its terms; a host page that counts reloads.
#include "../ProjectUITestWorld.h"

#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Framework/Patterns/Proxy.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <boost/json/object.hpp>
#include <gtest/gtest.h>

namespace SettingsPopupsTest {

using namespace ProjectUITest;

class FakeHostPage : public Quillon::Patterns::Service,
                     public Engine::ExternalInterface::IExternalInterfaceService {
public:
    int reloads = 0;
    std::optional<std::string> GetUserAgent() override { return std::nullopt; }
    boost::json::object GetInitialData() override { return {}; }
    void OpenUrl(const std::string&, const std::string&) override {}
    void SocialNetworkInitialized() override {}
    void Reload() override { ++reloads; }
    void LikeShow() override {}
    void LikeHide() override {}
    bool ValidateAudio(const std::string&) override { return false; }
    void SetLoadingProgress(float) override {}
    bool IsDoubleWindow() override { return false; }
    void SetLanguage(const std::string&) override {}
};

class PopupWorld : public World {
protected:
    // The default of five frames gives the popup time to appear before the test looks for its
    // parts.
    void Open(const PopupConfig& popup, int frames = 5) {
        facade->SendNotice(UINoticeKey::ShowPopup, popup.AsPopup());
        Frames(frames);
    }
    // The part of the shown copy of the popup's template (its root's name is the popup's).
    std::shared_ptr<Platform::SceneObject> Part(const PopupConfig& popup, const std::string& path) const {
        // The root is named after the popup's template; without a template the config's asset name
        // is used instead.
        const auto* asset = TemplateOf(popup);
        const std::string root = asset ? asset->Name : popup.AssetName();
        // Dead children are passed over, so a copy being destroyed is not mistaken for the shown
        // one. An empty path returns the root itself.
        for (const auto& child : popup.Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == root) return path.empty() ? child : child->Find(path);
        return nullptr;
    }
    bool Active(const PopupConfig& popup, const std::string& path) const {
        auto part = Part(popup, path);
        // Reads the part's own flag and not its parents', so a part inside a hidden parent can
        // still count as active.
        return part && part->IsActiveSelf();
    }
    void Press(const PopupConfig& popup, const std::string& path) {
        auto part = Part(popup, path);
        // A failed ASSERT leaves just this helper; the calling test records the failure and goes
        // on.
        ASSERT_TRUE(part) << path;
        auto button = part->GetComponent<Platform::UI::Button>();
        ASSERT_TRUE(button) << path;
        button->Click();
    }
    std::string TermOf(const PopupConfig& popup, const std::string& path) const {
        auto part = Part(popup, path);
        auto localize = part ? part->GetComponent<Platform::UI::Localize>() : nullptr;
        // A missing part, component or term gives the same marker, so a comparison fails readably
        // instead of touching a null pointer.
        return localize && localize->Term() ? *localize->Term() : std::string("<none>");
    }
    std::size_t Count(const std::string& key) const {
        const auto keys = spy.Keys();
        return static_cast<std::size_t>(std::count(keys.begin(), keys.end(), key));
    }
};

}  // namespace SettingsPopupsTest
