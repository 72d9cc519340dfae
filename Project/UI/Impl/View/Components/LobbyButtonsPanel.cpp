/*
 * Keeps the lobby's buttons in step with the player's state and turns presses into notices.
 * Incoming notices reach the mediator, which derives a count or a time and pushes it into the
 * view. Presses travel the other way, from a button's listener through an OnClick method to a
 * callback slot that the mediator filled. The event button doubles as the container of a banner
 * and its countdown, which are built on demand and matched to later notices by promo code. Between
 * notices the mediator keeps the chest amount and the daily bonus flag, and these decide what a
 * press on their buttons does.
 */
#include "Project/UI/Impl/View/Components/LobbyButtonsPanel.h"

#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Project/Utils/API/DisplayFormats.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Text/Invariant.h"
#include "Platform/UI/Template/Template.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/Bonus/API/BonusApiConfig.h"
#include "Project/Bonus/API/BonusNotices.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/UI/Impl/View/Popups/GiftCenter/GiftCenterNoticeKey.h"
#include "Project/UI/Impl/View/Components/LobbyButtonsPanelNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"

#include <algorithm>

namespace Project::UI {

namespace {

// Runs during static initialisation, so the three behaviours are registered without an explicit
// call. The constant exists only to give the lambda a place to run.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<LobbyButtonsPanelBehaviour>(LobbyButtonsPanelBehaviour::ClassName);
    behaviours.Register<EventBannerBehaviour>(EventBannerBehaviour::ClassName);
    behaviours.Register<EventBannerTimerBehaviour>(EventBannerTimerBehaviour::ClassName);
    return true;
}();

using Engine::Users::ItemListPtr;
using Engine::Users::MessageMapPtr;

// Tolerates a null object, so the view can switch a part the template lacks without testing for it
// first.
void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Looks the animator up on the object itself at the time of the call. A missing object or an
// object without an animator leaves the call without effect.
void SetBool(const std::shared_ptr<Platform::SceneObject>& object, const char* name, bool value) {
    if (!object) return;
    if (auto animator = object->GetComponent<Platform::UI::Animator>()) animator->SetBool(name, value);
}

// A badge's text is the first text below its object.
void SetBadgeText(const std::shared_ptr<Platform::SceneObject>& badge, std::int32_t counter) {
    // The search includes inactive children, because the counter methods write the number before
    // they switch the badge on.
    if (!badge) return;
    if (auto text = badge->GetComponentInChildren<Platform::UI::Text>(true))
        text->SetText(Platform::Invariant::ToString(counter));
}

// An object without a button component gets no listener and stays inert.
void OnClick(const std::shared_ptr<Platform::SceneObject>& object, std::function<void()> action) {
    if (!object) return;
    if (auto button = object->GetComponent<Platform::UI::Button>())
        button->AddClickListener(std::move(action));
}

// Calling an empty std::function throws, and the slots are empty until the mediator registers and
// again after it is removed, so a press in those periods has to be dropped here.
void Invoke(const std::function<void()>& action) {
    if (action) action();
}

// A null map counts as no gifts. The badge and the choice of tab in ShowGifts both use this count,
// so they agree on what a waiting gift is.
std::int32_t CountGifts(const MessageMapPtr& messages) {
    std::int32_t count = 0;
    if (messages)
        for (const auto& [id, message] : *messages)
            if (IsGiftCenterMessage(message)) ++count;
    return count;
}

// A press on a code-less or closing banner still invokes the last action: the event centre
// ignores a code it no longer holds.
std::string BannerCountdownText(const Platform::TimeSpan& timeLeft) {
    // The colon is a literal in the time format and needs its backslash. The raw strings keep C++
    // from reading that backslash as an escape of its own.
    return Engine::Utils::ConvertUtil::Format(timeLeft, R"(mm\:ss)", R"(mm\:ss)");
}

}  // namespace

// ---- banner parts ----

void EventBannerTimerBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _txtTimer = parts.Get<Platform::UI::Text>("txtTimer");
}

void EventBannerTimerBehaviour::SetTimerText(const std::string& text) {
    if (_txtTimer) _txtTimer->SetText(text);
}

// ---- the view ----

void LobbyButtonsPanelBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _chestProgressBarObject = parts.Object("chestProgressBar");
    _btnWins = parts.Object("btnWins");
    _btnQuests = parts.Object("btnQuests");
    _btnGifts = parts.Object("btnGifts");
    _btnEvent = parts.Object("btnEvent");
    _btnBingoChest = parts.Object("btnBingoChest");
    _btnMiniGames = parts.Object("btnMiniGames");
    _dailyBonusTimer = parts.Object("dailyBonusTimer");
    _dailyBonusTimerText = parts.Get<Platform::UI::Text>("dailyBonusTimerText");
    _counterBonus = parts.Object("counterBonus");
    _txtCounterBonus = parts.Get<Platform::UI::Text>("txtCounterBonus");
    _chestOpenText = parts.Object("chestOpenText");
    _chestProgressPanel = parts.Object("chestProgressPanel");
    _chestAnimator = parts.Get<Platform::UI::Animator>("chestAnimator");
    _giftCounter = parts.Object("giftCounter");
    _questCounter = parts.Object("questCounter");
    // The listeners call the view's methods instead of copying the callback slots. The slots are
    // filled after wiring and replaced later, as with each new banner, and a press must read the
    // value current at that moment.
    OnClick(_btnWins, [this] { OnClickWins(); });
    OnClick(_btnQuests, [this] { OnClickQuests(); });
    OnClick(_btnGifts, [this] { OnClickGifts(); });
    OnClick(_btnEvent, [this] { OnClickEvent(); });
    OnClick(_btnBingoChest, [this] { OnClickBingoChest(); });
    OnClick(_btnMiniGames, [this] { OnClickMiniGames(); });
}

void LobbyButtonsPanelBehaviour::OnClickWins() {
    Invoke(ShowWinsAction);
}
void LobbyButtonsPanelBehaviour::OnClickQuests() {
    Invoke(ShowQuestsAction);
}
void LobbyButtonsPanelBehaviour::OnClickGifts() {
    Invoke(ShowGiftsAction);
}
void LobbyButtonsPanelBehaviour::OnClickEvent() {
    Invoke(ShowEventAction);
}
void LobbyButtonsPanelBehaviour::OnClickBingoChest() {
    Invoke(ShowBingoChestAction);
}
void LobbyButtonsPanelBehaviour::OnClickMiniGames() {
    Invoke(ShowDailyBonusAction);
}

// The event button itself is the parent under which the banner and its countdown are instantiated.
std::shared_ptr<Platform::SceneObject> LobbyButtonsPanelBehaviour::EventBannerContainer() const {
    return _btnEvent;
}

// The timer and the bonus badge exclude each other: this method shows the timer and hides the
// badge, and HideDailyBonusTimer does the reverse. Both parts must be switched in both methods, or
// the two would show together.
void LobbyButtonsPanelBehaviour::UpdateDailyBonusTimer(const std::string& timerText) {
    SetActive(_dailyBonusTimer, true);
    if (_dailyBonusTimerText) _dailyBonusTimerText->SetText(timerText);
    SetActive(_counterBonus, false);
}

void LobbyButtonsPanelBehaviour::HideDailyBonusTimer() {
    SetActive(_dailyBonusTimer, false);
    SetActive(_counterBonus, true);
    // The text is fixed because the bonus is either ready or not; there is no larger count to
    // show.
    if (_txtCounterBonus) _txtCounterBonus->SetText("1");
}

// The number is written first and the badge is then shown for 1 or more. At 0 the badge disappears
// instead of showing a zero.
void LobbyButtonsPanelBehaviour::UpdateGiftCounter(std::int32_t counter) {
    SetBadgeText(_giftCounter, counter);
    SetActive(_giftCounter, counter > 0);
}

void LobbyButtonsPanelBehaviour::UpdateQuestsCounter(std::int32_t counter) {
    SetBadgeText(_questCounter, counter);
    SetActive(_questCounter, counter > 0);
    // The button's hint works only while no quest is available. That is also when ShowQuests
    // ignores the press, so the hint is what the player gets instead of a popup.
    if (_btnQuests)
        if (auto area = _btnQuests->GetComponent<HintAreaBehaviour>()) area->SetIsEnabled(counter == 0);
}

