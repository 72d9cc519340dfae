#pragma once
// The gift centre's commands: its two tab commands and the request list the accept tab shows
// (bound by the accept tab's extension while that tab is open).
//
// OpenTab at "Accept" while no gift-centre message waits opens "AcceptEmpty" instead, and the
// TabOpened that follows names "Accept" again, so the empty tab stands under a lit "Accept".
//
//     SendNotice(GiftCenterNoticeKey::UpdateRequests);
//     // -> "UpdateUsersDataRequest" with the senders the store did not know, then RequestsUpdated
#include "Project/UI/Impl/View/Popups/GiftCenter/GiftCenterNoticeKey.h"
#include "Project/GameUI/API/UICommands.h"

#include <string>

namespace Project::UI {

class GiftCenterOpenTabCommand final : public OpenTabCommand {
public:
    void Execute(const GameUI::TabActionNoticePtr& notice) override;

protected:
    void CloseTab(const Engine::UI::PopupConfigBase* popup, const std::string& tab) override;
};

class GiftCenterCloseTabCommand final : public CloseTabCommand {};

// UpdateRequests: the player's gift-centre messages in dictionary order as request rows. A sender
// the other-users store lacks is stored as a new default user and looked up once; a message with
// no sender is listed with an empty name and level 1 and stored and looked up nowhere.
class GiftCenterUpdateRequestsCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Project::UI
