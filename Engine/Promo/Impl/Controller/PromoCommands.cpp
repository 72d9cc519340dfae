/*
 * Reads promotions from the game data into the list, tests their conditions, chooses one to show
 * and exchanges displays, completions and history with the server. UpdatePromosCommand sends one
 * query for each listed code that has a row in the game's table; the condition commands add their
 * bits to that shared object, and the mask is read as soon as the send returns, so they must
 * answer within it. The winning row goes out under its own show key, and ShowPromoCommand turns
 * such a row into a UI notice and a server report. The list proxy and the player's promotion
 * history are the state these steps share.
 */
#include "Engine/Promo/Impl/Controller/PromoCommands.h"

#include "Engine/DataLists/API/GameDataSection.h"
#include "Engine/EventCenter/API/EventCenterConfigs.h"
#include "Engine/Promo/API/PromoApiConfig.h"
#include "Engine/Promo/API/PromoProxy.h"
#include "Engine/Promo/API/PromoTimeLeftNotice.h"
#include "Engine/Promo/Impl/Model/PromoApiService.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RawRead.h"

#include <boost/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Engine::Promo {

namespace {

namespace json = boost::json;
using DataLists::GameDataSection;
using Platform::DateTime;
using Platform::TimeSpan;
using Users::PlayerPromoHistoryElement;
using Utils::Log;

const GameDataSection::Names kNames{"ParsePromosCommand", "promos", "code"};
// The number an open bound "~" becomes, so the interval test needs no special case for it.
constexpr std::int32_t kOpenBound = 32767;
// Fifteen minutes, the pause that both frequency conditions ask for, one after a choice for
// display and the other after a completion.
const TimeSpan kFrequency = TimeSpan::FromTicks(15 * TimeSpan::TicksPerMinute);

// An entry that cannot be read whole; the walk logs it and goes on with the next one.
class MalformedPromo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The result has one item more than the text has commas: an empty text gives one empty item and
// "a,,b" gives three. Blanks are kept, so "a, b" yields "a" and " b".
PromoTextList Split(const std::string& text) {
    auto items = std::make_shared<std::vector<std::string>>();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        items->push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return items;
}

// A JSON object embedded as a text; anything else leaves the field null.
PromoSettings EmbeddedObject(const json::value& value) {
    if (!value.is_string() || value.get_string().empty()) return nullptr;
    auto decoded = DataLists::CatalogueConvert::DecodeJson(std::string_view(value.get_string()));
    if (!decoded || !decoded->is_object()) return nullptr;
    // The decoded object is moved into a shared constant one, which copies of the record then
    // refer to together.
    return std::make_shared<const json::object>(std::move(decoded->get_object()));
}

// Goes through a JSON string so that a bound follows the same number rules as the other integer
// fields. A failed conversion becomes a MalformedPromo naming the key, which drops this entry and
// not the whole list.
std::int32_t Bound(const std::string& text, std::string_view key) {
    if (text == "~") return kOpenBound;
    try {
        return Utils::RawConvert::Int(json::value(json::string(text)));
    } catch (const std::exception&) {
        throw MalformedPromo(std::string(key) + ": the bound \"" + text + "\" is not a number");
    }
}

struct Interval {
    char16_t left = 0, right = 0;
    std::int32_t from = 0, to = 0;
};

// "[1,50]", "(0,~)": the left bracket and lower bound before the comma, the upper bound and the
// right bracket after it.
std::optional<Interval> ReadInterval(const json::value& value, std::string_view key) {
    const std::string text = Utils::RawConvert::Text(value);
    // An empty text is no error: the caller then leaves the record's interval fields at their
    // defaults.
    if (text.empty()) return std::nullopt;
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) throw MalformedPromo(std::string(key) + ": \"" + text + "\" has no \",\"");
    // For "[1,50]" lower is "[1" and upper is "50]", which gives the brackets "[" and "]" with the
    // bounds 1 and 50. For "(0,~)" the upper bound becomes 32767.
    const std::string lower = text.substr(0, comma);
    std::string upper = text.substr(comma + 1);
    // Anything from a second comma on is dropped, so "[1,50],x" still ends with "50]".
    if (const std::size_t next = upper.find(','); next != std::string::npos) upper.resize(next);
    // The calls of front and back below need at least one character on each side.
    if (lower.empty() || upper.empty()) throw MalformedPromo(std::string(key) + ": \"" + text + "\" lacks a bracket");
    Interval interval;
    // The cast through unsigned char keeps a byte above 127 from being sign-extended where char is
    // signed.
    interval.left = static_cast<unsigned char>(lower.front());
    interval.right = static_cast<unsigned char>(upper.back());
    interval.from = Bound(lower.substr(1), key);
    interval.to = Bound(upper.substr(0, upper.size() - 1), key);
    return interval;
}

