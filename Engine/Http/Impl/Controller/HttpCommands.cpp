/*
 * Raises the connection-lost message and carries out its two answers: RECONNECT restarts the
 * bad-request list, closing gives it up. The commands keep no state of their own and act on the
 * proxies.
 */
#include "Engine/Http/API/HttpCommands.h"

#include "Engine/Http/API/HttpNoticeKey.h"
#include "Engine/Http/API/RequestQueueProxies.h"
#include "Engine/LoadingProgress/API/ILoadingProgressProxy.h"
#include "Engine/UI/API/UINoticeKey.h"

namespace Engine::Http {

UI::SystemMessageData ShowInternetConnectionProblemCommand::MakeMessage() const {
    UI::SystemMessageData message;
    message.Type = UI::SystemMessageType::Message;
    message.TitleTerm = "connectionLostTitle";
    message.MessageTerm = "connectionLostMessage";
    message.YesTerm = "RECONNECT";
    message.YesNotice = Quillon::Patterns::Notice(HttpNoticeKey::RetryBadRequest);
    message.CloseNotice = Quillon::Patterns::Notice(HttpNoticeKey::ClearBadRequests);
    // While a loading progress proxy is registered the message has no close button, which leaves
    // RECONNECT as its offered answer.
    message.CloseButtonVisible = !HasProxy<LoadingProgress::ILoadingProgressProxy>();
    return message;
}

void ShowInternetConnectionProblemCommand::Execute() {
    SendNotice(UI::UINoticeKey::ShowSystemMessage, MakeMessage());
}

void RetryBadRequestCommand::Execute() {
    if (const auto queue = GetProxy<PendingRequestProxy>()) queue->Reconnect();
}

void ClearBadRequestsCommand::Execute() {
    // Ending the outage matters as much as emptying the list: with the flag still set, the next
    // failure would be logged without a new message.
    if (const auto queue = GetProxy<PendingRequestProxy>()) queue->EndOutage();
    if (const auto bad = GetProxy<BadRequestProxy>()) bad->Clear();
}

}  // namespace Engine::Http
