// The layout test's Quests cases (PopupLayouts.h): the available quests.
#include "Project/UI/Layout/PopupLayouts.h"

namespace LayoutTest {
namespace {

void ShowAvailableQuests(Quillon::Patterns::Facade& f) {
    AllowThreeQuests(f);
    f.SendNotice(UINoticeKey::ShowPopup, static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::AvailableQuests()));
}

const PopupFamily kQuests{"Quests", 8, {
    {"AvailableQuests", "AvailableQuests", [](auto& f) { ShowAvailableQuests(f); }},
}};

}  // namespace
}  // namespace LayoutTest
