/*
 * Passes notices on to IFacebookService and turns the raw replies that come back into changes of
 * user and purchase data and further notices. The login chain goes from the authorize reply to a
 * profile request, whose reply fills the player and sends FacebookConnected, or sends
 * CannotAuthorize. Friends arrive page by page: a reply with a new cursor asks for the next page,
 * and the last one sends FriendsReady. A payment reply is applied to billing's current purchase,
 * which goes on to validation or is closed with PurchaseResult. The commands hold no state of
 * their own between runs; it lives in the service and the proxies.
 */
#include "Engine/Facebook/API/FacebookCommands.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Billing/API/BillingApiConfig.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Billing/API/IBillingProxy.h"
#include "Engine/Facebook/API/FacebookConsts.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Facebook/API/IFacebookService.h"
#include "Engine/Facebook/Impl/Model/FacebookReplies.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/UsersStorage/API/ExternalIdList.h"
#include "Engine/Utils/API/Log.h"

#include <fmt/format.h>

namespace Engine::Facebook {
namespace {

using Engine::Utils::Log;

// These names go to the log as the source of a warning, so the log tells which command refused a
// reply even though the check sits in the shared ReadReply.
constexpr const char* kPlayerProfileFile =
    "Engine/Facebook/Impl/Controller/Response/FacebookGetPlayerProfileResponseCommand";
constexpr const char* kAnotherProfileFile =
    "Engine/Facebook/Impl/Controller/Response/FacebookGetAnotherPlayerProfileResponseCommand";
constexpr const char* kFriendsFile = "Engine/Facebook/Impl/Controller/Response/FacebookGetFriendsResponseCommand";
constexpr const char* kPermissionsFile = "Engine/Facebook/Impl/Controller/Request/FacebookPermissionsRequestCommand";

// Marks a network id as an external id: "12" becomes "12|fb". FacebookService::SocialId undoes it
// by cutting at the '|', so the separator must stay the same in both places.
std::string ExternalIdOf(const std::string& socialId) {
    return socialId + "|fb";
}

// The match is exact and case-sensitive: a missing gender, "Male" or any other text gives Unknown.
Users::UserSex SexOf(const JsonText& gender) {
    if (gender == "male") return Users::UserSex::Male;
    if (gender == "female") return Users::UserSex::Female;
    return Users::UserSex::Unknown;
}

// The profile's fields on the user's data component (the network only for other users).
void ApplyProfile(Users::UserData& user, const ProfileJson& profile, bool setNetwork) {
    auto data = user.GetOrAddComponent<Users::UserDataComponent>();
    // The id is dereferenced unchecked: callers must have turned away a profile whose id is
    // missing or empty.
    data->ExternalId = ExternalIdOf(*profile.id);
    if (setNetwork) data->Network = "fb";
    // The fields are assigned without a check, so one that the reply lacks replaces the value the
    // user had before.
    data->FirstName = profile.first_name;
    data->LastName = profile.last_name;
    data->Email = profile.email;
    data->PhotoSocial = profile.picture.data.url;
    data->Sex = SexOf(profile.gender);
    data->IsApp = profile.installed;
}

// The reply as a record, or none after the warning: empty, an error reply, not JSON, or a
// profile without an id. An error reply is written whole: it is the network's error, never a
// profile.
template <class T>
std::optional<T> ReadReply(const std::optional<std::string>& text, const char* file) {
    if (!text) {
        Log::Warn("An empty response is received", file, "Execute");
        return std::nullopt;
    }
    // The error test has to come before the read. An error reply is a JSON object too, so it would
    // be read as a T with all fields empty: as FriendsResponseJson it would look like a last page
    // without friends.
    if (FacebookReplies::IsError(*text)) {
        Log::Warn(*text, file, "Execute");
        return std::nullopt;
    }
    auto record = FacebookReplies::Read<T>(*text);
    if (!record) Log::Warn("The response is not a JSON object", file, "Execute");
    return record;
}

}  // namespace

void FacebookInitializeRequestCommand::Execute(const FacebookInitializeRequestNotice& notice) {
    auto service = GetService<IFacebookService>();
    // An empty application id selects the overload without options, and a private key sent along
    // with it is then not used.
    if (notice.AppId.empty())
        service->Initialize();
    else
        service->Initialize(notice.AppId, notice.PrivateKey);
}

// The value of the notice is not read, so Authorize is sent whatever the initialisation reported.
void FacebookInitializeResponseCommand::Execute(const bool&) {
    SendNotice(App::ApplicationNoticeKey::Authorize);
}

void FacebookAuthorizeRequestCommand::Execute(const Permissions& permissions) {
    GetService<IFacebookService>()->Authorize(permissions);
}

void FacebookAuthorizeResponseCommand::Execute(const std::string& userId) {
    SendNotice(FacebookNoticeKey::GetPlayerProfileRequest, userId);
}

// The user id in the notice is not needed: the service asks for the owner of the access token.
void FacebookGetPlayerProfileRequestCommand::Execute(const std::string&) {
    GetService<IFacebookService>()->GetPlayerProfile();
}

void FacebookGetPlayerProfileResponseCommand::Execute(const FacebookRawResult& result) {
    auto profile = ReadReply<ProfileJson>(result.Text, kPlayerProfileFile);
    // A profile without an id cannot be stored under any user. Resetting it here lets this case
    // leave through the same exit as an unreadable reply.
    if (profile && (!profile->id || profile->id->empty())) {
        Log::Warn("The profile holds no user id", kPlayerProfileFile, "Execute");
        profile.reset();
    }
    if (!profile) {
        // Whoever waits for the login gets an answer on failure too: an empty reply, an error
        // reply and a profile without an id all end here.
        SendNotice(FacebookNoticeKey::CannotAuthorize);
        return;
    }
    auto players = GetProxy<Users::IPlayerProxy>();
    auto player = players->GetData();
    // False leaves the player's Network as it is; the other two callers pass true and set it to
    // "fb".
    ApplyProfile(*player, *profile, false);
    player->GetOrAddComponent<Users::PlayerDataComponent>()->Currency = profile->currency.user_currency;
    // The player and the current user id are both stored before FacebookConnected goes out, so a
    // receiver of that notice finds them in place. The service gets the bare id, without the "|fb"
    // ending.
    players->SetData(player);
    GetService<IFacebookService>()->SetCurrentUserId(profile->id);
    SendNotice(FacebookNoticeKey::FacebookConnected);
}

void FacebookGetAnotherPlayerProfileRequestCommand::Execute(const std::string& externalId) {
    GetService<IFacebookService>()->GetAnotherPlayerProfile(externalId);
}

// Unlike the player's own profile, a failed reply here only leaves the warning from ReadReply or
// nothing at all: no notice is sent and the stored users stay unchanged.
void FacebookGetAnotherPlayerProfileResponseCommand::Execute(const FacebookRawResult& result) {
    const auto profile = ReadReply<ProfileJson>(result.Text, kAnotherProfileFile);
    if (!profile || !profile->id || profile->id->empty()) return;
    auto others = GetProxy<Users::IAnotherPlayerProxy>();
    const std::string id = ExternalIdOf(*profile->id);
    // A user already known is updated in place, which keeps the components this reply does not
    // touch; a new one is made only for an unknown id.
    auto user = others->GetDataOrNew(id);
    ApplyProfile(*user, *profile, true);
    others->AddData(id, user);
}

void FacebookGetFriendsRequestCommand::Execute(const std::string& cursor) {
    auto service = GetService<IFacebookService>();
    // The order of the checks matters: a list already loaded is answered at once, without a look
    // at the permission and without asking the network.
    if (service->IsFriendsLoaded()) {
        SendNotice(FacebookNoticeKey::FriendsReady);
        return;
    }
    if (service->HasPermission(FacebookPermission::UserFriends)) {
        // An empty cursor stands for the first page and is handed on as none.
        service->GetFriends(cursor.empty() ? std::nullopt : std::optional(cursor));
        return;
    }
    // The cursor is dropped: a granted permission starts again at the first page.
    SendNotice(FacebookNoticeKey::ShowRequestPermission,
               FacebookPermissionsRequestNotice{Permissions{FacebookPermission::UserFriends},
                                                Quillon::Patterns::Notice(FacebookNoticeKey::GetFriendsRequest)});
}

// Stores one page of friends, then decides from its cursor whether to go on. The service sends the
// cursor it asked with back in result.After, which is what makes a repeated page visible.
void FacebookGetFriendsResponseCommand::Execute(const FacebookFriendsResult& result) {
    const auto page = ReadReply<FriendsResponseJson>(result.Text, kFriendsFile);
    if (!page) return;
    auto others = GetProxy<Users::IAnotherPlayerProxy>();
    // The list is shared by pointer with the notice sent at the end, so it holds the ids of this
    // page only and not those of earlier pages.
    auto ids = std::make_shared<std::vector<std::string>>();
    for (const auto& profile : page->data) {
        // An entry that was not a JSON object arrives here as an empty profile, so this check
        // drops it as well as a profile without an id.
        if (!profile.id || profile.id->empty()) continue;
        const std::string id = ExternalIdOf(*profile.id);
        auto user = others->GetDataOrNew(id);
        ApplyProfile(*user, profile, true);
        user->GetOrAddComponent<Users::AnotherPlayerDataComponent>()->IsFriend = true;
        others->AddData(id, user);
        ids->push_back(id);
    }
    const auto& next = page->paging.cursors.after;
    // Without this test a repeated cursor would request the same page for ever. Asked with "A" and
    // given "A", the list ends; asked with none and given "A", the next request carries "A".
    if (next && !next->empty() && next == result.After) {
        Log::Warn("The friends page gives back the cursor it was asked with: the list ends here", kFriendsFile,
                  "Execute");
        SendNotice(FacebookNoticeKey::FriendsReady);
    } else if (next && !next->empty()) {
        SendNotice(FacebookNoticeKey::GetFriendsRequest, *next);
    } else {
        SendNotice(FacebookNoticeKey::FriendsReady);
    }
    // A page without a usable id sends no FriendsInfoLoaded, though the cursor has been handled
    // above all the same.
    if (!ids->empty()) SendNotice(FacebookNoticeKey::FriendsInfoLoaded, UsersStorage::ExternalIdList(ids));
}

void FacebookPermissionsRequestCommand::Execute(const FacebookPermissionsRequestNotice& notice) {
    if (!notice.Permissions) {
        Log::Error("Permissions are null", kPermissionsFile, "Execute");
        return;
    }
    // The pending notice travels along, and the service sends it again once the permission dialog
    // has succeeded.
    GetService<IFacebookService>()->RequestPermissions(*notice.Permissions, notice.PendingNotice);
}

void FacebookPermissionsResponseCommand::Execute(const Permissions& permissions) {
    SendNotice(FacebookNoticeKey::PermissionsUpdated, permissions);
}

void FacebookSendAppRequestRequestCommand::Execute(const FacebookSendAppRequestNotice& notice) {
    // A request without a message is dropped silently: the service is not called and no reply
    // notice follows.
    if (notice.Message.empty()) return;
    // The service cuts the ids in place: its own copy, the notice stays as it was sent.
    std::vector<std::string> to = notice.To;
    GetService<IFacebookService>()->SendAppRequest(to, AppRequestType::Send, notice.Message, notice.Title);
}

void FacebookPurchaseRequestCommand::Execute(const Billing::PurchaseDataPtr& purchase) {
    if (!purchase) return;
    const std::string code = purchase->ProductCode.value_or("");
    auto products = FindProxy<Products::ProductListProxy>();
    // Without a catalogue each product counts as unknown, and a purchase without a code is looked
    // up as "".
    const auto product = products ? products->GetData(code) : nullptr;
    if (!product) {
        Log::Warn("The product \"{0}\" is not in the catalogue: the purchase fails", code);
        // The purchase is failed and reported here because the service is never asked, so no
        // payment reply would come to close it.
        purchase->Fail(fmt::format("The product \"{}\" is not in the catalogue", code));
        SendNotice(Billing::BillingNoticeKey::PurchaseResult, purchase);
        return;
    }
    GetService<IFacebookService>()->Purchase(*product, purchase->Quantity);
}

// Closes or advances the current purchase by the payment reply. Each failing branch only fills in
// the status and the error; the single PurchaseResult at the end reports them. The completed
// branch returns before it, as the purchase is not decided until it has been validated.
void FacebookPurchaseResponseCommand::Execute(const FacebookRawResult& result) {
    auto billing = FindProxy<Billing::IBillingProxy>();
    auto purchase = billing ? billing->CurrentPurchase() : nullptr;
    // The reply names no purchase, so it is applied to billing's current one, and only while that
    // is still queued. Otherwise it is dropped without a notice.
    if (!purchase || !billing->IsQueued(purchase)) return;
    const auto fail = [&](const char* status, Http::ErrorData error) {
        purchase->Status = status;
        purchase->Error = std::move(error);
    };
    if (!result.Text) {
        fail(Billing::PurchaseStatus::Failed,
             {std::string("Purchase"), std::string("failed"), std::string("An empty response is received"), std::nullopt});
    } else if (FacebookReplies::IsError(*result.Text)) {
        // The result can be dereferenced at once: IsError has just read the same text as the same
        // record and found its message.
        const auto error = FacebookReplies::Read<ErrorJson>(*result.Text)->error;
        fail(Billing::PurchaseStatus::Failed, {std::string("Purchase"), std::string("failed"), error.type, error.message});
    } else {
        // A text that is not a JSON object becomes an empty record: not cancelled and without a
        // status. It ends in the last branch as Failed, with the message: The purchase status is
        // "".
        const auto pay = FacebookReplies::Read<PayResponseJson>(*result.Text).value_or(PayResponseJson{});
        // Cancellation is tested before the status, so a cancelled reply is Dismissed and not
        // Failed, whatever status it carries.
        if (pay.cancelled) {
            fail(Billing::PurchaseStatus::Dismissed, {std::string("Purchase"), std::string("dismissed"),
                                                      std::string("A purchase is cancelled"), std::nullopt});
        } else if (pay.response.status == "completed") {
            // Only "completed" in exactly this spelling leads to validation. A missing signed
            // request is sent as an empty text, which leaves the decision to the validation.
            SendNotice(Quillon::NoticeKey(Billing::BillingApiConfig::ValidatePurchaseFacebook().RequestNoticeKey()),
                       Billing::ValidatePurchaseFacebookNotice{pay.response.signed_request.value_or("")});
            return;
        } else {
            fail(Billing::PurchaseStatus::Failed,
                 {std::string("Purchase"), std::string("failed"),
                  fmt::format("The purchase status is \"{}\"", pay.response.status.value_or("")), std::nullopt});
        }
    }
    SendNotice(Billing::BillingNoticeKey::PurchaseResult, purchase);
}

void FacebookShareRequestCommand::Execute(const std::string& link) {
    GetService<IFacebookService>()->ShareLink(link);
}

void FacebookLogPurchaseRequestCommand::Execute(const Products::ProductDataPtr& product) {
    if (!product) return;
    GetService<IFacebookService>()->LogPurchase(product->Price, product->Currency,
                                                {{"fb_content_id", product->Code.value_or("")}});
}

void FacebookLogInitiatedCheckoutRequestCommand::Execute(const Products::ProductDataPtr& product) {
    if (!product) return;
    // LogEvent has no parameter for a currency, unlike LogPurchase, so it goes into the event's
    // parameters beside the product code.
    GetService<IFacebookService>()->LogEvent(
        "fb_mobile_initiated_checkout", product->Price,
        FacebookEventParameters{{"fb_currency", product->Currency}, {"fb_content_id", product->Code.value_or("")}});
}

void FacebookLogRateUsRequestCommand::Execute() {
    // The event is a bare name: no value to sum and no parameters.
    GetService<IFacebookService>()->LogEvent("fb_mobile_rate", std::nullopt, std::nullopt);
}

}  // namespace Engine::Facebook