std::shared_ptr<ProgressBarBehaviour> LobbyButtonsPanelBehaviour::ChestProgressBar() {
    // The component is looked up on first use and then cached. A failed lookup is not remembered,
    // so the next call tries again.
    if (!_chestProgressBarBehaviour && _chestProgressBarObject)
        _chestProgressBarBehaviour = _chestProgressBarObject->GetComponent<ProgressBarBehaviour>();
    return _chestProgressBarBehaviour;
}

void LobbyButtonsPanelBehaviour::SetChestProgress(std::int32_t amount) {
    // Ten chests make the panel ready. An amount of 9 fills the bar to 9 of 10, while 10 or more
    // replaces the bar with the open text. ShowBingoChest tests the same limit, so the two must
    // change together or the button would promise an opening it does not request.
    if (amount > 9) {
        SetActive(_chestProgressPanel, false);
        SetActive(_chestOpenText, true);
        if (_chestAnimator) _chestAnimator->SetBool(ChestReadyAnimatorTrigger, true);
        return;
    }
    // The parts switched by the ready branch are set back here. An amount that drops from 12 to 2
    // would otherwise leave the open text and the ready animation on.
    SetActive(_chestProgressPanel, true);
    SetActive(_chestOpenText, false);
    if (_chestAnimator) _chestAnimator->SetBool(ChestReadyAnimatorTrigger, false);
    if (auto bar = ChestProgressBar()) bar->SetProgress(static_cast<float>(std::min(amount, 10)), 10);
}

void LobbyButtonsPanelBehaviour::SetWinsAnimation(bool on) {
    SetBool(_btnWins, WinsAnimatorTrigger, on);
}
void LobbyButtonsPanelBehaviour::SetQuestsAnimation(bool on) {
    SetBool(_btnQuests, QuestsAnimatorTrigger, on);
}
void LobbyButtonsPanelBehaviour::SetGiftsAnimation(bool on) {
    SetBool(_btnGifts, GiftsAnimatorTrigger, on);
}
void LobbyButtonsPanelBehaviour::SetMiniGameAnimation(bool on) {
    SetBool(_btnMiniGames, MiniGameAnimatorTrigger, on);
}

// Clearing the pointer matters as much as destroying the object: the mediator reads a null
// EventBanner as no banner and then ignores time-left notices. A second call does nothing.
void LobbyButtonsPanelBehaviour::DestroyBanner() {
    if (EventBanner && EventBanner->Object()) EventBanner->Object()->Destroy();
    EventBanner = nullptr;
}

void LobbyButtonsPanelBehaviour::DestroyBannerTimer() {
    if (EventBannerTimer && EventBannerTimer->Object()) EventBannerTimer->Object()->Destroy();
    EventBannerTimer = nullptr;
}

// The banner and its countdown hang below the event button and go first, before the reference to
// that button is dropped. Clearing the callbacks releases the mediator pointer they captured. The
// base clean-up comes last.
void LobbyButtonsPanelBehaviour::OnDestroy() {
    DestroyBanner();
    DestroyBannerTimer();
    ShowWinsAction = ShowQuestsAction = ShowGiftsAction = ShowEventAction = ShowBingoChestAction =
        ShowDailyBonusAction = nullptr;
    _chestProgressBarObject = _btnWins = _btnQuests = _btnGifts = _btnEvent = _btnBingoChest = _btnMiniGames =
        _dailyBonusTimer = _counterBonus = _chestOpenText = _chestProgressPanel = _giftCounter =
            _questCounter = nullptr;
    _chestProgressBarBehaviour = nullptr;
    _dailyBonusTimerText = _txtCounterBonus = nullptr;
    _chestAnimator = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the mediator ----

void LobbyButtonsPanelMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    // The base adds its own handlers first; the ones below extend its table.
    UIComponentMediator::Handlers(table);
    using Bonus::TimeBonusNoticeKey;
    using Engine::EventCenter::EventCenterNoticeKey;
    using Engine::Users::PlayerNoticeKey;
    table.Add(TimeBonusNoticeKey::DailyBonusUpdated, &LobbyButtonsPanelMediator::OnDailyBonusUpdated)
        .Add(TimeBonusNoticeKey::DailyBonusReady, &LobbyButtonsPanelMediator::OnDailyBonusReady)
        .Add(PlayerNoticeKey::ItemsChanged, &LobbyButtonsPanelMediator::OnItemsChanged)
        .Add(PlayerNoticeKey::MessagesChanged, &LobbyButtonsPanelMediator::OnMessagesChanged)
        .Add(LobbyButtonsPanelNoticeKey::UpdatePlayerMessages, &LobbyButtonsPanelMediator::OnMessagesUpdated)
        .Add(Users::ProjectPlayerNoticeKey::QuestsUpdated, &LobbyButtonsPanelMediator::OnQuestUpdated)
        .Add(EventCenterNoticeKey::BannerReady, &LobbyButtonsPanelMediator::OnBannerReady)
        .Add(EventCenterNoticeKey::HideAllBanners, &LobbyButtonsPanelMediator::OnHideAllBanners)
        .Add(Engine::Promo::PromoNoticeKey::TimeLeftChanged, &LobbyButtonsPanelMediator::OnTimeLeftChanged);
}

