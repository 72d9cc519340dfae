// The layout test's Bonus cases (PopupLayouts.h): the bonus popups: the bingo chest's reward, the
// daily bonus and wheel, the hourly bonus.
#include "Project/UI/Layout/PopupLayouts.h"

#include "Engine/UI/API/UIStateProxy.h"

namespace LayoutTest {
namespace {

const PopupFamily kBonus{"Bonus", 4, {
    // Seven tiles: the widest row a chest gives.
    {"BingoChestReward", "BingoChestReward",
     [](auto& f) {
         Engine::UI::ComponentStates rewards;
         for (const char* name : {"credits", "single_daub", "double_daub", "double_xp", "double_payout", "gift_box",
                                  "instant_win"})
             rewards[name] = 1500;
         const auto* popup = static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::BingoChestReward());
         f.template RetrieveProxy<Engine::UI::UIStateProxy>(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>())
             ->SetComponentStates(popup, rewards);
         f.SendNotice(UINoticeKey::ShowPopup, popup);
     },
     40},  // the row and OK have come in
    {"DailyBonus", "DailyBonus", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::DailyBonus())); }},
    {"DailyWheel", "DailyWheel", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::DailyWheel())); }},
    // After the collect: the close control and the come-back text.
    {"HourlyBonus", "HourlyBonus",
     [](auto& f) {
         f.SendNotice(UINoticeKey::ShowPopup, static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::HourlyBonus()));
     },
     30},
}};

}  // namespace
}  // namespace LayoutTest
