// The layout test's Support cases (PopupLayouts.h): the support popup at each of its tab views.
#include "Project/UI/Layout/PopupLayouts.h"

#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

namespace LayoutTest {
namespace {

// The support popup at `tab`; with `messages`, two of type "message" (a reward and a plain one),
// the first read and the content tab showing it.
void ShowSupport(Quillon::Patterns::Facade& f, const char* tab, bool messages) {
    const auto playerKey = Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>();
    if (!f.HasProxy(playerKey)) f.RegisterProxy(playerKey, std::make_shared<Project::Users::ProjectPlayerProxy>());
    auto player = f.RetrieveProxy<Engine::Users::IPlayerProxy>(playerKey);
    auto map = std::make_shared<Engine::Users::PlayerMessageMap>();
    if (messages) {
        for (int id : {1, 2}) {
            Engine::Users::PlayerMessageData message;
            message.Id = id;
            message.Type = "message";
            message.Read = id == 1;
            message.SendTime = 1767225600;
            message.TokensValues = std::make_shared<Engine::Users::TextMap>();
            if (id == 1) {
                message.TokenId = "messageReward";
                (*message.TokensValues)["amount"] = "100";
                (*message.TokensValues)["item"] = "Tickets";
            } else {
                (*message.TokensValues)["text"] =
                    "Dear player, the daily tournament ends an hour earlier on Sunday. Good luck!";
            }
            (*map)[id] = message;
        }
    }
    player->SetMessages(map);
    auto states = f.RetrieveProxy<Engine::UI::UIStateProxy>(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>());
    states->SetComponentState(&Project::UI::SupportTabConfig::SupportMessageContent(), "MessageId", std::int32_t{2});
    f.SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Support().AsPopup(), tab});
}

const PopupFamily kSupport{"Support", 12, {
    // The support popup at each of its tab views; the list with two rows, one read and one not.
    {"SupportMessages", "Support", [](auto& f) { ShowSupport(f, "Messages", true); }},
    {"SupportMessageContent", "Support", [](auto& f) { ShowSupport(f, "MessagesOpened", true); }},
    {"SupportForm", "Support", [](auto& f) { ShowSupport(f, "Support", false); }},
    {"SupportNoMessages", "Support", [](auto& f) { ShowSupport(f, "Messages", false); }},
}};

}  // namespace
}  // namespace LayoutTest
