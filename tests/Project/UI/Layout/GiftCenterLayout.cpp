// The layout test's GiftCenter cases (PopupLayouts.h): the gift center at its tabs, with gifts and
// help requests waiting and without.
#include "Project/UI/Layout/PopupLayouts.h"

#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

namespace LayoutTest {
namespace {

// The gift centre at `tab`, with the held friends' gifts and help requests waiting: a row of
// three ticket gifts, a booster gift and a help request (none with `gifts` false).
void ShowGiftCenter(Quillon::Patterns::Facade& f, const char* tab, bool gifts) {
    HoldFriends(f);
    auto player = f.RetrieveProxy<Engine::Users::IPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
    auto map = std::make_shared<Engine::Users::PlayerMessageMap>();
    if (gifts) {
        const struct {
            const char *type, *from, *currency;
        } sent[] = {{"gift", "1|fb", "credits"}, {"gift", "2|fb", "credits"}, {"gift", "3|fb", "credits"},
                    {"gift", "2|fb", "boosters"}, {"help_request", "3|fb", "boosters"}};
        std::int32_t id = 0;
        for (const auto& one : sent) {
            Engine::Users::PlayerMessageData message;
            message.Id = ++id;
            message.Type = one.type;
            message.From = one.from;
            message.Actions = std::make_shared<Engine::Users::TextMap>();
            (*message.Actions)["currency"] = one.currency;
            (*map)[id] = message;
        }
    }
    player->SetMessages(map);
    f.SendNotice(UINoticeKey::ShowPopupAtTab,
                 Engine::UI::UIComponentTabNotice{TabbedPopupConfig::GiftCenter().AsPopup(), tab});
}

const PopupFamily kGiftCenter{"GiftCenter", 13, {
    {"GiftCenterAccept", "GiftCenter", [](auto& f) { ShowGiftCenter(f, "Accept", true); }},
    {"GiftCenterAcceptEmpty", "GiftCenter", [](auto& f) { ShowGiftCenter(f, "Accept", false); }},
    {"GiftCenterSend", "GiftCenter", [](auto& f) { ShowGiftCenter(f, "Send", false); }},
}};

}  // namespace
}  // namespace LayoutTest
