// Arbitrary bytes as the social network's results as the game reads them: the player's profile,
// another player's profile, a friends page (first and later), an app request's and a payment's
// result, and the game server's long-lived token exchange, over a logged-in SDK stand-in and a
// purchase waiting for its payment. Profiles and friend lists are other players' text: whatever
// a result holds, it is stored, refused or judged with one log line; it must never crash, leak
// or raise to the sender.
//
//     fuzz_SocialResultFuzz -max_total_time=300 CORPUS tests/fuzz/corpus/SocialResultFuzz
#include "Engine/Billing/API/BillingProxy.h"
#include "Engine/Facebook/API/FacebookCommands.h"
#include "Engine/Facebook/API/FacebookData.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Facebook/API/IFacebookService.h"
#include "Engine/Facebook/Impl/Model/FacebookService.h"
#include "Engine/GraphPoxy/API/GraphProxyApiConfig.h"
#include "Engine/GraphPoxy/GraphProxyExtension.h"
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Http/API/RequestParameter.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Framework/Quillon.h"
#include "Platform/Console/Console.h"
#include "Platform/Social/SocialNetwork.h"
#include "Project/Facebook/Impl/Controller/ProjectFacebookCommands.h"
#include "Project/Users/ProjectUsersExtension.h"
#include "tests/fuzz/FuzzCore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Engine::Facebook;
using Engine::Billing::PurchaseDataPtr;
using Engine::Users::IAnotherPlayerProxy;
using Engine::Users::IPlayerProxy;

// A billing queue without a store: the payment's result judges its head.
class QueueOnlyBilling final : public Engine::Billing::BillingProxy {
public:
    void ConfirmPurchase(const PurchaseDataPtr&) override {}
    void RestoreTransactions() override {}

protected:
    void InitiatePurchase(const PurchaseDataPtr&) override {}
};

using FuzzSupport::FuzzFacade;

FuzzFacade& Core() {
    static const auto facade = [] {
        auto core = Quillon::Patterns::Facade::GetOrNewCore<FuzzFacade>();
        core->InstallExtension(Quillon::TypeKey::Of<Project::Users::ProjectUsersExtension>(),
                               std::make_shared<Project::Users::ProjectUsersExtension>());
        core->InstallExtension(Quillon::TypeKey::Of<Engine::GraphPoxy::GraphProxyExtension>(),
                               std::make_shared<Engine::GraphPoxy::GraphProxyExtension>());
        core->RegisterProxy(Quillon::TypeKey::Of<IFacebookService>(), std::make_shared<FacebookService>());
        core->RegisterProxy(Quillon::TypeKey::Of<Engine::Billing::IBillingProxy>(),
                            std::make_shared<QueueOnlyBilling>());
        // Only the result commands: the requests they send on (the next friends page, the
        // payment's validation) go nowhere.
        using Key = FacebookNoticeKey;
        core->BindCommand<FacebookGetPlayerProfileResponseCommand>(Key::GetPlayerProfileResponse);
        core->BindCommand<FacebookGetAnotherPlayerProfileResponseCommand>(Key::GetAnotherPlayerProfileResponse);
        core->BindCommand<FacebookGetFriendsResponseCommand>(Key::GetFriendsResponse);
        core->BindCommand<Project::Facebook::FacebookSendAppRequestResponseCommand>(Key::SendAppResponse);
        core->BindCommand<FacebookPurchaseResponseCommand>(Key::PurchaseResponse);
        // The exchange's reply reaches the service only for the token the SDK holds.
        auto sdk = Platform::Social::SocialNetworkSlot::Get();
        sdk->Initialize([] {});
        sdk->LogInWithReadPermissions({"public_profile", "user_friends"}, [](const Platform::Social::LoginResult&) {});
        return core;
    }();
    return *facade;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& facade = Core();
    const auto billing = facade.RetrieveProxy<QueueOnlyBilling>(Quillon::TypeKey::Of<Engine::Billing::IBillingProxy>());
    const auto player = facade.RetrieveProxy<IPlayerProxy>(Quillon::TypeKey::Of<IPlayerProxy>());
    const auto others = facade.RetrieveProxy<IAnotherPlayerProxy>(Quillon::TypeKey::Of<IAnotherPlayerProxy>());
    if (!billing || !player || !others) std::abort();
    auto purchase = std::make_shared<Engine::Billing::PurchaseData>();
    purchase->ProductCode = "pack";
    billing->Data.push_back(purchase);

    const std::string text(reinterpret_cast<const char*>(data), size);
    auto exchange = Engine::Http::HttpResponse::FromReply(text, 200, false);
    using Form = std::vector<std::pair<std::string, std::optional<std::string>>>;
    exchange->RequestForm = std::make_shared<const Form>(
        Form{{Engine::Http::RequestParameter::ShortLivedAccessToken,
              std::string(Platform::Social::StandInSocialNetworkSdk::kDefaultTokenString)}});
    try {
        using Key = FacebookNoticeKey;
        facade.SendNotice(Key::GetPlayerProfileResponse, FacebookRawResult{text});
        facade.SendNotice(Key::GetAnotherPlayerProfileResponse, FacebookRawResult{text});
        facade.SendNotice(Key::GetFriendsResponse, FacebookFriendsResult{text, std::nullopt});
        facade.SendNotice(Key::GetFriendsResponse, FacebookFriendsResult{text, std::string("QVFIUmFmdGVy")});
        facade.SendNotice(Key::SendAppResponse, FacebookRawResult{text});
        facade.SendNotice(Key::PurchaseResponse, FacebookRawResult{text});
        facade.SendNotice(
            Quillon::NoticeKey(Engine::GraphPoxy::GraphProxyApiConfig::GetLongLivedAccessToken().ResponseNoticeKey()),
            exchange);
    } catch (...) {
        std::abort();  // a failure reached the sender
    }
    if (!player->GetData()) std::abort();
    for (const auto& id : others->GetKeys())
        if (!others->HasData(id) || id.empty()) std::abort();
    // Keep the memory flat across runs.
    billing->RemovePurchase(purchase);
    for (const auto& id : others->GetKeys()) others->RemoveData(id);
    Engine::Utils::Log::Purge();
    Platform::Console::ClearRecorded();
    return 0;
}