// The callbacks, the chest progress and the quest counter are set before Show, so the panel
// appears with them in place. ShowEventAction is left out on purpose of order: it arrives with the
// first banner, and until then a press on the event button does nothing.
void LobbyButtonsPanelMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    auto* view = Behaviour();
    if (view && view->Object()) {
        for (auto& area : view->Object()->GetComponentsInChildren<HintAreaBehaviour>(true)) {
            // The test looks at the area's own object and not at its parents. An area that is
            // itself switched off gets no connection, while one below an inactive parent still
            // does.
            if (!area->Object() || !area->Object()->IsActiveSelf()) continue;
            _hintAreas.Connect(area, *this);
        }
    }
    // If no player is registered yet, the chest display keeps the state of the template until an
    // ItemsChanged notice arrives.
    if (HasProxy<Engine::Users::IPlayerProxy>())
        if (auto player = GetProxy<Engine::Users::IPlayerProxy>()) UpdateChestsAmount(player->GetItems());
    if (view) {
        view->ShowBingoChestAction = [this] { ShowBingoChest(); };
        view->ShowGiftsAction = [this] { ShowGifts(); };
        view->ShowDailyBonusAction = [this] { ShowDailyBonus(); };
        view->ShowQuestsAction = [this] { ShowQuests(); };
        // The quest animation starts off here and CheckQuestCounter below turns it on again when a
        // quest is allowed, so that call has to come after this one.
        view->SetQuestsAnimation(false);
        view->ShowWinsAction = [this] { ShowWins(); };
        view->SetWinsAnimation(false);
    }
    CheckQuestCounter();
    Show();
}

void LobbyButtonsPanelMediator::OnShown() {
    UIComponentMediator::OnShown();
    // The gift badge is not computed in OnRegister as the chest and quest displays are. This asks
    // for the messages once the panel is shown, and the badge is set when a message notice comes
    // in.
    SendNotice(LobbyButtonsPanelNoticeKey::GetPlayerMessages);
}

void LobbyButtonsPanelMediator::OnRemove() {
    // The callbacks capture this mediator, so they are cut before it goes away; a later press then
    // finds an empty slot. The view is still needed for this and for destroying the banner, which
    // is why the base removal runs last.
    if (auto* view = Behaviour()) {
        view->ShowBingoChestAction = nullptr;
        view->ShowEventAction = nullptr;
        view->ShowGiftsAction = nullptr;
        view->ShowDailyBonusAction = nullptr;
        view->ShowQuestsAction = nullptr;
        view->ShowWinsAction = nullptr;
    }
    _hintAreas.Reset();
    if (auto* view = Behaviour()) {
        view->DestroyBanner();
        view->DestroyBannerTimer();
    }
    // The base removal takes the nine handlers off with the table.
    UIComponentMediator::OnRemove();
}

// ---- notices ----