// An absent key keeps the field's default. A value that does not convert throws MalformedPromo,
// which ends the reading of the whole entry, so a record is never stored with half of its numbers.
template <class T, class Convert>
void Number(const json::object& raw, std::string_view key, T& field, Convert convert) {
    const auto* value = raw.if_contains(key);
    if (!value) return;
    try {
        field = convert(*value);
    } catch (const std::exception&) {
        throw MalformedPromo(std::string(key) + " is not a number");
    }
}

void List(const json::object& raw, std::string_view key, PromoTextList& field) {
    if (const auto* value = raw.if_contains(key)) field = Split(Utils::RawConvert::Text(*value));
}

// Needs "code" to be present, since at throws on a missing key; the other keys are optional.
PromoData ReadPromo(const json::object& raw) {
    PromoData promo;
    // The lists start empty, not null, so an absent key still leaves an array behind.
    promo.PlaceToShow = std::make_shared<std::vector<std::string>>();
    promo.Incompatibility = std::make_shared<std::vector<std::string>>();
    promo.Audience = std::make_shared<std::vector<std::string>>();
    promo.Weekdays = std::make_shared<std::vector<std::string>>();
    promo.Code = Utils::RawConvert::Text(raw.at("code"));
    Number(raw, "id", promo.Id, Utils::RawConvert::Int);
    if (const auto* type = raw.if_contains("type")) promo.Type = Utils::RawConvert::Text(*type);
    List(raw, "place_to_show", promo.PlaceToShow);
    Number(raw, "priority", promo.Priority, Utils::RawConvert::Int);
    List(raw, "incompatibility", promo.Incompatibility);
    List(raw, "audienceExpression", promo.Audience);
    List(raw, "weekdays", promo.Weekdays);
    Number(raw, "show_period", promo.ShowPeriod, DataLists::CatalogueConvert::Double);
    if (const auto* settings = raw.if_contains("custom_settings")) promo.CustomSettings = EmbeddedObject(*settings);
    if (const auto* skins = raw.if_contains("skins")) promo.Skins = EmbeddedObject(*skins);
    Number(raw, "max_complete_count", promo.MaxCompleteCount, Utils::RawConvert::Int);
    Number(raw, "active_interval", promo.ActiveInterval, Utils::RawConvert::Int);
    if (const auto* banner = raw.if_contains("event_banner")) promo.EventBanner = Utils::RawConvert::Text(*banner);
    if (const auto* levels = raw.if_contains("levels_interval"))
        if (auto interval = ReadInterval(*levels, "levels_interval")) {
            promo.LevelLeftBracket = interval->left;
            promo.LevelFrom = interval->from;
            promo.LevelTo = interval->to;
            promo.LevelRightBracket = interval->right;
        }
    if (const auto* days = raw.if_contains("days_after_install"))
        if (auto interval = ReadInterval(*days, "days_after_install")) {
            promo.DaysAfterInstallLeftBracket = interval->left;
            promo.DaysAfterInstallFrom = interval->from;
            promo.DaysAfterInstallTo = interval->to;
            promo.DaysAfterInstallRightBracket = interval->right;
        }
    return promo;
}

