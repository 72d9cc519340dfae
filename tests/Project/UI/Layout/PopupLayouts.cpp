/*
 * Gathers the popup cases that the family files register and hands them to the layout test as one
 * ordered list. Each PopupFamily constructor appends its cases to the list behind Families while
 * the program starts, and Popups sorts them once a test asks. HoldFriends and AllowThreeQuests are
 * separate from that path: cases call them to fill a world with data and to bind commands that
 * answer requests locally.
 */
#include "Project/UI/Layout/PopupLayouts.h"

#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Users/Impl/Model/ProjectAnotherPlayerProxy.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <boost/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace LayoutTest {
namespace {

struct Family {
    const char* name;
    int sequence;
    std::vector<PopupCase> cases;
};
// Filled while the program starts, read by the tests.
std::vector<Family>& Families() {
    // Built on the first call, so a family in another file can register however the files'
    // start-up order falls.
    static std::vector<Family> families;
    return families;
}

class FriendsAtOnce : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override { SendNotice(Engine::Facebook::FacebookNoticeKey::FriendsReady); }
};

}  // namespace

void HoldFriends(Quillon::Patterns::Facade& f) {
    // Cases share a world, so a player already there is kept as it stands, its network and
    // connection included.
    if (!f.HasProxy(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>())) {
        f.RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        auto player = f.RetrieveProxy<Engine::Users::IPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        player->SetNetwork(std::string("fb"));
        player->SetSocialNetworkConnected(true);
    }
    // With this proxy already present, neither the friends nor the command below is added; a
    // repeated call ends here.
    if (f.HasProxy(Quillon::TypeKey::Of<Engine::Users::IAnotherPlayerProxy>())) return;
    f.RegisterProxy<Engine::Users::IAnotherPlayerProxy>(std::make_shared<Project::Users::ProjectAnotherPlayerProxy>());
    auto others =
        f.RetrieveProxy<Engine::Users::IAnotherPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IAnotherPlayerProxy>());
    const struct {
        const char* name;
        bool inApp, canGift;
    } friends[] = {{"Bartholomew-Maximilian", true, true}, {"Ingrid", false, true}, {"Wu", true, false}};
    int i = 0;
    for (const auto& one : friends) {
        // Gives "1|fb", "2|fb" and "3|fb", the ids the gift center's messages name as their
        // senders.
        const std::string id = std::to_string(++i) + "|fb";
        others->AddData(id, others->GetDataOrNew(id));
        others->SetExternalId(id, id);
        others->SetIsFriend(id, true);
        others->SetFirstName(id, std::string(one.name));
        others->SetIsApp(id, one.inApp);
        others->SetLevel(id, 1234);
        others->SetCanSendGift(id, one.canGift);
    }
    if (!f.IsCommandBound(Engine::Facebook::FacebookNoticeKey::GetFriendsRequest, Quillon::TypeKey::Of<FriendsAtOnce>()))
        f.BindCommand<FriendsAtOnce>(Engine::Facebook::FacebookNoticeKey::GetFriendsRequest);
}

namespace {

class ThreeQuestsAllowed : public Quillon::Patterns::CustomCommand<std::shared_ptr<Project::Quests::QuestConditionNotice>> {
public:
    void Execute(const std::shared_ptr<Project::Quests::QuestConditionNotice>& query) override {
        // The query is shared with its sender, so the list filled here is the answer. Clearing it
        // first makes the ids run 1, 2, 3, since each is the list's size plus one.
        query->AllowedList.clear();
        for (const char* trigger : {"use_double_payout", "use_credit_reward", "collection_items"}) {
            Project::Quests::QuestData quest;
            quest.Id = static_cast<std::int32_t>(query->AllowedList.size() + 1);
            quest.TriggerType = trigger;
            quest.TriggerValue = 100;
            quest.Award = std::make_shared<const boost::json::object>(boost::json::object{{"credits", 1500000}});
            query->AllowedList.push_back(quest);
        }
    }
};

}  // namespace

void AllowThreeQuests(Quillon::Patterns::Facade& f) {
    f.BindCommand<ThreeQuestsAllowed>(Project::Quests::QuestNoticeKey::CheckQuestConditions);
}

PopupFamily::PopupFamily(const char* name, int sequence, std::vector<PopupCase> cases) {
    Families().push_back({name, sequence, std::move(cases)});
}

std::vector<const PopupCase*> Popups() {
    std::vector<const Family*> families;
    for (const auto& family : Families()) families.push_back(&family);
    // Registration order across files is not fixed, so equal sequence numbers fall back to the
    // name, compared as text and not as pointers.
    std::sort(families.begin(), families.end(), [](const Family* a, const Family* b) {
        return a->sequence != b->sequence ? a->sequence < b->sequence : std::string_view(a->name) < b->name;
    });
    std::vector<const PopupCase*> popups;
    for (const auto* family : families)
        for (const auto& popup : family->cases) popups.push_back(&popup);
    // The pointers lead into the static list, which keeps owning the cases.
    return popups;
}

}  // namespace LayoutTest
