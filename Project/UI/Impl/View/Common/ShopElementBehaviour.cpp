/*
 * Formats numbers for the shop and drives the product cards that display them. Wiring looks up a
 * card's parts by name, waking hooks the buy button, and the owner then fills in price, amounts
 * and label through setters that skip absent parts. A click goes back out through the owner's
 * callback with the card's code. The ticket and booster cards extend the base wiring with their
 * own parts, and all three classes are registered by name while the program's statics are
 * initialized.
 */
#include "Project/UI/Impl/View/Common/ShopElementBehaviour.h"

#include "Platform/Text/Invariant.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Tween/Tween.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Project::Shop {

namespace {

// Puts a comma wherever the number of digits still to come is a multiple of three: "1234567" gets
// one before the 2 (six left) and one before the 5 (three left). Expects bare digits, since a sign
// would be counted as one.
std::string GroupDigits(const std::string& digits) {
    std::string grouped;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

void SetShown(const std::shared_ptr<Platform::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Switches the graphic's whole object, so its children are hidden with it. Scene objects
// themselves take the plain overload above.
template <class TGraphic>
void SetShown(const std::shared_ptr<TGraphic>& graphic, bool shown) {
    if (graphic && graphic->Object()) graphic->Object()->SetActive(shown);
}

}  // namespace

std::string ShopNumberFormat::Grouped(long long value) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the smallest long long valid, whose positive
    // counterpart does not fit the signed type.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return (negative ? "-" : "") + GroupDigits(std::to_string(magnitude));
}

std::optional<long long> ShopNumberFormat::ParseGrouped(std::string_view text) {
    std::string digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Group sizes are not checked, so "1,2" reads as 12. A comma at either end falls through
        // to the digit test and fails the parse.
        if (c == ',' && i > 0 && i + 1 < text.size()) continue;
        if (c == '-' && i == 0) {
            digits += c;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        digits += c;
    }
    const auto value = Platform::Invariant::ParseInt64(digits);
    if (!value) return std::nullopt;
    return *value;
}

std::string ShopNumberFormat::N(double value) {
    // Whole cents, halves away from zero, then the grouped whole part.
    const double cents = std::round(std::fabs(value) * 100.0);
    // For 1234.5 the cents are 123450, giving whole 1234 and rest 50.
    const auto whole = static_cast<unsigned long long>(cents / 100.0);
    const auto rest = static_cast<unsigned long long>(cents - static_cast<double>(whole) * 100.0);
    // Testing the rounded cents keeps -0.001 from showing as "-0.00".
    const bool negative = value < 0 && cents > 0;
    return fmt::format("{0}{1}.{2:02}", negative ? "-" : "", GroupDigits(std::to_string(whole)), rest);
}

std::string ShopNumberFormat::Plain(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating zero, so the end of the text comes from the returned pointer.
    return std::string(buffer, result.ptr);
}

// ---- the card ----

void ShopElementBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _topLabels.clear();
    // Labels are numbered without gaps: the first missing index ends the search, and later ones
    // are not found.
    for (int i = 0;; ++i) {
        auto label = parts.Object(fmt::format("topLabel{0}", i));
        if (!label) break;
        _topLabels.push_back(std::move(label));
    }
    _maskObject = parts.Object("maskObject");
    _txtPrice = parts.Get<Platform::UI::Text>("txtPrice");
    _txtOldAmount = parts.Get<Platform::UI::Text>("txtOldAmount");
    _txtNewAmount = parts.Get<Platform::UI::Text>("txtNewAmount");
    _txtPercentage = parts.Get<Platform::UI::Text>("txtPercentage");
    _animatorIdle = parts.Get<Platform::UI::Animator>("animatorIdle");
    _oldAmountLine = parts.Get<Platform::UI::Image>("oldAmountLine");
    _percentageBadge = parts.Get<Platform::UI::Image>("percentageBadge");
    _btnBuy = parts.Get<Platform::UI::Button>("btnBuy");
    if (const auto duration = parts.Setting("idleDuration")) {
        char* end = nullptr;
        const float read = std::strtof(duration->c_str(), &end);
        // An unchanged end pointer means no number was read. In that case, or for a negative
        // value, the previous duration stays.
        if (end != duration->c_str() && read >= 0) _idleDuration = read;
    }
}

void ShopElementBehaviour::Awake() {
    // The listener captures this card, so its id is kept for removal in OnDestroy.
    if (_btnBuy) _buyListener = _btnBuy->AddClickListener([this] { OnBuy(); });
}

void ShopElementBehaviour::OnDestroy() {
    if (_btnBuy) _btnBuy->RemoveClickListener(_buyListener);
    _btnBuy = nullptr;
    BuyAction = nullptr;
    _topLabels.clear();
    _maskObject = nullptr;
    _txtPrice = _txtOldAmount = _txtNewAmount = _txtPercentage = nullptr;
    _animatorIdle = nullptr;
    _oldAmountLine = _percentageBadge = nullptr;
}

