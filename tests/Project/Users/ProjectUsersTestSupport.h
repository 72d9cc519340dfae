/*
 * Puts the users extension on a recording facade, feeds it replies written as JSON text and reads
 * back what it sent and logged. SetUp installs the extension first, since both proxies are fetched
 * from the facade afterwards, and then clears the record, so a test sees just the notices it
 * caused. A test calls Parse or ParseAnother and then checks the proxies, ChangeKeys or
 * ErrorMessages.
 */
#pragma once
// The game's users feature installed on a recording facade, and raw replies made from JSON text.
#include "Engine/Users/UsersTestSupport.h"
#include "Project/Users/Impl/Model/ProjectAnotherPlayerProxy.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Project/Users/ProjectUsersExtension.h"

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace ProjectUsersTesting {

using namespace UsersTesting;
using namespace Project::Users;

// Malformed text throws here, and so does JSON whose top level is not an object, so a mistyped
// reply ends the test before any notice is sent.
inline RawDictionary Raw(std::string_view json) {
    return std::make_shared<const boost::json::object>(boost::json::parse(json).as_object());
}

class ProjectUsersFixture : public LogTesting::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        // The core is found by its type and lives outside the fixture, so TearDown has to remove
        // it, or the next test would start with this one's extension and proxies.
        facade = Quillon::Patterns::Facade::GetOrNewCore<RecordingFacade>();
        facade->InstallExtension(Quillon::TypeKey::Of<ProjectUsersExtension>(),
                                 std::make_shared<ProjectUsersExtension>());
        player = TestSupport::Retrieve<ProjectPlayerProxy, IPlayerProxy>(*facade);
        others = TestSupport::Retrieve<ProjectAnotherPlayerProxy, IAnotherPlayerProxy>(*facade);
        facade->sent.clear();
    }
    void TearDown() override {
        Quillon::Patterns::Facade::RemoveCore<RecordingFacade>();
        LogFixture::TearDown();
    }

    // The local player's pass, as every reply starts it.
    void Parse(std::string_view json) {
        facade->SendNotice(PlayerNoticeKey::PrepareToParsePlayer, Raw(json));
    }
    void ParseAnother(const OptionalText& id, std::string_view json) {
        facade->SendNotice(AnotherPlayerNoticeKey::PrepareToParseAnotherPlayer,
                           RawAnotherPlayerDataNotice{Raw(json), id});
    }

    static std::vector<std::string> Errors() {
        return LogTesting::ConsoleTexts(Platform::ConsoleKind::Error);
    }
    // The error lines without time and caller ("hh:mm:ss - [E] File::Method - message").
    static std::vector<std::string> ErrorMessages() {
        auto lines = Errors();
        for (auto& line : lines) {
            // The search for the dash starts at "] " because the time is followed by " - " as
            // well. "10:00:00 - [E] A::B - x - y" becomes "x - y", and a line without these marks
            // stays whole.
            const auto caller = line.find("] ");
            const auto dash = caller == std::string::npos ? caller : line.find(" - ", caller);
            if (dash != std::string::npos) line.erase(0, dash + 3);
        }
        return lines;
    }
    // The keys sent, without the parse notices themselves.
    std::vector<std::string> ChangeKeys() const {
        auto keys = facade->Keys();
        std::erase_if(keys, [](const std::string& key) {
            return key == "PlayerNoticeKey.PrepareToParsePlayer" || key == "PlayerNoticeKey.ParsePlayer" ||
                   key == "AnotherPlayerNoticeKey.PrepareToParseAnotherPlayer" ||
                   key == "AnotherPlayerNoticeKey.ParseAnotherPlayer";
        });
        return keys;
    }

    std::shared_ptr<RecordingFacade> facade;
    std::shared_ptr<ProjectPlayerProxy> player;
    std::shared_ptr<ProjectAnotherPlayerProxy> others;
};

}  // namespace ProjectUsersTesting
