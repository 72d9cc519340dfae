/*
 * Sends invitations through the Firebase SDK and logs what becomes of them. While the service is
 * registered, three subscriptions feed its event methods, and a received invitation id goes back
 * to the SDK for conversion. The results of sending and converting arrive at two free functions
 * that touch no service state, so they do not depend on the service still being there.
 */
#include "Engine/FirebaseInvite/API/FirebaseInviteService.h"

#include "Engine/Utils/API/Log.h"
#include "Platform/Firebase/Firebase.h"

#include <boost/url/parse.hpp>

namespace Engine::FirebaseInvite {
namespace {

using Platform::Firebase::TaskOutcome;
using Utils::Log;

Platform::Firebase::IInvites& Invites() {
    return Platform::Firebase::FirebaseSlot::Get()->Invites();
}

bool IsAbsoluteUrl(const std::string& text) {
    const auto parsed = boost::urls::parse_absolute_uri(text);
    return parsed && parsed->has_authority() && !parsed->host().empty();
}

// Completions of the SDK, on any thread: only the log.
void OnSent(const Platform::Firebase::SendInviteResult& result) {
    // The error text is read only for a failure and the ids only for a completion.
    switch (result.outcome) {
        case TaskOutcome::Canceled:
            Log::Info("Invitation canceled");
            break;
        case TaskOutcome::Failed:
            Log::Error("Invitation encountered an error: {0}", result.error);
            break;
        case TaskOutcome::Completed:
            Log::Info("SendInvite: " + std::to_string(result.invitationIds.size()) +
                      " invites sent successfully.");
            // Two ids give the count line and then two code lines; an empty list gives just the
            // count of 0.
            for (const auto& id : result.invitationIds) Log::Info("SendInvite: Invite code: " + id);
            break;
    }
}

void OnConverted(const Platform::Firebase::ConvertInvitationResult& result) {
    switch (result.outcome) {
        case TaskOutcome::Canceled:
            Log::Info("Conversion canceled");
            break;
        case TaskOutcome::Failed:
            Log::Error("Conversion encountered an error: {0}", result.error);
            break;
        case TaskOutcome::Completed:
            Log::Info("Conversion completed successfully!");
            Log::Info("ConvertInvitation: Successfully converted invitation");
            break;
    }
}

}  // namespace

void FirebaseInviteService::OnRegister() {
    Service::OnRegister();
    // Each callback locks this weak pointer before use, so the subscriptions do not own the
    // service and a late event finds nothing to call.
    std::weak_ptr<FirebaseInviteService> weak =
        std::static_pointer_cast<FirebaseInviteService>(shared_from_this());
    auto& invites = Invites();
    _received = invites.SubscribeInviteReceived(
        [weak](const std::string& id, const std::optional<std::string>& deepLink) {
            if (auto self = weak.lock()) self->OnInviteReceived(id, deepLink);
        });
    _notReceived = invites.SubscribeInviteNotReceived([weak] {
        if (auto self = weak.lock()) self->OnInviteNotReceived();
    });
    _error = invites.SubscribeInviteError([weak](const std::string& message) {
        if (auto self = weak.lock()) self->OnInviteError(message);
    });
}

void FirebaseInviteService::OnRemove() {
    auto& invites = Invites();
    // The events are cut off before the base class's removal, the reverse of the order in
    // OnRegister.
    invites.UnsubscribeInviteReceived(_received);
    invites.UnsubscribeInviteNotReceived(_notReceived);
    invites.UnsubscribeInviteError(_error);
    _received = _notReceived = _error = 0;
    Service::OnRemove();
}

void FirebaseInviteService::SendInvite(const std::string& title, const std::string& message,
                                       const std::string& actionText, const std::string& deeplink) {
    Log::Info("Sending an invitation...");
    Platform::Firebase::Invite invite;
    invite.titleText = title;
    invite.messageText = message;
    if (!actionText.empty()) invite.callToActionText = actionText;
    // A refused deep link costs only the link: the field keeps its default and the invitation is
    // still sent.
    if (!deeplink.empty()) {
        if (IsAbsoluteUrl(deeplink))
            invite.deepLinkUrl = deeplink;
        else
            Log::Warn(
                "The invitation's deep link is not a well-formed absolute address, so it goes without one");
    }
    // The completion is a plain function that captures nothing, so a result can still be logged
    // after the service is gone.
    Invites().SendInvite(invite, &OnSent);
}

void FirebaseInviteService::OnInviteReceived(const std::string& invitationId,
                                             const std::optional<std::string>& deepLink) {
    // The id and the deep link are handled separately, since either can be empty. Conversion needs
    // an id, so an event with just a deep link is only logged.
    if (!invitationId.empty()) {
        Log::Info("Invite received: Invitation ID: " + invitationId);
        Invites().ConvertInvitation(invitationId, &OnConverted);
    }
    if (deepLink && !deepLink->empty()) Log::Info("Invite received: Deep Link: " + *deepLink);
}

void FirebaseInviteService::OnInviteNotReceived() {
    Log::Info("No Invite or Deep Link received on start up");
}

void FirebaseInviteService::OnInviteError(const std::string& message) {
    Log::Error("Error occurred received the invite: " + message);
}

}  // namespace Engine::FirebaseInvite