void LobbyButtonsPanelMediator::OnDailyBonusUpdated(const Platform::TimeSpan& duration) {
    // Without a view the method returns before it touches the flag. The flag therefore changes
    // together with the display, here and in OnDailyBonusReady, and ShowDailyBonus acts on what
    // the player sees.
    auto* view = Behaviour();
    if (!view) return;
    view->UpdateDailyBonusTimer(
        Utils::FormatShortDuration(duration));
    view->SetMiniGameAnimation(false);
    _dailyBonusAvailable = false;
}

void LobbyButtonsPanelMediator::OnDailyBonusReady() {
    auto* view = Behaviour();
    if (!view) return;
    view->HideDailyBonusTimer();
    view->SetMiniGameAnimation(true);
    _dailyBonusAvailable = true;
}

void LobbyButtonsPanelMediator::OnItemsChanged(const Engine::Users::PlayerNotice<ItemListPtr>& notice) {
    // The notice carries a list and not a difference, so the amount is worked out afresh instead
    // of being adjusted.
    UpdateChestsAmount(notice.Value);
}

void LobbyButtonsPanelMediator::OnMessagesChanged(const Engine::Users::PlayerNotice<MessageMapPtr>& notice) {
    UpdateMessagesCounter(notice.Value);
}

void LobbyButtonsPanelMediator::OnMessagesUpdated(const MessageMapPtr& messages) {
    UpdateMessagesCounter(messages);
}

void LobbyButtonsPanelMediator::OnQuestUpdated() {
    CheckQuestCounter();
}

void LobbyButtonsPanelMediator::OnBannerReady(const Engine::EventCenter::BannerNotice& notice) {
    auto* view = Behaviour();
    if (!view) return;
    // A repeated notice for the banner on display keeps it and its running countdown. If the
    // earlier attempt built no banner, EventBanner is null and the repeat tries again.
    if (view->EventBanner && view->EventBanner->PromoCode == notice.PromoCode) return;
    const auto* asset = notice.Config ? notice.Config->Asset() : nullptr;
    auto banner = TryGetTemplate(asset);
    // The old banner goes even when the new one cannot be built, since the button's action changes
    // to the new code either way. Its countdown goes too, because OnTimeLeftChanged would
    // otherwise reuse it for the new promotion.
    view->DestroyBanner();
    view->DestroyBannerTimer();
    auto container = view->EventBannerContainer();
    if (!banner || !container) {
        Engine::Utils::Log::Warn("The banner of {0} has no loaded template; none is shown", notice.PromoCode);
    } else if (auto object = Platform::UI::Instantiate(container->GetEngine(), banner, container.get())) {
        // The template may bring its own behaviour; if not, one is added. The promo code stored in
        // it is what later banner and time-left notices are compared with.
        auto behaviour = object->GetComponent<EventBannerBehaviour>();
        if (!behaviour) behaviour = object->AddComponent<EventBannerBehaviour>();
        behaviour->PromoCode = notice.PromoCode;
        view->EventBanner = std::move(behaviour);
    }
    // The code is copied into the callback because the notice is a reference and the press comes
    // after this handler has returned. The callback is set even if no banner could be shown.
    const std::string code = notice.PromoCode;
    view->ShowEventAction = [this, code] {
        PlayClick();
        SendNotice(Engine::EventCenter::EventCenterNoticeKey::InvokeBannerAction, code);
    };
}

void LobbyButtonsPanelMediator::OnHideAllBanners() {
    auto* view = Behaviour();
    if (!view) return;
    view->DestroyBanner();
    view->DestroyBannerTimer();
    // Here the action goes along with the banner, unlike at the end of a countdown, so a press on
    // the event button does nothing until the next BannerReady.
    view->ShowEventAction = nullptr;
}

