#pragma once
// The game's screen commands: the scene map for the screen type, the UI's start after the
// account has loaded, the pending screen and the two popup shades, the hint tooltip, the system
// message openers with the double-session and quit messages, and the two tab commands of the
// tabbed popups.
//
//     class ProfileOpenTabCommand : public OpenTabCommand {
//     protected:
//         void CloseTab(const PopupConfigBase* popup, const std::string& tab) override {
//             SendNotice(ProfileNoticeKey::CloseTab, std::make_shared<TabActionNotice>(tab, popup));
//         }
//     };
#include "Engine/Facebook/API/FacebookData.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/UI/API/SceneCommands.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Framework/Patterns/Command.h"
#include "Project/GameUI/API/SharedUINotices.h"

#include <string>

namespace Project::UI {

// UpdateScene (the screen type): the desktop map for Landscape and Portrait, the mobile map for
// the mobile types; a scene shown from the other map is shown again from the new one.
class UpdateSceneCommand : public Quillon::Patterns::CustomCommand<Engine::UI::ScreenType> {
public:
    void Execute(const Engine::UI::ScreenType& type) override;
};

// InitializeUI: the products and messages requests, the server clock, the lobby; once (it
// unbinds itself), so a later account reply starts nothing again.
class InitializeUICommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// ShowShadedScreen, HideShadedScreen (modality): the modal or the non-modal shade, shown once.
class ShowShadedScreenCommand : public Quillon::Patterns::CustomCommand<bool> {
public:
    void Execute(const bool& modality) override;
};
class HideShadedScreenCommand : public Quillon::Patterns::CustomCommand<bool> {
public:
    void Execute(const bool& modality) override;
};
class ShowPendingScreenCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
class HidePendingScreenCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// ShowHint: the shown hint goes at once, then the new one shows from its stored parameters.
class ShowHintCommand : public Quillon::Patterns::CustomCommand<GameUI::ShowHintNotice> {
public:
    void Execute(const GameUI::ShowHintNotice& hint) override;
};

// ShowSystemMessage, PushSystemMessage: the record becomes the system message popup's "State",
// then the popup is shown in front, respectively queued.
class ShowSystemMessageCommand : public Quillon::Patterns::CustomCommand<Engine::UI::SystemMessageData> {
public:
    void Execute(const Engine::UI::SystemMessageData& message) override;
};
class PushSystemMessageCommand : public Quillon::Patterns::CustomCommand<Engine::UI::SystemMessageData> {
public:
    void Execute(const Engine::UI::SystemMessageData& message) override;
};

// The canned records, for their commands and tests.
Engine::UI::SystemMessageData DoubleSessionMessage();
Engine::UI::SystemMessageData QuitGameMessage();
Engine::UI::SystemMessageData YourRoundStartedMessage();
Engine::UI::SystemMessageData NoBingoLeftMessage();

// ShowYourRoundStarted: the player still has cards in a running round. CONTINUE lets the room
// poll go on, CLOSE logs out of the round server. Asked once per run: the command unbinds itself.
class ShowYourRoundStartedCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
// ShowNoBingoLeft: a card's lines are all taken; shown each time.
class ShowNoBingoLeftCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// ShowDoubleSession: the session key was refused; either answer reloads the player.
class ShowDoubleSessionCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
// QuitGame: asks whether to quit; only Yes quits.
class ShowQuitGameCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// ShowRequestPermission: the request becomes the permissions popup's "State" and the popup shows
// in front; a request without permissions is refused with an error line.
class ShowRequestPermissionCommand
    : public Quillon::Patterns::CustomCommand<Engine::Facebook::FacebookPermissionsRequestNotice> {
public:
    void Execute(const Engine::Facebook::FacebookPermissionsRequestNotice& request) override;
};

// GetPlayerMessages: answers UpdatePlayerMessages with a copy of the player's messages (null when
// the player has no message table, or no player is registered).
class GetPlayerMessagesCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// A tabbed popup's OpenTab: closes the current tab, stores and shows the target in the notice's
// container, and writes the target into the notice's TabName. The target is the notice's
// TabName, or the popup's stored next tab when none is given; an empty name, the current tab and
// no target at all change nothing. An unknown name raises std::out_of_range with the popup as it
// was: it is looked up before the current tab is closed.
class OpenTabCommand : public Quillon::Patterns::CustomCommand<GameUI::TabActionNoticePtr> {
public:
    void Execute(const GameUI::TabActionNoticePtr& notice) override;

protected:
    // Sends the popup's CloseTab key for that tab.
    virtual void CloseTab(const Engine::UI::PopupConfigBase* popup, const std::string& tab) = 0;
};

// A tabbed popup's CloseTab: removes the named tab (or the current one) when it is shown.
class CloseTabCommand : public Quillon::Patterns::CustomCommand<GameUI::TabActionNoticePtr> {
public:
    void Execute(const GameUI::TabActionNoticePtr& notice) override;
};

}  // namespace Project::UI
