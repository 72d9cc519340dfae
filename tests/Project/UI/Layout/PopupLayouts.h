#pragma once
// The layout test's popups (LayoutTest.cpp checks them at every screen): each family of popups
// has a file of its own here, <Family>Layout.cpp, that registers its cases, so adding a popup's
// layout case is one line in its family's file, and a new family is one new file:
//
//     namespace {
//     const PopupFamily kBonus{"Bonus", 4, {
//         {"DailyBonus", "DailyBonus", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, ...); }},
//     }};
//     }
//
// The cases of a screen run one after another in one world, so what a set-up binds or holds
// stays for the cases after it (the shop's offer answers for the promotions, the active
// collection's episode answer for the profile's album). The families run by their sequence
// number (the order the cases had when they stood in one list) and each family's cases in its
// file's order; a new family takes the next free number.
#include "Project/UI/ProjectUITestWorld.h"

#include <functional>
#include <memory>
#include <vector>

namespace LayoutTest {

using namespace ProjectUITest;

// One popup as the test shows it.
struct PopupCase {
    const char* name;
    const char* view;  // the popup's object
    // How to show it, when it needs more than the popup notice.
    std::function<void(Quillon::Patterns::Facade&)> show;
    int frames = 20;  // frames (a tenth of a second each) to let it settle before the check
};

// A family's cases; defining one at namespace scope registers them.
struct PopupFamily {
    PopupFamily(const char* name, int sequence, std::vector<PopupCase> cases);
};

// Every registered case: the families by their sequence number (then by name), each family's
// cases in their order.
std::vector<const PopupCase*> Popups();

// Set-ups more than one family uses.

// A connected player with three friends (one outside the game, one with today's gift sent) and a
// social network that answers at once.
void HoldFriends(Quillon::Patterns::Facade& f);
// Answers the quest checks with three quests of the longest title and descriptions, a reward of
// seven digits.
void AllowThreeQuests(Quillon::Patterns::Facade& f);

}  // namespace LayoutTest
