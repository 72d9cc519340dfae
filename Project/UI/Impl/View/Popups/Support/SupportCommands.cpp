/*
 * Picks the support tab to open and builds the message list's rows, both from the player's current
 * messages. The two commands filter with the same IsPlain test, so the tab choice and the rows
 * agree on when the list counts as empty. Messages are read afresh on each run; nothing is kept
 * between runs.
 */
#include "Project/UI/Impl/View/Popups/Support/SupportCommands.h"

#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/UI/API/UIStateProxy.h"

namespace Project::Support {

namespace {

Engine::Users::MessageMapPtr PlayerMessages(const Quillon::Patterns::Communicator& command) {
    auto player = command.FindProxy<Engine::Users::IPlayerProxy>();
    return player ? player->GetMessages() : nullptr;
}

bool IsPlain(const Engine::Users::PlayerMessageData& message) {
    return message.Type == Engine::Users::MessageType::Message;
}

bool HoldsPlainMessage(const Engine::Users::MessageMapPtr& messages) {
    if (messages)
        for (const auto& [id, message] : *messages)
            if (IsPlain(message)) return true;
    return false;
}

}  // namespace

void SupportOpenTabCommand::Execute(const GameUI::TabActionNoticePtr& notice) {
    if (!notice) return;
    std::optional<std::string> name = notice->TabName;
    // Without a name, the tab the states would open next is looked up for this test alone: the
    // notice keeps its missing name unless NoMessages replaces it below.
    if (!name)
        if (auto states = FindProxy<Engine::UI::UIStateProxy>()) {
            const std::string next = states->GetNextTabName(notice->PopupConfig());
            if (!next.empty()) name = next;
        }
    if (name == ProjectSupportTabName::Messages && !HoldsPlainMessage(PlayerMessages(*this)))
        notice->TabName = ProjectSupportTabName::NoMessages;
    OpenTabCommand::Execute(notice);
    // The base command has to see the real tab first; renaming earlier would make it open
    // Messages. The notice is shared, so whoever holds it sees the new name too.
    if (notice->TabName == ProjectSupportTabName::NoMessages || notice->TabName == ProjectSupportTabName::MessagesOpened)
        notice->TabName = ProjectSupportTabName::Messages;
    SendNotice(ProjectSupportNoticeKey::TabOpened, notice);
}

void SupportOpenTabCommand::CloseTab(const Engine::UI::PopupConfigBase* popup, const std::string& tab) {
    SendNotice(ProjectSupportNoticeKey::CloseTab, std::make_shared<GameUI::TabActionNotice>(tab, popup));
}

void SupportUpdateRequestsCommand::Execute() {
    SupportUpdateRequestsList rows;
    if (const auto messages = PlayerMessages(*this))
        for (const auto& [id, message] : *messages)
            if (IsPlain(message))
                rows.emplace_back(message.Id, message.Read, message.TokensValues, message.TokenId);
    SendNotice(ProjectSupportNoticeKey::RequestsUpdated, rows);
}

}  // namespace Project::Support