void LobbyButtonsPanelMediator::OnTimeLeftChanged(const Engine::Promo::PromoTimeLeftNotice& notice) {
    auto* view = Behaviour();
    // Time-left notices also come for promotions that are not on display. Only the one whose code
    // matches the banner may move the countdown.
    if (!view || !view->EventBanner || view->EventBanner->PromoCode != notice.PromoCode) return;
    // Integer division drops the fraction: with 1.5 seconds left the result is 1 and the countdown
    // goes on, with 0.5 it is 0 and the banner is removed.
    const auto wholeSeconds = notice.TimeLeft.GetTicks() / Platform::TimeSpan::TicksPerSecond;
    if (wholeSeconds == 0) {
        // The promotion is over: the banner goes, its action stays until the next banner.
        view->DestroyBanner();
        view->DestroyBannerTimer();
        return;
    }
    // The countdown is built with the first matching notice and reused by the following ones until
    // the banner is replaced or removed.
    if (!view->EventBannerTimer) {
        auto container = view->EventBannerContainer();
        auto countdown = TryGetTemplate(&Assets::EventCenterComponentAssetConfig::EventBannerTimer());
        // When the asset configuration yields no template, the registry is searched by path as a
        // second source.
        if (!countdown)
            countdown =
                Platform::UI::TemplateRegistry::Shared().Find("Components/EventCenter/EventBannerTimer");
        if (countdown && container)
            if (auto object = Platform::UI::Instantiate(container->GetEngine(), countdown, container.get())) {
                auto timer = object->GetComponent<EventBannerTimerBehaviour>();
                if (!timer) timer = object->AddComponent<EventBannerTimerBehaviour>();
                view->EventBannerTimer = std::move(timer);
            }
        // Reached when the template or the container is missing, or when instantiation fails.
        // Nothing is remembered about the failure, so the next notice tries again.
        if (!view->EventBannerTimer) {
            Engine::Utils::Log::Warn(
                "The banner countdown has no template; the time left of {0} is not shown", notice.PromoCode);
            return;
        }
    }
    view->EventBannerTimer->SetTimerText(BannerCountdownText(notice.TimeLeft));
}

// ---- steps ----

void LobbyButtonsPanelMediator::UpdateChestsAmount(const ItemListPtr& items) {
    // Starting from zero makes a null list, or one without a chest entry, count as no chests. The
    // first entry with the subcode wins and later ones are not added. The subcode is optional and
    // is tested before it is read. The amount is stored even when there is no view.
    _chestsAmount = 0;
    if (items)
        for (const auto& item : *items)
            if (item.Subcode && *item.Subcode == "chest") {
                _chestsAmount = item.Amount;
                break;
            }
    if (auto* view = Behaviour()) view->SetChestProgress(_chestsAmount);
}

// The query is shared with whoever handles the notice, and the answer is read from it as soon as
// the send returns. This works only while the conditions are checked within the send; an answer
// that came later would be missed. If nobody answers, the list stays empty and the count is 0.
std::int32_t LobbyButtonsPanelMediator::AllowedQuestsCount() {
    auto query = std::make_shared<Quests::QuestConditionNotice>();
    SendNotice(Quests::QuestNoticeKey::CheckQuestConditions, query);
    return static_cast<std::int32_t>(query->AllowedList.size());
}

void LobbyButtonsPanelMediator::CheckQuestCounter() {
    const std::int32_t allowed = AllowedQuestsCount();
    auto* view = Behaviour();
    if (!view) return;
    // The badge stops at 3, so five allowed quests show as 3. The animation uses the uncapped
    // number, which makes no difference, as both are zero or positive together.
    view->UpdateQuestsCounter(std::min(allowed, 3));
    view->SetQuestsAnimation(allowed > 0);
}

void LobbyButtonsPanelMediator::UpdateMessagesCounter(const MessageMapPtr& messages) {
    // A null map gives 0, which hides the badge and stops the animation.
    const std::int32_t gifts = CountGifts(messages);
    auto* view = Behaviour();
    if (!view) return;
    view->UpdateGiftCounter(gifts);
    view->SetGiftsAnimation(gifts > 0);
}

void LobbyButtonsPanelMediator::PlayClick() {
    PlayClickSound(*this);
}

void LobbyButtonsPanelMediator::ShowBingoChest() {
    PlayClick();
    // The click sounds for any amount, but the request goes out only from 10 chests, the same
    // limit at which SetChestProgress shows the open text.
    if (_chestsAmount > 9) SendNotice(Bonus::BonusApiConfig::OpenChest().RequestNoticeKey());
}