// ---- what the conditions read ----

DateTime Now(const Quillon::Patterns::Communicator& command) {
    using Clock = ServerTime::ISyncronizedServerTimeService;
    // The device clock steps in when no server clock is registered. Both sources give UTC, so the
    // spans and the weekday are worked out in UTC either way.
    const auto clock = Quillon::Patterns::Communicator::FindProxy<Clock>(command);
    return clock ? clock->ServerDateTimeUTC() : DateTime::UtcNow();
}

std::shared_ptr<Users::IPlayerProxy> Player(const Quillon::Patterns::Communicator& command) {
    return Quillon::Patterns::Communicator::FindProxy<Users::IPlayerProxy>(command);
}

// The player's element for the code, or none.
std::optional<PlayerPromoHistoryElement> HistoryOf(const Quillon::Patterns::Communicator& command,
                                                   const std::optional<std::string>& code) {
    // No player, no code, no history and a code the history lacks all end as no element. A found
    // element is copied out, so the result does not depend on the history object.
    const auto player = Player(command);
    if (!player || !code) return std::nullopt;
    const auto history = player->GetPromosHistory();
    if (!history) return std::nullopt;
    const auto* element = history->Find(*code);
    return element ? std::optional(*element) : std::nullopt;
}

// Compares against a default-constructed element, so the code and the dates count as blank at
// whatever defaults their type gives them. A field added to the element must be added here too, or
// an element that holds nothing else would be taken for no history.
bool IsBlank(const PlayerPromoHistoryElement& element) {
    const PlayerPromoHistoryElement blank;
    return element.PromoCode == blank.PromoCode && element.CompleteCount == 0 && element.ShowCount == 0 &&
           !element.DontShowAgain && element.SkinsRotation == 0 && element.LastShownDate == blank.LastShownDate &&
           element.LastCompletedDate == blank.LastCompletedDate &&
           element.LastSkinChangedDate == blank.LastSkinChangedDate;
}

// An element that holds something: a missing or all-default one is no history.
std::optional<PlayerPromoHistoryElement> RealHistory(const Quillon::Patterns::Communicator& command,
                                                     const std::optional<std::string>& code) {
    auto element = HistoryOf(command, code);
    if (element && IsBlank(*element)) element.reset();
    return element;
}

struct Spans {
    TimeSpan sinceShown, sinceCompleted;
};
Spans SpansOf(const std::optional<PlayerPromoHistoryElement>& history, const DateTime& now) {
    // Without history both spans are counted from 1970, so they are decades long and pass for "not
    // shown and not completed lately".
    if (!history) {
        const TimeSpan sinceEpoch = now - DateTime::UnixEpoch();
        return {sinceEpoch, sinceEpoch};
    }
    return {now - history->LastShownDate, now - history->LastCompletedDate};
}

// Widened to 64 bits before the multiplication, so that a large number of seconds is not
// multiplied in 32 bits. A negative count gives a negative span.
TimeSpan Seconds(std::int32_t seconds) {
    return TimeSpan::FromTicks(static_cast<std::int64_t>(seconds) * TimeSpan::TicksPerSecond);
}

// The window the last showing opened runs, and nothing completed the promotion inside it.
bool WindowRuns(std::int32_t activeInterval, const Spans& spans) {
    // Both spans are measured back from now. With an interval of 3600, a showing 600 seconds ago
    // and a completion 7200 seconds ago, the window runs (600 <= 3600 < 7200); a completion 300
    // seconds ago ends it, because 3600 < 300 is false.
    return spans.sinceShown <= Seconds(activeInterval) && Seconds(activeInterval) < spans.sinceCompleted;
}

bool Contains(const PromoTextList& list, std::string_view item) {
    // A null list contains nothing.
    return list && std::find(list->begin(), list->end(), item) != list->end();
}

