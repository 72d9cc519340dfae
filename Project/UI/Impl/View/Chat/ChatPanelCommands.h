#pragma once
// The commands between the chat model and the chat views, bound by the room chat panel's and
// the full-screen chat's extensions while those are shown:
//   UpdateChatMessagesCommand / UpdateChatFullSreenMessagesCommand  MessagesUpdated with the
//       display lines of the whole model, ascending id
//   the six open commands  toggle one side panel: hide it when its extension is installed,
//       else hide the other panels and show it in the container
//   CloseChatPanelsCommand  hides the room chat's four side panels
//   ChangeFontSizeCommand   stores the player's chat font, then "SetChatFontRequest"
//
// A display line is `<link="ID"><b>NAME:</b></link> TEXT`. The name and the text are what
// players typed, so both are escaped and show literally (a typed tag could fake another
// author's name link); only the smiley codes, found in the raw text, become sprite tags.
#include "Engine/UI/API/UIConfigs.h"
#include "Framework/Patterns/Command.h"
#include "Project/Chat/API/ChatMessageData.h"
#include "Project/UI/Impl/View/Chat/ChatMessageData.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <string>
#include <vector>

namespace Project::UI::ChatPanel {

class UpdateChatMessagesCommandBase : public Quillon::Patterns::SimpleCommand {
public:
    std::vector<Data::ChatMessageData> GetMessages() const;
    // The display lines of these messages, in their order.
    static std::vector<Data::ChatMessageData> PrepareLines(const std::vector<Chat::Data::ChatMessageData>& messages);
    // One message's display line.
    static Data::ChatMessageData PrepareLine(const Chat::Data::ChatMessageData& message);
    // The message text with every smiley code as its sprite tag and everything else escaped.
    static std::string PrepareText(const std::string& message);
};

class UpdateChatMessagesCommand final : public UpdateChatMessagesCommandBase {
public:
    void Execute() override;
};

class UpdateChatFullSreenMessagesCommand final : public UpdateChatMessagesCommandBase {
public:
    void Execute() override;
};

class OpenChatFastMessagesCommand final : public Quillon::Patterns::CustomCommand<Engine::UI::SceneObjectPtr> {
public:
    void Execute(const Engine::UI::SceneObjectPtr& container) override;
};
class OpenChatSettingsCommand final : public Quillon::Patterns::CustomCommand<Engine::UI::SceneObjectPtr> {
public:
    void Execute(const Engine::UI::SceneObjectPtr& container) override;
};
class OpenChatSmilesCommand final : public Quillon::Patterns::CustomCommand<Engine::UI::SceneObjectPtr> {
public:
    void Execute(const Engine::UI::SceneObjectPtr& container) override;
};
// The ignore list opens on the primary layer, not inside the panel.
class OpenChatBlackListCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
class OpenChatFullScreenFastMessagesCommand final
    : public Quillon::Patterns::CustomCommand<Engine::UI::SceneObjectPtr> {
public:
    void Execute(const Engine::UI::SceneObjectPtr& container) override;
};
class OpenChatFullScreenSmilesCommand final : public Quillon::Patterns::CustomCommand<Engine::UI::SceneObjectPtr> {
public:
    void Execute(const Engine::UI::SceneObjectPtr& container) override;
};

class CloseChatPanelsCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class ChangeFontSizeCommand final : public Quillon::Patterns::CustomCommand<Users::ChatFontSize> {
public:
    void Execute(const Users::ChatFontSize& size) override;
};

}  // namespace Project::UI::ChatPanel
