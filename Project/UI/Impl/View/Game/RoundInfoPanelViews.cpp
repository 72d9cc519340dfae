/*
 * Views of the round info strip and the mediators that feed them. A view binds its named parts in
 * WireParts and from then on only writes text, tints and visibility; it takes no notices itself.
 * The mediator turns notices into calls on the view, and clicks travel back through std::function
 * members that it fills in OnRegister and empties in OnRemove. Some notices are questions: the
 * mediator asks the view where an icon or text sits and sends the answer as a second notice. The
 * phone mediators add the chat button's lock and hint on top of the shared registration.
 */
#include "Project/UI/Impl/View/Game/RoundInfoPanelViews.h"

#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Platform/UI/Core/UI.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/UI/Impl/View/Game/BallsViews.h"
#include "Project/Utils/API/SceneUtil.h"

#include <string>

namespace Project::UI::Game {

using BingoGame::BingoGameNoticeKey;
using BingoGame::BoosterType;
using BingoGame::PreRewardsNoticeKey;

namespace {
// The initialiser runs for its side effect during static initialisation; the bool itself is never
// read, hence maybe_unused. RoundInfoPanelChatBehaviour is not registered, as it serves here only
// as a base of the two phone views.
[[maybe_unused]] const bool kRegistered = [] {
    auto& registry = Platform::UI::BehaviourRegistry::Shared();
    registry.Register<RoundInfoPanelBehaviour>("RoundInfoPanelBehaviour");
    registry.Register<RoundInfoPanelMobileBehaviour>("RoundInfoPanelMobileBehaviour");
    registry.Register<RoundInfoPanelMobileGameBehaviour>("RoundInfoPanelMobileGameBehaviour");
    return true;
}();

constexpr const char* kChatHintTerm = "UnlockFromLevel2";

// Accepts a null text, so the update methods can run on a template that leaves out an optional
// part.
void SetText(const std::shared_ptr<Platform::UI::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Tint(const std::shared_ptr<Platform::UI::Image>& icon, Platform::Color colour) {
    if (!icon) return;
    colour.a = icon->GetColor().a;
    icon->SetColor(colour);
}

// Gives a default TransformData when the graphic, its object or its rect is missing, so callers
// can pass a part that was never bound.
Utils::TransformData Placement(const Platform::UI::Graphic* graphic) {
    if (!graphic || !graphic->Object()) return {};
    const auto rect = Platform::UI::RectOf(*graphic->Object());
    return rect ? Utils::TransformUtil::Convert(*rect) : Utils::TransformData{};
}
}  // namespace

// ---- RoundInfoPanelBehaviour ----

void RoundInfoPanelBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _btnPatterns = parts.Get<Platform::UI::Button>("btnPatterns");
    _txtTitle = parts.Get<Platform::UI::Text>("txtTitle");
    _txtNextRoundIn = parts.Get<Platform::UI::Text>("txtNextRoundIn");
    _txtUsersCount = parts.Get<Platform::UI::Text>("txtUsersCount");
    _txtCardsCount = parts.Get<Platform::UI::Text>("txtCardsCount");
    _txtGiftBoxCount = parts.Get<Platform::UI::Text>("txtGiftBoxCount");
    _txtRubyAmount = parts.Get<Platform::UI::Text>("txtRubyAmount");
    _txtRubyPayoff = parts.Get<Platform::UI::Text>("txtRubyPayoff");
    _giftBoxCounter = parts.Get<Platform::UI::Image>("giftBoxCounter");
    _iconGiftBox = parts.Get<Platform::UI::Image>("iconGiftBox");
    _iconDoubleXp = parts.Get<Platform::UI::Image>("iconDoubleXp");
    _iconRuby = parts.Get<Platform::UI::Image>("iconRuby");
    _iconDoublePayout = parts.Get<Platform::UI::Image>("iconDoublePayout");
    _rubyPanel = parts.Object("rubyPanel");
    _bingoLeftObject = parts.Object("bingoLeft");
    // The callback captures this as a raw pointer, so the listener must not outlive the view;
    // OnDestroy removes it by the id kept here. An id of 0 means nothing was added.
    if (_btnPatterns) _patternsListener = _btnPatterns->AddClickListener([this] { OnClickBtnPatterns(); });
}

void RoundInfoPanelBehaviour::OnDestroy() {
    if (_btnPatterns && _patternsListener) _btnPatterns->RemoveClickListener(_patternsListener);
    _patternsListener = 0;
    // The stored action captures the mediator, so it is dropped with the listener, before the base
    // class tears down.
    ShowPatternsAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

void RoundInfoPanelBehaviour::OnClickBtnPatterns() {
    if (ShowPatternsAction) ShowPatternsAction();
}

void RoundInfoPanelBehaviour::UpdateUsersCounter(int count) {
    SetText(_txtUsersCount, std::to_string(count));
}

void RoundInfoPanelBehaviour::UpdateCardsCounter(int count) {
    SetText(_txtCardsCount, std::to_string(count));
}

void RoundInfoPanelBehaviour::UpdateRubyAmount(int amount) {
    SetText(_txtRubyAmount, amount <= 0 ? std::string("--") : "x" + std::to_string(amount));
}

void RoundInfoPanelBehaviour::UpdateRubyPayoff(int payoff) {
    SetText(_txtRubyPayoff, payoff <= 0 ? std::string("--") : std::to_string(payoff));
}

// Looks the component up on every call and keeps no copy. The returned pointer does not own the
// behaviour, and is null when the template has no such object.
BingoLeftBehaviour* RoundInfoPanelBehaviour::BingoLeft() const {
    return _bingoLeftObject ? _bingoLeftObject->GetComponent<BingoLeftBehaviour>().get() : nullptr;
}

// A count of zero or less hides the next-round text, yet the number is still passed on unchanged
// to the bingos-left view.
void RoundInfoPanelBehaviour::UpdateBingosCounter(int count) {
    if (_txtNextRoundIn && _txtNextRoundIn->Object()) _txtNextRoundIn->Object()->SetActive(count > 0);
    if (auto* counter = BingoLeft()) counter->UpdateBingosCounter(count);
}

// Rebuilds the whole booster state from the list instead of adding to it, so the list must name
// every active booster. {GiftBox, DoubleXp, GiftBox} lights two icons and leaves double payout
// grey, with a gift box count of 2. The count has to return to 0 before the loop, or repeated
// updates would add up. The ruby icon is not touched.
void RoundInfoPanelBehaviour::UpdateBoosters(const BingoGame::BoosterArray& boosters) {
    Tint(_iconGiftBox, kGrey);
    Tint(_iconDoublePayout, kGrey);
    Tint(_iconDoubleXp, kGrey);
    _giftBoxCount = 0;
    for (const BoosterType type : boosters) ActivateBooster(type);
    if (_giftBoxCounter && _giftBoxCounter->Object()) _giftBoxCounter->Object()->SetActive(_giftBoxCount > 0);
}

// Gift boxes stack, so each one raises the count and rewrites its text, while a repeated double
// booster just tints its icon white again. Types without an icon to light are ignored. The gift
// box counter's visibility is settled by UpdateBoosters after its loop, not here.
void RoundInfoPanelBehaviour::ActivateBooster(BoosterType type) {
    switch (type) {
        case BoosterType::DoubleXp:
            Tint(_iconDoubleXp, kWhite);
            break;
        case BoosterType::DoublePayout:
            Tint(_iconDoublePayout, kWhite);
            break;
        case BoosterType::GiftBox:
            Tint(_iconGiftBox, kWhite);
            ++_giftBoxCount;
            SetText(_txtGiftBoxCount, std::to_string(_giftBoxCount));
            break;
        default:
            break;
    }
}

void RoundInfoPanelBehaviour::SetRubyPanelVisibility(bool visible) {
    if (_rubyPanel) _rubyPanel->SetActive(visible);
}

Utils::TransformData RoundInfoPanelBehaviour::GetBoosterTransformData(BoosterType type) const {
    switch (type) {
        case BoosterType::DoublePayout:
            return Placement(_iconDoublePayout.get());
        case BoosterType::DoubleXp:
            return Placement(_iconDoubleXp.get());
        case BoosterType::Ruby:
            return Placement(_iconRuby.get());
        default:
            return Placement(_iconGiftBox.get());
    }
}

Utils::TransformData RoundInfoPanelBehaviour::GetRubyTransformData() const {
    return Placement(_txtRubyPayoff.get());
}

// ---- the phone views ----

void RoundInfoPanelChatBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    RoundInfoPanelBehaviour::WireParts(parts);
    _btnChat = parts.Get<Platform::UI::Button>("btnChat");
    _hintAreaObject = parts.Object("hintArea");
}

HintAreaBehaviour* RoundInfoPanelChatBehaviour::GetHintAreaBehaviour() const {
    // An area handed in through SetHintAreaBehaviour wins over the one found on the template's
    // object.
    if (_hintArea) return _hintArea.get();
    return _hintAreaObject ? _hintAreaObject->GetComponent<HintAreaBehaviour>().get() : nullptr;
}

void RoundInfoPanelChatBehaviour::SetInteractableBtnChat(bool interactable) {
    if (_btnChat) _btnChat->SetInteractable(interactable);
}

bool RoundInfoPanelChatBehaviour::IsBtnChatInteractable() const {
    return _btnChat && _btnChat->Interactable();
}

void RoundInfoPanelMobileBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    RoundInfoPanelChatBehaviour::WireParts(parts);
    _txtChat = parts.Get<Platform::UI::Text>("txtChat");
    // The base call above has to come first, because it is what binds _btnChat. The same capture
    // rule holds as for the patterns button: OnDestroy removes this listener by its id.
    if (_btnChat) _chatListener = _btnChat->AddClickListener([this] { OnChatButton(); });
}

