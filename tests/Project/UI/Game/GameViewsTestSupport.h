/*
 * Gives view tests a fresh engine, a recording log and a template lookup to pass to the views. A
 * view asks the lookup for an asset; the lookup counts the request, turns the asset's folders into
 * a path and finds the template there, unless the test has marked the name as missing. Frames then
 * moves time on so that tweens and updates run. The localization slot is shared outside the
 * fixture, so it is filled in SetUp and emptied in TearDown.
 */
#pragma once
// The game screen's views on the shipped templates: an engine with a 1280x720 screen and a root
// element, a template lookup over the packaged paths that counts what it was asked for, and the
// English terms the views translate.
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/Utils/LogTestSupport.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Localization/Localization.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Tween/Tween.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"

#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace GameViewsTest {

// "game", "card" -> "Game/Card/" + name: the packaged path of an object template.
inline std::string PackagedPath(const Engine::Assets::AssetConfigBase& asset) {
    std::string path;
    if (asset.Folders)
        for (const auto& folder : *asset.Folders) {
            // Each folder starts with a capital, and an underscore is dropped and capitalizes the
            // next letter: "bingo_card" becomes "BingoCard/". The asset's own name is added
            // unchanged, and without folders it is the whole path.
            bool upper = true;
            for (char c : folder) {
                if (c == '_') {
                    upper = true;
                    continue;
                }
                // toupper is undefined for negative values, which a plain char can hold, hence the
                // cast.
                path += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
                upper = false;
            }
            path += '/';
        }
    return path + asset.Name;
}

class GameViewsFixture : public LogTesting::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        sink = InjectRecorder();
        Platform::UI::Screen::Of(engine).SetSize(1280, 720);
        root = Platform::UI::CreateElement(engine, nullptr, "Root");
        Platform::UI::RectOf(*root)->SetSize({1280, 720});
        auto localization = std::make_shared<Platform::Localization::ResourceLocalizationComponent>();
        localization->SetLanguage("en", {{"place1", "1st place"},
                                         {"place2", "2nd place"},
                                         {"place3", "3rd place"},
                                         {"places", "{PLACE}th place"},
                                         {"bingosLeft", "{AMOUNT} bingos left"}});
        (void)localization->SetCurrentLanguage("en");
        Platform::Localization::LocalizationSlot::Set(localization);
        // A null asset is answered with null and not counted. The count goes up before the check
        // for missing names, so failed requests are counted too. Both containers use the bare
        // name, so assets of the same name in different folders share an entry.
        lookup = [this](const Engine::Assets::AssetConfigBase* asset) -> Engine::UI::ViewTemplate {
            if (!asset) return nullptr;
            ++asked[asset->Name];
            if (missing.count(asset->Name)) return nullptr;
            return Platform::UI::TemplateRegistry::Shared().Find(PackagedPath(*asset));
        };
    }
    void TearDown() override {
        Platform::Localization::LocalizationSlot::Reset();
        // The scene is taken down while the fixture's log is still in place, and a test may have
        // cleared the root itself.
        if (root) root->DestroyImmediate();
        LogFixture::TearDown();
    }
    // At the default step ten frames make one second.
    void Frames(int count, double dt = 0.1) {
        for (int i = 0; i < count; ++i) engine.Step(dt);
    }
    std::vector<std::string> Lines() { return LogTesting::KeptLines(*sink); }

    Platform::GameEngine engine;
    std::shared_ptr<LogTesting::RecordingLogger> sink;
    std::shared_ptr<Platform::SceneObject> root;
    std::function<Engine::UI::ViewTemplate(const Engine::Assets::AssetConfigBase*)> lookup;
    std::map<std::string, int> asked;
    std::set<std::string> missing;
};

}  // namespace GameViewsTest