void LobbyButtonsPanelMediator::ShowGifts() {
    PlayClick();
    auto player = HasProxy<Engine::Users::IPlayerProxy>() ? GetProxy<Engine::Users::IPlayerProxy>() : nullptr;
    // The missing player is tested first, which keeps the two later conditions from reading a null
    // pointer. The early return below also guarantees a player for the message count after it.
    const bool guest =
        !player || player->GetNetwork().value_or("") == "gst" || !player->GetSocialNetworkConnected();
    if (guest) {
        // The cast makes the notice carry a pointer to the base configuration type, the same body
        // type for the three popups this mediator opens this way.
        SendNotice(Engine::UI::UINoticeKey::ShowPopup,
                   static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::BeSocial()));
        return;
    }
    // The popup opens where there is something to do: on the tab for accepting when at least one
    // gift waits, otherwise on the one for sending.
    const bool waiting = CountGifts(player->GetMessages()) > 0;
    SendNotice(
        Engine::UI::UINoticeKey::ShowPopupAtTab,
        Engine::UI::UIComponentTabNotice{&TabbedPopupConfig::GiftCenter(), waiting ? "Accept" : "Send"});
}

void LobbyButtonsPanelMediator::ShowDailyBonus() {
    // The flag alone decides between the wheel and the waiting message. The time computed below is
    // only for display and does not open the wheel even when it comes out as zero.
    if (_dailyBonusAvailable) {
        PlayClick();
        SendNotice(Engine::UI::UINoticeKey::ShowPopup,
                   static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::DailyWheel()));
        return;
    }
    // Zero is what the message shows if the player or the server clock cannot be had.
    Platform::TimeSpan timeLeft{};
    if (HasProxy<Engine::Users::IPlayerProxy>() &&
        HasProxy<Engine::ServerTime::ISyncronizedServerTimeService>()) {
        auto player = GetProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
        auto clock = GetService<Engine::ServerTime::ISyncronizedServerTimeService>();
        // The interval is in hours, with 20 as the fallback when the settings are not registered.
        const std::int32_t interval = HasProxy<Settings::ProjectSettingsProxy>()
                                          ? GetProxy<Settings::ProjectSettingsProxy>()->DailyBonusInterval()
                                          : 20;
        // The remaining time is measured against the server's clock and not the device's. With a
        // last bonus at 08:00 and an interval of 20 hours the next is due at 04:00; at 01:30 that
        // leaves 2 hours 30 minutes.
        if (player && clock)
            timeLeft = player->GetLastDailyBonusTime().AddHours(interval) - clock->ServerDateTimeUTC();
    }
    // The server clock carries fractions of a second, which the constant form would print as
    // seven more digits: the player is told whole seconds.
    timeLeft =
        Platform::TimeSpan(timeLeft.GetTicks() - timeLeft.GetTicks() % Platform::TimeSpan::TicksPerSecond);
    // The due time can already have passed while the ready notice is still to come. The result
    // would then be negative, so it is held at zero.
    if (timeLeft <= Platform::TimeSpan::Zero()) timeLeft = Platform::TimeSpan::Zero();
    Engine::UI::SystemMessageData message;
    message.Type = Engine::UI::SystemMessageType::Message;
    message.CloseButtonVisible = true;
    message.MessageTerm = "COME_BACK_IN";
    // The constant format prints 2 hours 30 minutes as 02:30:00, and the text replaces the TIME
    // parameter of the message term.
    message.MessageParams = std::map<std::string, std::string>{{"TIME", timeLeft.ToString("c")}};
    SendNotice(Engine::UI::UINoticeKey::ShowSystemMessage, message);
}

void LobbyButtonsPanelMediator::ShowQuests() {
    // The count is queried again at the press instead of being taken from the badge, so a quest
    // that has become unavailable since is noticed. The return comes before the click sound,
    // leaving such a press silent.
    if (AllowedQuestsCount() == 0) return;
    PlayClick();
    SendNotice(Engine::UI::UINoticeKey::ShowPopup,
               static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::AvailableQuests()));
}

void LobbyButtonsPanelMediator::ShowWins() {
    PlayClick();
    SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab,
               Engine::UI::UIComponentTabNotice{&TabbedPopupConfig::Profile(), "Main"});
}

}  // namespace Project::UI