void RoundInfoPanelMobileBehaviour::OnChatButton() {
    if (ShowChatAction) ShowChatAction();
}

void RoundInfoPanelMobileBehaviour::OnDestroy() {
    if (_btnChat && _chatListener) _btnChat->RemoveClickListener(_chatListener);
    _chatListener = 0;
    ShowChatAction = nullptr;
    RoundInfoPanelChatBehaviour::OnDestroy();
}

// ---- RoundInfoPanelMediator ----

template <class TView>
void RoundInfoPanelMediator<TView>::Handlers(Quillon::Patterns::HandlerTable& table) {
    Base::Handlers(table);
    // Each notice key is tied to a member whose parameter is that notice's payload, so a key and
    // its handler's signature must change together.
    table.Add(BingoGameNoticeKey::RoomStateUpdated, &RoundInfoPanelMediator::OnRoomStateUpdated)
        .Add(BingoGameNoticeKey::ShowBoosterInRoundInfo, &RoundInfoPanelMediator::OnBoosterInRoundInfoShown)
        .Add(BingoGameNoticeKey::ShowActivateBoosterAnimation,
             &RoundInfoPanelMediator::OnShowActivateBoosterAnimation)
        .Add(PreRewardsNoticeKey::ShowRoundOver, &RoundInfoPanelMediator::OnRoundOverShown)
        .Add(PreRewardsNoticeKey::ScoreShown, &RoundInfoPanelMediator::OnScoreShown)
        .Add(BingoGameNoticeKey::RubyAmountChanged, &RoundInfoPanelMediator::OnRubyAmountChanged)
        .Add(BingoGameNoticeKey::RubyPayoffChanged, &RoundInfoPanelMediator::OnRubyPayoffChanged);
}