bool InInterval(std::int32_t value, char16_t left, std::int32_t from, std::int32_t to, char16_t right) {
    // Just the square brackets include their bound; another character excludes it. So "[1,50)"
    // takes 1 to 49, and "(0,~)" takes 1 to 32766.
    const bool above = left == u'[' ? value >= from : value > from;
    const bool below = right == u']' ? value <= to : value < to;
    return above && below;
}

// Codes are compared exactly, including case and blanks. An unknown code gives false, so within an
// audience list it neither passes the promotion nor spoils the other codes.
bool Matches(std::string_view code, const Users::PayerInfoData& payer) {
    using Users::PayerStatus;
    if (code == "all") return true;
    if (code == "not_payer") return payer.Status == PayerStatus::NotPayer;
    if (code == "not_active_payer") return payer.Status == PayerStatus::NotActivePayer;
    if (code == "active_payer") return payer.Status == PayerStatus::ActivePayer;
    if (code == "spend_low") return payer.SpendLow;
    if (code == "spend_mid") return payer.SpendMid;
    if (code == "spend_high") return payer.SpendHigh;
    if (code == "spend_any") return payer.SpendAny;
    if (code == "pur_cnt_1") return payer.PurCnt1;
    if (code == "pur_cnt_2_3") return payer.PurCnt23;
    if (code == "pur_cnt_3plus") return payer.PurCnt3Plus;
    if (code == "pur_tr_low") return payer.PurTrLow;
    if (code == "pur_tr_mid") return payer.PurTrMid;
    if (code == "pur_tr_high") return payer.PurTrHigh;
    if (code == "predict_spend") return payer.PredictSpend;
    if (code == "predict_not_spend") return payer.PredictNotSpend;
    return false;
}

std::shared_ptr<PromoListProxy> ListOf(const Quillon::Patterns::Communicator& command) {
    // Asks for the concrete class because the interface offers just the list copy, while the
    // commands also need HasData, GetData, SetData and the times of choice.
    return Quillon::Patterns::Communicator::FindProxy<IPromoListProxy, PromoListProxy>(command);
}

}  // namespace

// ---- the list ----

void ParsePromosCommand::Execute(const App::GameData& gameData) {
    if (auto list = ListOf(*this)) Parse(&gameData, *list);
}

void ParsePromosCommand::Parse(const App::GameData* gameData, PromoListProxy& list) {
    GameDataSection::Parse(gameData, kNames, GameDataSection::OnMissingKey::Skip, [&](const json::object& raw) {
        try {
            // The entry is read whole before anything is stored, so a malformed one leaves an
            // earlier record of the same code as it was.
            PromoData promo = ReadPromo(raw);
            // Copied first, because the move on the next line takes the record's Code with it.
            const std::string code = *promo.Code;
            list.SetData(code, std::move(promo));
        } catch (const MalformedPromo& error) {
            GameDataSection::Error(kNames, "The promotion \"" + Utils::RawConvert::Text(raw.at("code")) +
                                               "\" is skipped: " + error.what());
        }
    });
}

// ---- conditions ----

void CheckActiveIntervalCommand::Execute(const PromoQuery& query) {
    if (!query) return;
    const auto list = ListOf(*this);
    if (!list || !list->HasData(query->PromoCode)) return;
    const PromoData promo = list->GetData(query->PromoCode);
    // Cleared before the remaining tests, so each return below this line reports no running
    // window, even on a query that is used again.
    query->ActiveTimeLeft = TimeSpan::Zero();
    if (promo.ActiveInterval <= 0) return;
    const auto history = RealHistory(*this, query->PromoCode);
    if (!history) return;
    const Spans spans = SpansOf(history, Now(*this));
    // With an interval of 3600 seconds and a showing 600 seconds ago, 3000 seconds are left. The
    // result cannot go below zero, since a running window has sinceShown at or under the interval.
    if (WindowRuns(promo.ActiveInterval, spans)) query->ActiveTimeLeft = Seconds(promo.ActiveInterval) - spans.sinceShown;
}

