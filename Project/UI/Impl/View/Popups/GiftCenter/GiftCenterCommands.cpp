/*
 * Opens the popup's tabs and turns the player's waiting messages into request rows. Opening
 * rewrites the tab name on the shared notice before the base command runs and writes it back
 * before TabOpened goes out, so the order of those steps matters. The list is rebuilt from scratch
 * on each run: unknown senders get a default entry in the store, are asked for in one notice, and
 * the rows follow.
 */
#include "Project/UI/Impl/View/Popups/GiftCenter/GiftCenterCommands.h"

#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/UserData.h"
#include "Engine/UsersStorage/API/ExternalIdList.h"
#include "Engine/UsersStorage/API/UsersStorageApiConfig.h"
#include "Engine/Utils/API/Log.h"

#include <algorithm>

namespace Project::UI {

namespace {

bool HoldsGiftCenterMessage(const Engine::Users::MessageMapPtr& messages) {
    if (messages)
        for (const auto& [id, message] : *messages)
            if (IsGiftCenterMessage(message)) return true;
    return false;
}

}  // namespace

// ---- the tabs ----

void GiftCenterOpenTabCommand::Execute(const GameUI::TabActionNoticePtr& notice) {
    if (!notice) return;
    // A notice without a name is resolved here only to test for "Accept"; its own TabName stays
    // unset unless the empty tab replaces it, and the base command then does its own resolving.
    std::string requested = notice->TabName.value_or(std::string());
    if (!notice->TabName)
        if (const auto states = FindProxy<Engine::UI::UIStateProxy>())
            requested = states->GetNextTabName(notice->PopupConfig());
    if (requested == GiftCenterTabName::Accept) {
        const auto player = FindProxy<Engine::Users::IPlayerProxy>();
        // A missing player proxy or a null message map counts as nothing waiting.
        if (!player || !HoldsGiftCenterMessage(player->GetMessages()))
            notice->TabName = std::string(GiftCenterTabName::AcceptEmpty);
    }
    OpenTabCommand::Execute(notice);
    // Tested on the notice rather than on the swap above, so a caller who asked for "AcceptEmpty"
    // directly also gets "Accept" in TabOpened.
    if (notice->TabName == std::optional<std::string>(GiftCenterTabName::AcceptEmpty))
        notice->TabName = std::string(GiftCenterTabName::Accept);
    SendNotice(GiftCenterNoticeKey::TabOpened, notice);
}

void GiftCenterOpenTabCommand::CloseTab(const Engine::UI::PopupConfigBase* popup, const std::string& tab) {
    SendNotice(GiftCenterNoticeKey::CloseTab, std::make_shared<GameUI::TabActionNotice>(tab, popup));
}

// ---- the request list ----

void GiftCenterUpdateRequestsCommand::Execute() {
    const auto player = FindProxy<Engine::Users::IPlayerProxy>();
    const auto others = FindProxy<Engine::Users::IAnotherPlayerProxy>();
    auto lookUp = std::make_shared<std::vector<std::string>>();
    std::vector<GiftCenterUpdateRequestsData> requests;
    const auto messages = player ? player->GetMessages() : nullptr;
    if (messages)
        for (const auto& [key, message] : *messages) {
            if (!IsGiftCenterMessage(message)) continue;
            GiftCenterUpdateRequestsData request;
            request.Id = message.Id;
            // Safe to dereference: IsGiftCenterMessage refuses a message without a type.
            request.RequestType = *message.Type;
            request.ProductType = "none";
            if (message.Actions)
                if (const auto* currency = message.Actions->Find("currency"); currency && *currency)
                    request.ProductType = **currency;
            const std::string sender = message.From.value_or(std::string());
            request.SenderExternalId = sender;
            if (sender.empty() || !others) {
                // The store refuses an empty id: such a request is still listed and claimable,
                // with the defaults of a new user.
                Engine::Utils::Log::Warn("A gift centre message without a sender: " + std::to_string(message.Id));
                request.SenderLevel = 1;
                requests.push_back(std::move(request));
                continue;
            }
            // The default entry must exist before the getters below read it. Two messages from one
            // unknown sender give two rows but one id in lookUp.
            if (!others->HasData(sender)) {
                others->AddData(sender, others->GetDataOrNew(sender));
                others->SetExternalId(sender, sender);
                if (std::find(lookUp->begin(), lookUp->end(), sender) == lookUp->end()) lookUp->push_back(sender);
            }
            request.SenderName = others->GetFirstName(sender).value_or(std::string());
            request.SenderLevel = others->GetLevel(sender);
            requests.push_back(std::move(request));
        }
    // Goes out even when lookUp is empty. The rows were filled before this request, so they carry
    // the names and levels held until then, not the reply's.
    SendNotice(Quillon::NoticeKey(Engine::UsersStorage::UsersStorageApiConfig::UpdateUsersData().RequestNoticeKey()),
               Engine::UsersStorage::ExternalIdList(lookUp));
    SendNotice(GiftCenterNoticeKey::RequestsUpdated, requests);
}

}  // namespace Project::UI
