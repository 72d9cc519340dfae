/*
 * Turns the query of each link the SDK reports into stored parameters and a notice. OnRegister
 * subscribes and keeps the id that OnRemove needs; OnLinkReceived cuts out the query, has it
 * parsed, stores the pairs and then announces them.
 */
#include "Engine/FirebaseDynamicLink/API/FirebaseDynamicLinkProxy.h"

#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/UriUtil.h"
#include "Platform/Firebase/Firebase.h"

namespace Engine::FirebaseDynamicLink {

void FirebaseDynamicLinkProxy::OnRegister() {
    Proxy::OnRegister();
    // A weak pointer keeps the SDK's callback from prolonging the proxy's life.
    std::weak_ptr<FirebaseDynamicLinkProxy> weak =
        std::static_pointer_cast<FirebaseDynamicLinkProxy>(shared_from_this());
    _subscription = Platform::Firebase::FirebaseSlot::Get()->DynamicLinks().SubscribeLinkReceived(
        [weak](const Platform::Firebase::ReceivedDynamicLink& link) {
            if (auto proxy = weak.lock()) proxy->OnLinkReceived(link.url);
        });
}

void FirebaseDynamicLinkProxy::OnRemove() {
    Platform::Firebase::FirebaseSlot::Get()->DynamicLinks().UnsubscribeLinkReceived(_subscription);
    _subscription = 0;
    Proxy::OnRemove();
}

void FirebaseDynamicLinkProxy::OnLinkReceived(const std::optional<std::string>& url) {
    if (!url || !Facade()) return;
    // The query with its "?", up to the fragment.
    std::string_view query;
    // For example, "page?a=1#top" gives "?a=1". Without a '#', find returns npos and substr keeps
    // the whole rest; without a '?', the query stays empty.
    if (const auto mark = url->find('?'); mark != std::string::npos) {
        query = std::string_view(*url).substr(mark);
        query = query.substr(0, query.find('#'));
    }
    std::string repeated;
    auto parameters = Utils::UriUtil::ParseQueryUnique(query, &repeated);
    if (!parameters) {
        Utils::Log::Warn("The dynamic link names the parameter \"{0}\" twice, so it is ignored", repeated);
        return;
    }
    DynamicLinkParameters pairs(parameters->begin(), parameters->end());
    // Stored before the notice goes out, so a receiver that reads the proxy finds the new set.
    // Copying here leaves pairs free to be moved into the notice.
    Data = pairs;
    SendNotice(DynamicLinkNoticeKey::DynamicLinkReceived, std::move(pairs));
}

}  // namespace Engine::FirebaseDynamicLink
