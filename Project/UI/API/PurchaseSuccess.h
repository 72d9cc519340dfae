#pragma once
// The purchase success popup's data: the kind of goods a purchase brought and their counts by
// goods name ("tickets" and booster codes). The billing feature sends ShowData after a counted
// purchase; PurchaseSuccessShowDataCommand (bound by the billing extension for the whole run)
// stores the data in the popup's UI states and shows the popup, which asks for them once shown.
//
//     SendNotice(PurchaseSuccessNoticeKey::ShowData,
//                PurchaseSuccessNotice{PurchaseSuccessStatus::Credits, {{"tickets", 1200}}});
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Patterns/Command.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Project::UI {

enum class PurchaseSuccessStatus : std::int32_t { Credits = 0, Boosters = 1, Pack = 2 };
BOOST_DESCRIBE_ENUM(PurchaseSuccessStatus, Credits, Boosters, Pack)

enum class PurchaseSuccessNoticeKey : std::int32_t {
    ApplyData = 0,        // none: the shown popup asks for its data
    ApplyDataResult = 1,  // PurchaseSuccessNotice
    ShowData = 2,         // PurchaseSuccessNotice: store it and show the popup
};
BOOST_DESCRIBE_ENUM(PurchaseSuccessNoticeKey, ApplyData, ApplyDataResult, ShowData)

// Goods name -> count.
using PurchaseGoods = std::map<std::string, std::int32_t>;

struct PurchaseSuccessNotice {
    PurchaseSuccessStatus ProductType = PurchaseSuccessStatus::Credits;
    std::optional<PurchaseGoods> ProductAmounts;  // none: nothing to show
};
BOOST_DESCRIBE_STRUCT(PurchaseSuccessNotice, (), (ProductType, ProductAmounts))

// The popup's UI state names (under PopupConfig::PurchaseSuccess; the failed popup keeps its
// purchase under PurchaseData).
struct PurchaseStateName {
    static constexpr const char* ProductData = "ProductData";
    static constexpr const char* PurchaseData = "PurchaseData";
};

// ShowData: stores "CurrentTabState" = the kind and "ProductData" = the goods, then shows the
// popup in front. While a success popup is still asked for or open (its states are stored), the
// goods join the stored ones (counts summed by name; tickets alone stay Credits, any mix is Pack)
// and ApplyData refreshes an open popup: two purchases judged before the popup shows are both
// shown, in one popup.
class PurchaseSuccessShowDataCommand : public Quillon::Patterns::CustomCommand<PurchaseSuccessNotice> {
public:
    void Execute(const PurchaseSuccessNotice& notice) override;

    static PurchaseSuccessNotice Merged(PurchaseSuccessStatus kind, const std::optional<PurchaseGoods>& goods,
                                        const PurchaseSuccessNotice& added);
};

ENGINE_TRACKED(PurchaseSuccessNotice)

}  // namespace Project::UI