template <class TView>
void RoundInfoPanelMediator<TView>::OnRegister() {
    Base::OnRegister();
    if (auto* view = this->Behaviour()) {
        // The closure holds this mediator's raw pointer, which is why OnRemove empties the action
        // again.
        view->ShowPatternsAction = [this] {
            PlayClickSound(*this);
            this->SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab,
                             Engine::UI::UIComponentTabNotice{&TabbedPopupConfig::Patterns(), "0"});
        };
        // Until the first room state arrives no count is known, so the panel starts at 0 with the
        // next-round text hidden.
        view->UpdateBingosCounter(0);
        BingoGame::BoosterArray active;
        // Boosters activated before this panel was registered are read from the room model here,
        // since their notices have already gone by. A missing proxy, model or list leaves the
        // array empty, and the update below then greys the icons.
        if (this->template HasProxy<BingoGame::RoomStateProxy>())
            if (auto model = this->template GetProxy<BingoGame::RoomStateProxy>();
                model && model->ActivatedBoosters())
                active = *model->ActivatedBoosters();
        view->UpdateBoosters(active);
    }
    // Comes last, so the panel is first shown with its counters and icons already set.
    this->Show();
}

template <class TView>
void RoundInfoPanelMediator<TView>::OnRemove() {
    if (auto* view = this->Behaviour()) view->ShowPatternsAction = nullptr;
    Base::OnRemove();
}