void ShopElementBehaviour::Show() {
    auto* object = Object();
    if (!object || !GetEngine()) return;
    // Activation comes first because the fade below passes over graphics that are not active.
    object->SetActive(true);
    if (auto rect = Platform::UI::RectOf(*object)) {
        auto scale = Platform::UI::Tweens::ScaleFrom(*rect, {0, 0, 0}, 0.2);
        scale->SetEase(Platform::Scene::Ease::OutBack);
    }
    // Only what shows at this moment fades in; a hidden row keeps its own alpha.
    for (const auto& graphic : object->GetComponentsInChildren<Platform::UI::Graphic>(false)) {
        if (!graphic->IsActiveAndEnabled() || dynamic_cast<Platform::UI::HitArea*>(graphic.get())) continue;
        // Each fade ends at full alpha, whatever alpha the graphic had before.
        graphic->SetAlpha(0);
        Platform::UI::Tweens::FadeTo(*graphic, 1, 0.3);
    }
}

void ShopElementBehaviour::SetPrice(float price) {
    if (_txtPrice) _txtPrice->SetText(ShopNumberFormat::N(price));
}

void ShopElementBehaviour::SetAmount(std::int32_t total, std::int32_t amount) {
    if (_txtNewAmount) _txtNewAmount->SetText("+" + ShopNumberFormat::Grouped(total));
    // A zero base amount counts as no bonus, which also guards the division below. With total 150
    // and amount 100 the badge reads 150 * 100 / 100 - 100 = 50%.
    const bool bonus = amount != 0 && amount != total;
    SetShown(_oldAmountLine, bonus);
    SetShown(_percentageBadge, bonus);
    SetShown(_txtOldAmount, bonus);
    SetShown(_txtPercentage, bonus);
    if (!bonus) return;
    if (_txtOldAmount) _txtOldAmount->SetText("+" + ShopNumberFormat::Grouped(amount));
    // Integer division truncating toward zero, in 64 bits so a large total cannot overflow.
    const long long percent = static_cast<long long>(total) * 100 / amount - 100;
    if (_txtPercentage) _txtPercentage->SetText(fmt::format("{0}%", percent));
}

void ShopElementBehaviour::SetTopLabel(ShopElementTag tag) {
    const auto index = static_cast<std::int64_t>(tag);
    // The tag's value is the label's index, so at most one label shows, and a value without a
    // label hides them all.
    for (std::size_t i = 0; i < _topLabels.size(); ++i)
        SetShown(_topLabels[i], static_cast<std::int64_t>(i) == index);
}

void ShopElementBehaviour::OnBuy() {
    if (BuyAction) BuyAction(Code);
}

// ---- the ticket card ----

void ShopTicketElementBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ShopElementBehaviour::WireParts(parts);
    _ticketImage = parts.Get<Platform::UI::Image>("ticketImage");
}

void ShopTicketElementBehaviour::SetTicketImage(const std::string& sprite) {
    if (_ticketImage) _ticketImage->SetSprite(sprite);
}

// ---- the booster card ----

void ShopBoosterElementBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ShopElementBehaviour::WireParts(parts);
    Boosters.clear();
    for (int i = 0;; ++i) {
        const std::string row = fmt::format("booster{0}", i);
        auto root = parts.Object(row);
        if (!root) break;
        // The name is the key SetBoosters looks up; without the setting, the row object's own name
        // serves.
        Boosters.push_back({parts.Setting(row + ".name").value_or(root->Name()), root,
                            parts.Get<Platform::UI::Text>(row + ".amount")});
    }
}

void ShopBoosterElementBehaviour::SetBoosters(const std::map<std::string, float>& amounts) {
    for (const ElementBooster& row : Boosters) {
        const auto found = amounts.find(row.Name);
        // The whole part, truncated toward zero; a value beyond the int range counts as none.
        const double whole = found == amounts.end() ? 0.0 : std::trunc(static_cast<double>(found->second));
        // NaN passes the zero test, so the finite check is needed to reject it. An amount of 7.9
        // shows as "+7", while 0.5 truncates to 0 and hides the row, as does a missing category.
        const bool shown = whole != 0 && std::isfinite(whole) && std::fabs(whole) < 2147483648.0;
        if (shown && row.TxtAmount)
            row.TxtAmount->SetText(fmt::format("+{0}", static_cast<long long>(whole)));
        SetShown(row.ObjRoot, shown);
    }
}

void RegisterShopElementViews() {
    // The static local's initializer runs once, however often the function is called.
    static const bool registered = [] {
        auto& registry = Platform::UI::BehaviourRegistry::Shared();
        registry.Register<ShopElementBehaviour>(ShopElementBehaviour::ClassName);
        registry.Register<ShopTicketElementBehaviour>(ShopTicketElementBehaviour::ClassName);
        registry.Register<ShopBoosterElementBehaviour>(ShopBoosterElementBehaviour::ClassName);
        return true;
    }();
    (void)registered;
}

namespace {
// The comma expression turns the void call into a value that can initialize a constant.
[[maybe_unused]] const bool kRegistered = (RegisterShopElementViews(), true);
}  // namespace

}  // namespace Project::Shop