void PromoConditionCommand::Execute(const PromoQuery& query) {
    // A condition that is not asked for leaves its bit clear in the result too, so a sender that
    // narrows CheckConditionsMask has to compare the result with that mask and not with All.
    if (!query || (query->CheckConditionsMask & _bit) == 0) return;
    const auto list = ListOf(*this);
    if (!list || !list->HasData(query->PromoCode)) return;
    PromoData promo = list->GetData(query->PromoCode);
    if (!promo.Code) promo.Code = query->PromoCode;  // a data file record may lack it; the key names it
    // Bits are added and never cleared here, so the order of the condition commands does not
    // matter, but a query must start with an empty ConditionsMask.
    if (Passes(promo, *query)) query->ConditionsMask |= _bit;
}

bool CheckAudienceConditionCommand::Passes(const PromoData& promo, const PromoConditionNotice&) {
    const auto player = Player(*this);
    if (!promo.Audience || !player) return false;
    const Users::PayerInfoData payer = player->GetPayerInfo();
    // One matching code is enough. An empty audience therefore fails, whereas an empty
    // incompatibility list passes.
    return std::any_of(promo.Audience->begin(), promo.Audience->end(),
                       [&](const std::string& code) { return Matches(code, payer); });
}

bool CheckCompatibilityConditionCommand::Passes(const PromoData& promo, const PromoConditionNotice&) {
    const auto list = ListOf(*this);
    if (!promo.Incompatibility) return true;
    // Being in the list is enough to block: a named code counts whether or not that promotion is
    // on display. The list pointer is used untested because the base command has already found the
    // list before it calls Passes.
    return std::none_of(promo.Incompatibility->begin(), promo.Incompatibility->end(),
                        [&](const std::string& code) { return list->HasData(code); });
}

bool CheckCompleteCountConditionCommand::Passes(const PromoData& promo, const PromoConditionNotice&) {
    const auto history = RealHistory(*this, promo.Code);
    // A maximum of -1 means no limit. With a maximum of 3, the counts 0 to 2 pass and 3 fails; a
    // player without history passes whatever the maximum is.
    return !history || promo.MaxCompleteCount == -1 || history->CompleteCount < promo.MaxCompleteCount;
}

bool CheckCompleteFrequencyConditionCommand::Passes(const PromoData& promo, const PromoConditionNotice&) {
    const auto history = RealHistory(*this, promo.Code);
    // The comparison is strict, so exactly fifteen minutes after a completion still fails.
    return !history || Now(*this) - history->LastCompletedDate > kFrequency;
}

bool CheckCustomConditionCommand::Passes(const PromoData& promo, const PromoConditionNotice&) {
    auto question = std::make_shared<PromoCustomConditionNotice>();
    question->Data = promo;
    // The send needs no receiver: if no rule answers, the default true stands and the bit is
    // granted. The rule gets a copy of the record, so assigning to its fields does not alter the
    // one under test.
    SendNotice(PromoNoticeKey::CheckCustomConditionPromo, question);
    return question->CustomCondition;
}

bool CheckDaysAfterInstallConditionCommand::Passes(const PromoData& promo, const PromoConditionNotice&) {
    const auto player = Player(*this);
    // Without a player there is no install age to compare, and the condition fails.
    return player && InInterval(player->GetDaysAfterInstall(), promo.DaysAfterInstallLeftBracket,
                                promo.DaysAfterInstallFrom, promo.DaysAfterInstallTo,
                                promo.DaysAfterInstallRightBracket);
}

bool CheckDontShowAgainConditionCommand::Passes(const PromoData& promo, const PromoConditionNotice&) {
    const auto history = RealHistory(*this, promo.Code);
    // The choice lives in the player's history, so a player without one has not refused the
    // promotion.
    return !history || !history->DontShowAgain;
}

