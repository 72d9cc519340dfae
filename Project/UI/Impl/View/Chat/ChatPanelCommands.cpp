/*
 * Turns the chat model into display lines and opens, swaps and closes the chats' side panels by
 * sending show and hide notices. An update runs GetMessages, PrepareLines, PrepareLine and
 * PrepareText in turn, then sends the result under the key of the chat it is for. The open
 * commands differ in the panel they show, those they hide first and the source of the container;
 * Toggle does the work. No command keeps state: whether a panel is open is read from the facade's
 * extensions.
 */
#include "Project/UI/Impl/View/Chat/ChatPanelCommands.h"

#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Project/Chat/API/IChatProxies.h"
#include "Project/GameApi/API/ProjectGameApiConfig.h"
#include "Project/UI/API/SmileConfig.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <initializer_list>

namespace Project::UI::ChatPanel {
namespace {

using Engine::UI::UINoticeKey;
using Engine::UI::UIComponentConfigBase;
using C = UIComponentConfig;

// A piece of a message: text as typed, or a smiley code found in it.
struct Piece {
    // For a smiley this is exactly the code from the table, put into the sprite tag as it is;
    // typed text is escaped on output.
    std::string text;
    bool smile = false;
};

// Shows `panel` in `container` after hiding `others`, or hides it when it is open already.
void Toggle(Quillon::Patterns::Command& command, const UIComponentConfigBase& panel,
            std::initializer_list<const UIComponentConfigBase*> others, Engine::UI::SceneObjectPtr container) {
    // A panel without an extension type cannot be recognised as open, so the call goes on to show
    // it.
    if (panel.ExtensionType() && command.Facade()->HasExtension(*panel.ExtensionType())) {
        command.SendNotice(UINoticeKey::HideUIComponent, &panel);
        return;
    }
    // The others are hidden first, without asking whether they are open, so the new panel takes
    // their place.
    for (const auto* other : others) command.SendNotice(UINoticeKey::HideUIComponent, other);
    command.SendNotice(UINoticeKey::ShowUIComponent, Engine::UI::UIComponentNotice{&panel, std::move(container)});
}

}  // namespace

std::string UpdateChatMessagesCommandBase::PrepareText(const std::string& message) {
    // Each code is looked for, in table order, only in the typed text between the codes found
    // before it, and escaping comes last: escaping first would make false smileys ("<)" becomes
    // "&lt;)", which holds ";)").
    std::vector<Piece> pieces{{message, false}};
    for (const SmileConfig* smile : SmileConfig::GetList()) {
        const std::string& code = smile->Code();
        // Every typed piece is a part of the message, so a code the message lacks splits nothing.
        if (message.find(code) == std::string::npos) continue;
        std::vector<Piece> next;
        next.reserve(pieces.size());
        for (auto& piece : pieces) {
            // A found code is passed on whole, so a later, shorter code cannot match inside it.
            // The piece may be moved from because the old list is replaced after the loop.
            if (piece.smile || piece.text.find(code) == std::string::npos) {
                next.push_back(std::move(piece));
                continue;
            }
            std::size_t from = 0;
            // With the code ";)", the text "hi ;)" matches at 3: "hi " and the smiley are added,
            // from becomes 5, the length, and no tail follows. Codes side by side leave no empty
            // piece between them. A code must not be empty, or the search would not move on.
            for (std::size_t at; (at = piece.text.find(code, from)) != std::string::npos; from = at + code.size()) {
                if (at > from) next.push_back({piece.text.substr(from, at - from), false});
                next.push_back({code, true});
            }
            if (from < piece.text.size()) next.push_back({piece.text.substr(from), false});
        }
        pieces = std::move(next);
    }
    std::string text;
    text.reserve(message.size() + 16);
    for (const auto& piece : pieces) {
        if (piece.smile)
            text += "<sprite name=\"" + piece.text + "\">";
        else
            text += Platform::UI::EscapeRichText(piece.text);
    }
    return text;
}

// The name is escaped but not searched for smileys, so ";)" in a name stays text.
Data::ChatMessageData UpdateChatMessagesCommandBase::PrepareLine(const Chat::Data::ChatMessageData& message) {
    const std::string id = std::to_string(message.Id);
    return Data::ChatMessageData{message.Id, message.ExternalId,
                                 "<link=\"" + id + "\"><b>" + Platform::UI::EscapeRichText(message.Nickname) +
                                     ":</b></link> " + PrepareText(message.Message)};
}

std::vector<Data::ChatMessageData> UpdateChatMessagesCommandBase::PrepareLines(
    const std::vector<Chat::Data::ChatMessageData>& messages) {
    std::vector<Data::ChatMessageData> lines;
    lines.reserve(messages.size());
    for (const auto& message : messages) lines.push_back(PrepareLine(message));
    return lines;
}

// Without a chat proxy the list is empty, and the update notice still goes out with it.
std::vector<Data::ChatMessageData> UpdateChatMessagesCommandBase::GetMessages() const {
    const auto model = FindProxy<Chat::IChatProxy>();
    return model ? PrepareLines(model->GetData()) : std::vector<Data::ChatMessageData>{};
}

void UpdateChatMessagesCommand::Execute() {
    SendNotice(Chat::ChatNoticeKey::MessagesUpdated, GetMessages());
}

void UpdateChatFullSreenMessagesCommand::Execute() {
    SendNotice(Chat::ChatFullScreenNoticeKey::MessagesUpdated, GetMessages());
}

void OpenChatFastMessagesCommand::Execute(const Engine::UI::SceneObjectPtr& container) {
    Toggle(*this, C::ChatFastMessages(), {&C::ChatSmiles(), &C::ChatSettings(), &C::ChatBlackList()}, container);
}

void OpenChatSettingsCommand::Execute(const Engine::UI::SceneObjectPtr& container) {
    Toggle(*this, C::ChatSettings(), {&C::ChatFastMessages(), &C::ChatSmiles(), &C::ChatBlackList()}, container);
}

void OpenChatSmilesCommand::Execute(const Engine::UI::SceneObjectPtr& container) {
    Toggle(*this, C::ChatSmiles(), {&C::ChatFastMessages(), &C::ChatSettings(), &C::ChatBlackList()}, container);
}

// The sender passes no container here, so the command takes the layer's own.
void OpenChatBlackListCommand::Execute() {
    Toggle(*this, C::ChatBlackList(), {&C::ChatFastMessages(), &C::ChatSmiles(), &C::ChatSettings()},
           Engine::UI::SceneLayerConfig::Primary().Container());
}

// The two full-screen pickers replace just each other; the room chat's panels are left alone.
void OpenChatFullScreenFastMessagesCommand::Execute(const Engine::UI::SceneObjectPtr& container) {
    Toggle(*this, C::ChatFullScreenFastMessages(), {&C::ChatFullScreenSmiles()}, container);
}

void OpenChatFullScreenSmilesCommand::Execute(const Engine::UI::SceneObjectPtr& container) {
    Toggle(*this, C::ChatFullScreenSmiles(), {&C::ChatFullScreenFastMessages()}, container);
}

void CloseChatPanelsCommand::Execute() {
    const std::initializer_list<const UIComponentConfigBase*> panels{&C::ChatFastMessages(), &C::ChatSettings(),
                                                                      &C::ChatSmiles(), &C::ChatBlackList()};
    for (const UIComponentConfigBase* panel : panels) SendNotice(UINoticeKey::HideUIComponent, panel);
}

void ChangeFontSizeCommand::Execute(const Users::ChatFontSize& size) {
    // The player's font is set before the request goes out, so code reading it from then on finds
    // the new size. Without a player the request is still sent.
    if (HasProxy<Engine::Users::IPlayerProxy>())
        if (auto player = GetProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>()) player->SetChatFont(size);
    SendNotice(GameApi::ProjectGameApiConfig::SetChatFont().RequestNoticeKey(), size);
}

}  // namespace Project::UI::ChatPanel