template <class TView>
void RoundInfoPanelMediator<TView>::OnRoomStateUpdated(
    const std::shared_ptr<BingoGame::RoomStateData>& data) {
    if (data) UpdateBehaviour(*data);
}

template <class TView>
void RoundInfoPanelMediator<TView>::UpdateBehaviour(const BingoGame::RoomStateData& data) {
    auto* view = this->Behaviour();
    if (!view) return;
    // The view gets what is left, not what was called: with a stop at 12 bingos and 9 made, it
    // receives 3. Once the target is reached the result is 0 or less, which hides the next-round
    // text.
    view->UpdateBingosCounter(data.BingoCountToStopRound - data.BingoCount);
    view->UpdateCardsCounter(data.CardsCount);
    view->UpdateUsersCounter(data.UsersCount);
    view->UpdateRubyAmount(data.RubyAmount);
    view->UpdateRubyPayoff(data.RubyPayoff);
    // Only an empty list is shown from the room state (all grey): the icons light up when a
    // collected booster's flight reaches the panel.
    if (!data.ActivatedBoosters || data.ActivatedBoosters->empty()) view->UpdateBoosters({});
}

// A null list counts as an empty one and greys the icons. The view replaces its state, so sending
// {DoubleXp} and then {GiftBox} leaves only the gift box lit.
template <class TView>
void RoundInfoPanelMediator<TView>::OnBoosterInRoundInfoShown(
    const std::shared_ptr<BingoGame::BoosterArray>& boosters) {
    if (auto* view = this->Behaviour())
        view->UpdateBoosters(boosters ? *boosters : BingoGame::BoosterArray{});
}

template <class TView>
Utils::TransformData RoundInfoPanelMediator<TView>::GetBoosterTransformData(BoosterType type) const {
    const auto* view = this->Behaviour();
    return view ? view->GetBoosterTransformData(type) : Utils::TransformData{};
}

template <class TView>
void RoundInfoPanelMediator<TView>::OnShowActivateBoosterAnimation(
    const std::shared_ptr<GameUI::ActivateBoosterNotice>& notice) {
    if (!notice) return;
    // The card, cell and booster type are echoed so that the receiver can match the answer to its
    // request. It is sent even without a view, then with a default transform as the target.
    this->SendNotice(BingoGameNoticeKey::ShowActivateBoosterAnimationResult,
                     std::make_shared<GameUI::ActivateBoosterNotice>(
                         notice->CardId(), notice->CellId(), notice->GetBoosterType(),
                         GetBoosterTransformData(notice->GetBoosterType())));
}

template <class TView>
void RoundInfoPanelMediator<TView>::OnRoundOverShown() {
    if (auto* view = this->Behaviour()) view->UpdateBingosCounter(0);
}

template <class TView>
void RoundInfoPanelMediator<TView>::OnScoreShown(const BingoGame::PreRewardsScoreShownNotice& notice) {
    // The incoming notice is const, so the answer is a fresh one filled field by field. A field
    // added to the notice must be copied here too, or the answer carries its default.
    BingoGame::PreRewardsScoreShownNotice result;
    result.IsDoubleXp = notice.IsDoubleXp;
    result.IsNoMisses = notice.IsNoMisses;
    result.IsSingleCard = notice.IsSingleCard;
    result.Scores = notice.Scores;
    result.Order = notice.Order;
    result.DoubleXPTargetTransformData = GetBoosterTransformData(BoosterType::DoubleXp);
    const auto* view = this->Behaviour();
    result.RubyTargetTransformData = view ? view->GetRubyTransformData() : Utils::TransformData{};
    this->SendNotice(PreRewardsNoticeKey::ScoreShownResult, result);
}