bool CheckShowFrequencyConditionCommand::Passes(const PromoData& promo, const PromoConditionNotice&) {
    // Relies on the base command, which has found the list and filled in a missing Code before
    // this call. A code not chosen since start-up has the smallest date-time as its time, so the
    // difference is huge and the condition passes.
    return Now(*this) - ListOf(*this)->GetPromoShownTime(*promo.Code) > kFrequency;
}

bool CheckLevelConditionCommand::Passes(const PromoData& promo, const PromoConditionNotice&) {
    const auto player = Player(*this);
    return player && InInterval(player->GetLevel(), promo.LevelLeftBracket, promo.LevelFrom, promo.LevelTo,
                                promo.LevelRightBracket);
}

bool CheckPeriodConditionCommand::Passes(const PromoData& promo, const PromoConditionNotice&) {
    const auto history = RealHistory(*this, promo.Code);
    const Spans spans = SpansOf(history, Now(*this));
    // Without a period the promotion may return at once, whatever its history or window.
    if (promo.ShowPeriod <= 0) return true;
    // The period is given in hours: 24 becomes 86400 seconds.
    const double period = promo.ShowPeriod * 3600.0;
    const double sinceShown = spans.sinceShown.TotalSeconds();
    // An active interval of -1 leaves the window out, and just the time since the last showing
    // decides.
    if (promo.ActiveInterval == -1) return period <= sinceShown;
    if (!history) return true;
    // A running window lets the promotion come back before its period is over. With a period of 24
    // hours and an interval of 3600 seconds, it passes 600 seconds after an uncompleted showing,
    // fails after 7200 seconds, and passes again from 86400 seconds on.
    if (WindowRuns(promo.ActiveInterval, spans)) return true;
    return period <= sinceShown;
}

bool CheckPlaceToShowConditionCommand::Passes(const PromoData& promo, const PromoConditionNotice& query) {
    // Without a place in the query, as before the first update that names one, the condition
    // fails.
    return query.PlaceToShow && Contains(promo.PlaceToShow, *query.PlaceToShow);
}

bool CheckWeekdaysConditionCommand::Passes(const PromoData& promo, const PromoConditionNotice&) {
    // An absent key leaves the list empty, which allows every day just as "all" does.
    if (!promo.Weekdays || promo.Weekdays->empty() || Contains(promo.Weekdays, "all")) return true;
    // The list holds day numbers as texts, so the day is compared as a text; it changes at
    // midnight UTC, not at the player's midnight.
    const int day = static_cast<int>(Now(*this).DayOfWeek());
    return Contains(promo.Weekdays, std::to_string(day));
}

// ---- choice, display, timers ----

void UpdatePromosCommand::Execute(const std::string& place) {
    const auto model = FindProxy<IPromoProxy, PromoProxy>();
    const auto list = ListOf(*this);
    if (!model || !list) return;
    // An empty place means "where the player already is": the promotions are tested again for the
    // place of an earlier update.
    if (!place.empty()) model->SetCurrentPlace(place);
    const std::optional<std::string> current = model->Place();

    const PromoConfigBase* chosen = nullptr;
    std::int32_t best = 0;
    for (const auto& [code, promo] : list->GetList()) {
        const PromoConfigBase* row = model->GetPromoConfig(code);
        if (!row) continue;
        // A new query for each code, because the bits of an earlier one would stay set and let the
        // next promotion pass.
        auto query = std::make_shared<PromoConditionNotice>();
        query->PromoCode = code;
        query->PlaceToShow = current;
        SendNotice(PromoNoticeKey::CheckPromoConditions, query);
        // All twelve bits must be set (1 + 2 + ... + 2048 = 4095), so one condition that fails, or
        // that no command answers, rules the promotion out.
        if (query->ConditionsMask != PromoCondition::All || !row->Component()) continue;
        // The first candidate is taken even with a priority of zero or below. After that only a
        // higher priority wins, so of the priorities 5, 8 and 8 the first 8 in list order is
        // chosen.
        if (!chosen || promo.Priority > best) {
            chosen = row;
            best = promo.Priority;
        }
    }
    if (!chosen) return;
    // Saved before the show notice goes out, so an update set off by the showing already finds
    // this code inside its fifteen-minute pause.
    list->SavePromoShownTime(chosen->Code());
    SendNotice(chosen->ShowNoticeKey(), chosen);
}

