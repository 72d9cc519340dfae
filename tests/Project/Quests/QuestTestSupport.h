#pragma once
// The quest and achievement features on the HTTP fixture: the game's player, a server clock the
// test sets, the level catalogue, a notice spy, and readers of the form a call sent.
#include "Engine/Http/HttpTestSupport.h"
#include "Engine/Levels/API/LevelListProxy.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Project/Achievements/AchievementsExtension.h"
#include "Project/Quests/API/QuestListProxy.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Quests/QuestsExtension.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Support/NoticeSpy.h"

#include <string>
#include <vector>

namespace QuestTesting {

using namespace HttpTesting;
using Fields = Platform::Http::FormFields;
using Platform::DateTime;
using Platform::DateTimeKind;

// A server clock that reads what the test set.
class SetClock : public Quillon::Patterns::Service, public Engine::ServerTime::ISyncronizedServerTimeService {
public:
    DateTime now = DateTime(2019, 1, 7, 12, 0, 0, DateTimeKind::Utc);  // a Monday
    std::int64_t ServerUnixTime() const override { return 0; }
    DateTime ServerDateTime() const override { return now; }
    DateTime ServerDateTimeUTC() const override { return now; }
    void StartTimer() override {}
    void StopTimer() override {}
    void SetDate(std::int64_t, std::int64_t) override {}
};

class QuestFixture : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(
            std::make_shared<Project::Users::ProjectPlayerProxy>());
        player =
            TestSupport::Retrieve<Project::Users::ProjectPlayerProxy, Engine::Users::IPlayerProxy>(*facade);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::ServerTime::ISyncronizedServerTimeService>(),
                              clock);
        levels = Register<Engine::Levels::LevelListProxy>();
        facade->InstallExtension(std::make_shared<Project::Quests::QuestsExtension>());
        facade->InstallExtension(std::make_shared<Project::Achievements::AchievementsExtension>());
        quests = TestSupport::Retrieve<Project::Quests::QuestListProxy>(*facade);
        player->SetExternalId("me-1");
        player->SetLevel(10);
    }

    Fields SentFields(std::size_t index) {
        return transport->Sent().at(index)->Request().Fields().value_or(Fields{});
    }
    Fields LastFields() { return SentFields(transport->Sent().size() - 1); }
    static std::string Field(const Fields& fields, const std::string& name) {
        for (const auto& [key, value] : fields)
            if (key == name) return value;
        return "<missing>";
    }
    std::string Field(const std::string& name) { return Field(LastFields(), name); }
    // The "action" of every request sent, in order.
    std::vector<std::string> Actions() {
        std::vector<std::string> actions;
        for (std::size_t i = 0; i < transport->Sent().size(); ++i)
            actions.push_back(Field(SentFields(i), "action"));
        return actions;
    }
    // Runs the frames that start queued requests.
    void Flush() { Frames(20, 0.05); }
    // Answers the last request sent and runs the frame that delivers it.
    void Reply(std::string body) {
        ASSERT_FALSE(transport->Sent().empty());
        AnswerSent(transport->Sent().size() - 1, MakeHttpResult(200, std::move(body)));
        Frame();
    }

    TestSupport::NoticeSpy spy;
    std::shared_ptr<SetClock> clock = std::make_shared<SetClock>();
    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
    std::shared_ptr<Engine::Levels::LevelListProxy> levels;
    std::shared_ptr<Project::Quests::QuestListProxy> quests;
};

}  // namespace QuestTesting