template <class TView>
void RoundInfoPanelMediator<TView>::OnRubyAmountChanged(const std::int32_t& amount) {
    if (auto* view = this->Behaviour()) view->UpdateRubyAmount(amount);
}

template <class TView>
void RoundInfoPanelMediator<TView>::OnRubyPayoffChanged(const std::int32_t& payoff) {
    if (auto* view = this->Behaviour()) view->UpdateRubyPayoff(payoff);
}

// A result of 0 lies below the chat unlock level, so a missing player model leaves chat locked.
template <class TView>
int RoundInfoPanelMediator<TView>::PlayerLevel() const {
    if (!this->template HasProxy<Engine::Users::IPlayerProxy>()) return 0;
    auto player = this->template GetProxy<Engine::Users::IPlayerProxy>();
    return player ? player->GetLevel() : 0;
}

template <class TView>
HintAreaBehaviour* RoundInfoPanelMediator<TView>::ChatHintArea() const {
    // The test has to be made at compile time: the desktop view has no GetHintAreaBehaviour, so a
    // plain if would not compile for it.
    if constexpr (std::is_base_of_v<RoundInfoPanelChatBehaviour, TView>) {
        const auto* view = this->Behaviour();
        return view ? view->GetHintAreaBehaviour() : nullptr;
    } else {
        return nullptr;
    }
}

template <class TView>
void RoundInfoPanelMediator<TView>::SetUpChatHint(int level, int unlockLevel) {
    auto* area = ChatHintArea();
    if (!area) return;
    // The exact opposite of the button's test in the phone mediators. With an unlock level of 1,
    // level 1 enables the hint and locks the button, and level 2 does the reverse.
    area->SetIsEnabled(level <= unlockLevel);
    area->ChangeMessage(kChatHintTerm);
    // Any earlier connection is dropped before the new one is made, so setting the hint up twice
    // does not leave two.
    _chatHint.Reset();
    _chatHint.Connect(area, *this);
}

template <class TView>
void RoundInfoPanelMediator<TView>::ClearChatHint() {
    _chatHint.Reset();
}

// The member bodies live in this source file and the header declares these instantiations extern,
// so a mediator for another view type needs its own line here.
template class RoundInfoPanelMediator<RoundInfoPanelBehaviour>;
template class RoundInfoPanelMediator<RoundInfoPanelMobileBehaviour>;
template class RoundInfoPanelMediator<RoundInfoPanelMobileGameBehaviour>;

// ---- the phone mediators: the chat button opens from level 2 on ----

void RoundInfoPanelMobileMediator::OnRegister() {
    // The shared registration runs first, so the panel is already filled and shown before the chat
    // parts are set.
    RoundInfoPanelMediator::OnRegister();
    auto* view = Behaviour();
    if (!view) return;
    view->ShowChatAction = [this] {
        SendNotice(Engine::UI::UINoticeKey::ShowUIComponent,
                   Engine::UI::UIComponentNotice{&UIComponentConfig::ChatFullScreen(), nullptr});
    };
    // The level is read once, at registration; nothing here follows a later level change.
    const int level = PlayerLevel();
    SetUpChatHint(level, _levelUnlockChat);
    view->SetInteractableBtnChat(level > _levelUnlockChat);
}

void RoundInfoPanelMobileMediator::OnRemove() {
    // The action and the hint connection both refer to this mediator, so they are released before
    // the shared removal runs.
    if (auto* view = Behaviour()) view->ShowChatAction = nullptr;
    ClearChatHint();
    RoundInfoPanelMediator::OnRemove();
}

// Unlike the other phone mediator this one sets no chat action, since its view has none; it
// handles only the hint and the lock.
void RoundInfoPanelMobileGameMediator::OnRegister() {
    RoundInfoPanelMediator::OnRegister();
    auto* view = Behaviour();
    if (!view) return;
    const int level = PlayerLevel();
    SetUpChatHint(level, LevelUnlockChat);
    view->SetInteractableBtnChat(level > LevelUnlockChat);
}

void RoundInfoPanelMobileGameMediator::OnRemove() {
    ClearChatHint();
    RoundInfoPanelMediator::OnRemove();
}

}  // namespace Project::UI::Game
