#pragma once
// The round catalogues on a recording facade with local storage: game data and list files
// written as JSON text, and the error lines without their time ("ParseHallsCommand::Execute -
// Value is null").
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Settings/SettingsTestSupport.h"

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace CatalogueTesting {

class CatalogueFixture : public SettingsTesting::SettingsFixture {
protected:
    template <class TExtension>
    void Install() {
        facade->InstallExtension(Quillon::TypeKey::Of<TExtension>(), std::make_shared<TExtension>());
    }
    template <class TProxy>
    std::shared_ptr<TProxy> Get() {
        return facade->RetrieveProxy<TProxy>(Quillon::TypeKey::Of<TProxy>());
    }
    void ParseGameData(std::string_view json) {
        facade->SendNotice(Engine::App::ApplicationNoticeKey::ParseGameData,
                           boost::json::parse(json).as_object());
    }
    void Initialize() { facade->SendNotice(Engine::App::ApplicationNoticeKey::Initialize); }

    // The error lines as "Source::Method - message".
    std::vector<std::string> Errors() {
        std::vector<std::string> lines;
        for (auto line : ErrorLines()) {
            const auto level = line.find("[E] ");
            if (level != std::string::npos) line.erase(0, level + 4);
            lines.push_back(line);
        }
        return lines;
    }
};

}  // namespace CatalogueTesting