void ShowPromoCommand::Execute(const PromoConfigBase* const& config) {
    if (!config) {
        Log::Warn("The PromoConfig is null");
        return;
    }
    if (const auto* component = config->Component()) {
        // The configuration's real type picks the route: a popup is pushed with its own pointer
        // type as payload, and another component is wrapped in a notice.
        if (const auto* popup = dynamic_cast<const UI::PopupConfigBase*>(component)) {
            SendNotice(UI::UINoticeKey::PushPopup, popup);
        } else {
            UI::UIComponentNotice notice;
            notice.Config = component;
            SendNotice(UI::UINoticeKey::ShowUIComponent, notice);
        }
    }
    // The report is sent for a row without a component too, where nothing is put on screen here.
    SendNotice(PromoApiConfig::PromoShown().RequestNoticeKey(), config->Code());
}

void UpdateActivePromoCommand::Execute(const DateTime& now) {
    const auto list = ListOf(*this);
    if (!list) return;
    // The walk runs over a copy of the list, so a receiver of the notices below may change the
    // list without disturbing it.
    for (const auto& [code, promo] : list->GetList()) {
        // Zero and -1 both mean that there is no timed window to count down.
        if (promo.ActiveInterval < 1) continue;
        const auto history = HistoryOf(*this, code);
        if (!history) continue;
        const Spans spans = SpansOf(history, now);
        if (WindowRuns(promo.ActiveInterval, spans)) {
            SendNotice(PromoNoticeKey::TimeLeftChanged,
                       PromoTimeLeftNotice{Seconds(promo.ActiveInterval) - spans.sinceShown, code});
        } else if (promo.EventBanner && !promo.EventBanner->empty()) {
            // Reached when the window has run out or a completion has ended it. The notice is
            // repeated on each run while that holds, so its receiver has to accept a banner that
            // is already gone.
            SendNotice(EventCenter::EventCenterNoticeKey::RemoveBanner, promo);
        }
    }
}

// ---- server calls ----

void PromoShownRequestCommand::Execute(const std::string& code) {
    // Without a registered service the request is dropped silently, here and in the two commands
    // below.
    if (auto service = FindProxy<PromoApiService>()) service->PromoShown(code);
}

void PromoCompletedRequestCommand::Execute(const std::string& code) {
    if (auto service = FindProxy<PromoApiService>()) service->PromoCompleted(code);
}

void PromoDontShowAgainRequestCommand::Execute(const std::string& code) {
    if (auto service = FindProxy<PromoApiService>()) service->PromoDontShowAgain(code);
}

void PromoHistoryResponseCommand::Execute(const Http::HttpResponsePtr& response) {
    // Tested before the body, so a failed call is logged as a warning with its own text and not as
    // a null response.
    if (response && response->Error.HasError()) {
        Log::Warn(response->Error.ToString());
        return;
    }
    if (!response || !response->Body) {
        Log::Error("Response is null");
        return;
    }
    // The body is wrapped under "promosHistory", giving the player's parse a dictionary that holds
    // this one part, so the history is updated there and not here.
    SendNotice(Users::PlayerNoticeKey::PrepareToParsePlayer,
               Users::RawDictionary(std::make_shared<const json::object>(json::object{{"promosHistory", *response->Body}})));
}

}  // namespace Engine::Promo
