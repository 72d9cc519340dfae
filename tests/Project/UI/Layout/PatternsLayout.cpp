// The layout test's Patterns cases (PopupLayouts.h): the patterns popup at each of its five tabs.
#include "Project/UI/Layout/PopupLayouts.h"

namespace LayoutTest {
namespace {

void ShowPatternsAt(Quillon::Patterns::Facade& f, const char* tab) {
    f.SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Patterns().AsPopup(), tab});
}

const PopupFamily kPatterns{"Patterns", 9, {
    // The patterns popup at each of its five tabs.
    {"PatternsMain", "Patterns", [](auto& f) { ShowPatternsAt(f, "0"); }},
    {"PatternsBoosters", "Patterns", [](auto& f) { ShowPatternsAt(f, "1"); }},
    {"PatternsRewards", "Patterns", [](auto& f) { ShowPatternsAt(f, "2"); }},
    {"PatternsRuby", "Patterns", [](auto& f) { ShowPatternsAt(f, "3"); }},
    {"PatternsStarTourney", "Patterns", [](auto& f) { ShowPatternsAt(f, "4"); }},
}};

}  // namespace
}  // namespace LayoutTest
