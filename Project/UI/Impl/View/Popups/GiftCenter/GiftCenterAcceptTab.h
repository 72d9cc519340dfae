#pragma once
// The gift centre's accept tab: what friends sent, gathered into rows of up to five of one kind
// and product, each row claimed or answered with one press, or all at once with claim-all (gifts
// and help answers) or help-all (help requests; shown only while claim-all is hidden). A row of
// one names its sender; a larger row names its first sender and how many friends more. Rows
// follow the senders' names and levels as the users storage answers. An empty list gives way to
// the empty accept tab under the same "Accept" button.
//
// No message id is sent twice between two request lists: a second press, before the reply has
// rebuilt the rows, sends nothing for the ids already on their way.
//
// Templates: "Popups/GiftCenterTabs/GiftCenterAcceptTab", behaviour "GiftCenterAcceptTabBehaviour"
// (a scroll list) with the parts "btnClaimAll" and "btnHelpAll".
// "Popups/GiftCenterTabs/GiftCenterRequestElement", behaviour "GiftCenterRequestElementBehaviour"
// with the parts "iconBoosters", "iconTickets", "btnClaim", "btnHelp", "single" (with "txtName",
// "txtLevel") and "several" (with "txtNameSeveral", "txtLevelSeveral", "txtOthers").
#include "Engine/UI/API/ScrollListBehaviour.h"
#include "Engine/UI/API/UIComponents.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Project/UI/Impl/View/Popups/GiftCenter/GiftCenterNoticeKey.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine::Localization {
class ILocalizationService;
}

namespace Project::UI {

using GiftCenterRequests = std::vector<GiftCenterUpdateRequestsData>;

// Rows of at most five: requests walk into four buckets (gifts and help answers of boosters, then
// of tickets; help requests of boosters, then of tickets); a bucket that reaches five is a row,
// and the partial buckets follow in bucket order. A product other than the two gets no row.
std::vector<GiftCenterRequests> GroupGiftCenterRequests(const GiftCenterRequests& requests);

// The other-names text of a row of two or more: "RequestGiftDescription" {GIFT, AMOUNT, FRIEND}
// for gifts and help answers, "RequestHelpDescription" {AMOUNT, FRIEND} for help requests.
std::string GiftCenterOthersText(const Engine::Localization::ILocalizationService& localization,
                                 const GiftCenterRequests& row);

class GiftCenterRequestElementBehaviour final : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "GiftCenterRequestElementBehaviour";

    std::function<void()> ClaimAction, HelpAction;

    // Claim for a gift or help answer, help for a help request; the icon of the product.
    void InitElement(const std::string& requestType, const std::string& productType);
    void SetName(const std::string& name);
    void SetLevel(std::int32_t level);
    // The several-senders layout with the text; without a call the single-sender one shows.
    void SetNameOther(const std::string& text);
    void ClearActions() { ClaimAction = HelpAction = nullptr; }
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::SceneObject> _iconBoosters, _iconTickets, _btnClaimObject, _btnHelpObject, _single,
        _several;
    std::shared_ptr<Platform::UI::Text> _txtName, _txtLevel, _txtNameSeveral, _txtLevelSeveral, _txtOthers;
    std::shared_ptr<Platform::UI::Button> _btnClaim, _btnHelp;
};

class GiftCenterAcceptTabBehaviour final : public Engine::UI::ScrollListBehaviour<GiftCenterRequestElementBehaviour> {
public:
    static constexpr const char* ClassName = "GiftCenterAcceptTabBehaviour";

    std::function<void()> ClaimAllAction, HelpAllAction;

    void SetClaimAllActive(bool active);
    void SetHelpAllActive(bool active);
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::Button> _btnClaimAll, _btnHelpAll;
};

class GiftCenterAcceptTabMediator final : public Engine::UI::UIComponentMediator<GiftCenterAcceptTabBehaviour> {
public:
    using ElementPtr = std::shared_ptr<GiftCenterRequestElementBehaviour>;

    GiftCenterAcceptTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    GiftCenterAcceptTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                                Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

    // Read by tests.
    const std::vector<GiftCenterRequests>& Rows() const { return _rows; }
    std::size_t ViewsOf(const std::string& sender) const;

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnRequestsUpdated(const GiftCenterRequests& requests);
    void OnMessagesChanged(const Engine::Users::PlayerNotice<Engine::Users::MessageMapPtr>& notice);
    void OnFirstNameChanged(const Engine::Users::PlayerNotice<Engine::Users::OptionalText>& notice);
    void OnLevelChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice);
    bool FillRow(int index, const ElementPtr& view);
    void Forget(const ElementPtr& view);
    // The click, then HandleMessages with the ids not sent since the last list (none left: nothing).
    void Handle(const std::vector<std::int32_t>& ids);
    void HandleAll(bool claimable);

    GiftCenterRequests _requests;
    std::vector<GiftCenterRequests> _rows;
    Engine::UI::ViewTemplate _rowTemplate;
    Platform::Scene::Vector2 _rowSize{};
    std::map<std::string, std::vector<ElementPtr>> _viewsBySender;
    std::map<const GiftCenterRequestElementBehaviour*, std::string> _senderOfView;
    std::set<std::int32_t> _sent;
};

}  // namespace Project::UI
