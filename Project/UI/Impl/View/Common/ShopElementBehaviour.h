#pragma once
// The product cards: the small views that offer one pack (its price, the amount it grants with
// the bonus over the base amount, an optional top label, an appearance, an idle shine the owning
// list plays now and then, and a buy button reporting the card's code). The card sends no notice
// and reads no model; its owner fills it and clears BuyAction before destroying it.
//
//     card->Code = "kassa_boosters_2";
//     card->SetAmount(150, 100);    // "+150", a struck "+100" and "50%"
//     card->SetPrice(1234.5f);      // "1,234.50"
//     card->SetTopLabel(ShopElementTag::MostPopular);
//     booster->SetBoosters({{"Basic", 7}, {"Advanced", 1}});   // Unique is hidden
//
// Template: behaviour "ShopElementBehaviour" (or "ShopTicketElementBehaviour" with the part
// "ticketImage", or "ShopBoosterElementBehaviour" with the rows "booster{i}" from 0, each a row
// object with the setting "booster{i}.name" and the part "booster{i}.amount"), the parts
// "topLabel{i}" from 0 (label i belongs to the tag of value i), "maskObject", "txtPrice",
// "txtOldAmount", "txtNewAmount", "txtPercentage", "animatorIdle", "oldAmountLine",
// "percentageBadge" and "btnBuy", and the setting "idleDuration" (seconds). Parts a template
// lacks are skipped.
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/BingoGame/API/BoosterOffers.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Project::Shop {

using BingoGame::ShopElementTag;

// The number forms the game's counters show (shop cards, booster panels, status bar, rewards,
// card scores), in the invariant culture.
struct ShopNumberFormat {
    // "#,0": thousands grouped with commas, no decimals (12000 -> "12,000").
    static std::string Grouped(long long value);
    // Reads a "#,0" text back ("12,000" -> 12000; "," only between characters, "-" only first);
    // none for anything else.
    static std::optional<long long> ParseGrouped(std::string_view text);
    // "N": grouped, two decimals, halves away from zero (1234.5 -> "1,234.50").
    static std::string N(double value);
    // The shortest text that reads back as the same float (1.99f -> "1.99").
    static std::string Plain(float value);
};

class ShopElementBehaviour : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "ShopElementBehaviour";

    std::function<void(const std::string&)> BuyAction;
    std::string ElementName;
    std::string Code;

    // Activates the card, scales it from 0 (0.2 s, out-back) and fades every active graphic of
    // it from alpha 0 to 1 (0.3 s), all at once.
    void Show();
    void SetPrice(float price);
    void SetAmount(std::int32_t total, std::int32_t amount);
    void SetTopLabel(ShopElementTag tag);
    // The buy button's click: BuyAction with Code, when set.
    void OnBuy();

    const std::shared_ptr<Platform::SceneObject>& MaskObject() const { return _maskObject; }
    const std::shared_ptr<Platform::UI::Animator>& AnimatorIdle() const { return _animatorIdle; }
    float AnimationIdleDuration() const { return _idleDuration; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<Platform::SceneObject>> _topLabels;
    std::shared_ptr<Platform::SceneObject> _maskObject;
    std::shared_ptr<Platform::UI::Text> _txtPrice, _txtOldAmount, _txtNewAmount, _txtPercentage;
    std::shared_ptr<Platform::UI::Animator> _animatorIdle;
    std::shared_ptr<Platform::UI::Image> _oldAmountLine, _percentageBadge;
    std::shared_ptr<Platform::UI::Button> _btnBuy;
    std::uint64_t _buyListener = 0;
    float _idleDuration = 1;
};

class ShopTicketElementBehaviour : public ShopElementBehaviour {
public:
    static constexpr const char* ClassName = "ShopTicketElementBehaviour";
    void SetTicketImage(const std::string& sprite);
    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::shared_ptr<Platform::UI::Image> _ticketImage;
};

class ShopBoosterElementBehaviour : public ShopElementBehaviour {
public:
    static constexpr const char* ClassName = "ShopBoosterElementBehaviour";

    struct ElementBooster {
        std::string Name;  // "Basic", "Advanced" or "Unique"
        std::shared_ptr<Platform::SceneObject> ObjRoot;
        std::shared_ptr<Platform::UI::Text> TxtAmount;
    };
    std::vector<ElementBooster> Boosters;

    // Per row: "+" and the whole part of its category's amount when that is not 0; else hidden.
    void SetBoosters(const std::map<std::string, float>& amounts);
    void WireParts(const Platform::UI::PartBinder& parts) override;
};

// Registers the three card classes with the behaviour registry (once; later calls do nothing).
void RegisterShopElementViews();

}  // namespace Project::Shop
