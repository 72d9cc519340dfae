/*
 * Tests drive the promotion code through three inputs: records written into the list proxy, a
 * history stored on the player, and a condition query sent as a notice. The answer comes back in
 * the query object itself, so a test sends and then reads the same object. SetUp registers the
 * clock, installs the extension and then fetches the two proxies, so the helpers work once it has
 * run. The table of rows is static and outlives a fixture, which is why TearDown empties it.
 */
#pragma once
// The promotion engine installed over a small table of its own, with the player, a server clock
// that stays where the test puts it, and helpers that list promotions, ask the conditions and set
// the player's history.
#include "Engine/Promo/API/PromoListProxy.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/Promo/API/PromoProxy.h"
#include "Engine/Promo/PromoExtension.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/UsersStorage/CallTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PromoTesting {

using Engine::Promo::PromoCondition;
using Engine::Promo::PromoConditionNotice;
using Engine::Promo::PromoConfigBase;
using Engine::Promo::PromoData;
using Platform::DateTime;
using Platform::TimeSpan;

class FixedClock : public Quillon::Patterns::Service, public Engine::ServerTime::ISyncronizedServerTimeService {
public:
    // Tests move time by assigning this field. History counts back from its value at the moment of
    // the call, so set it first.
    DateTime now = DateTime(2026, 3, 7, 10, 0, 0, Platform::DateTimeKind::Utc);  // a Saturday
    // Whole seconds since the Unix epoch, with any fraction cut off: the starting value gives
    // 1772877600.
    std::int64_t ServerUnixTime() const override { return (now - DateTime::UnixEpoch()).TotalTicks() / TimeSpan::TicksPerSecond; }
    // Local and UTC readings are the same value here, so no zone offset enters the results.
    DateTime ServerDateTime() const override { return now; }
    DateTime ServerDateTimeUTC() const override { return now; }
    void StartTimer() override {}
    void StopTimer() override {}
    // A server time passed in is dropped, so code under test cannot move the clock away from
    // `now`.
    void SetDate(std::int64_t, std::int64_t) override {}
};

// Fixes the base's constructor arguments, so a test can make one without giving any.
class TestPopup : public Engine::UI::PopupConfigBase {
public:
    TestPopup() : PopupConfigBase(std::nullopt, false) {}
};
class TestComponent : public Engine::UI::UIComponentConfigBase {
public:
    TestComponent() : UIComponentConfigBase(std::nullopt) {}
};

// The table the tests install: rows added before SetUp's install, by code.
inline Engine::Promo::PromoConfigMap& TestRows() {
    // One object for the whole process, so rows left in it would reach the next test.
    static Engine::Promo::PromoConfigMap rows;
    return rows;
}

class TestPromoExtension final : public Engine::Promo::PromoExtension {
protected:
    // Returned by value: a row added after this call does not reach the map already handed out.
    Engine::Promo::PromoConfigMap GetConfigMap() override { return TestRows(); }
};

// An empty list still gives a non-null pointer, which differs from a field left null.
inline std::shared_ptr<std::vector<std::string>> Texts(std::vector<std::string> items) {
    return std::make_shared<std::vector<std::string>>(std::move(items));
}

class PromoFixture : public CallTesting::CallFixture {
public:
    using CallFixture::player;

    void SetUp() override {
        CallFixture::SetUp();
        facade->RegisterProxy<Engine::ServerTime::ISyncronizedServerTimeService>(clock);
        // The clock is registered by now, so whatever the extension brings up can already find a
        // server time.
        facade->InstallExtension(std::make_shared<TestPromoExtension>());
        // Asked for by interface but held as the concrete type, through which Listed writes its
        // records.
        list = TestSupport::Retrieve<Engine::Promo::PromoListProxy, Engine::Promo::IPromoListProxy>(*facade);
        model = TestSupport::Retrieve<Engine::Promo::PromoProxy, Engine::Promo::IPromoProxy>(*facade);
    }
    void TearDown() override {
        TestRows().clear();
        CallFixture::TearDown();
    }

    // A listed promotion that passes every condition for a level 5 player without history, with
    // `change` applied.
    void Listed(const std::string& code, const std::function<void(PromoData&)>& change = {}) {
        PromoData promo;
        promo.Code = code;
        promo.PlaceToShow = Texts({"lobby"});
        promo.Incompatibility = Texts({});
        promo.Audience = Texts({"all"});
        promo.Weekdays = Texts({});
        promo.LevelLeftBracket = u'[';
        promo.LevelRightBracket = u']';
        promo.LevelTo = 32767;
        promo.DaysAfterInstallLeftBracket = u'[';
        promo.DaysAfterInstallRightBracket = u']';
        promo.DaysAfterInstallTo = 32767;
        // Runs last, so it can override every default above. The record is still stored under the
        // `code` argument, even if the change gives promo.Code another value. An empty function
        // must be skipped, as calling it would throw.
        if (change) change(promo);
        list->SetData(code, std::move(promo));
    }

    // The player's history element of the code: shown and completed that long ago (a negative
    // span leaves the date at the epoch).
    void History(const std::string& code, TimeSpan shownAgo, TimeSpan completedAgo = TimeSpan::FromTicks(-1),
                 std::int32_t completeCount = 0, bool dontShowAgain = false) {
        // Starting from the present map lets several calls build up a history; a second call for
        // the same code replaces its whole element.
        auto history = player->GetPromosHistory();
        if (!history) history = std::make_shared<Engine::Users::PromosHistoryMap>();
        Engine::Users::PlayerPromoHistoryElement element;
        element.PromoCode = code;
        element.ShowCount = 1;
        element.CompleteCount = completeCount;
        element.DontShowAgain = dontShowAgain;
        // Zero means shown right now, and any negative span means the epoch. With the clock at
        // 10:00, a span of two hours gives 08:00.
        element.LastShownDate = shownAgo.TotalTicks() < 0 ? DateTime::UnixEpoch() : clock->now - shownAgo;
        element.LastCompletedDate = completedAgo.TotalTicks() < 0 ? DateTime::UnixEpoch() : clock->now - completedAgo;
        (*history)[code] = element;
        player->SetPromosHistory(history);
    }

    // The result is read as soon as SendNotice returns, so this relies on the handler filling in
    // the query during the call.
    std::shared_ptr<PromoConditionNotice> Ask(const std::string& code, std::int32_t mask = PromoCondition::All,
                                              std::optional<std::string> place = std::string("lobby")) {
        auto query = std::make_shared<PromoConditionNotice>();
        query->PromoCode = code;
        query->CheckConditionsMask = mask;
        query->PlaceToShow = std::move(place);
        facade->SendNotice(Engine::Promo::PromoNoticeKey::CheckPromoConditions, query);
        return query;
    }
    // Whether the one condition passes.
    bool Passes(const std::string& code, std::int32_t bit, std::optional<std::string> place = std::string("lobby")) {
        // The mask asks for this bit alone and must come back equal to it. For bit 4, an answer of
        // 4 passes and 0 fails.
        return Ask(code, bit, std::move(place))->ConditionsMask == bit;
    }

    // The fraction of a tick is cut off. A negative argument gives a negative span, which History
    // reads as the epoch.
    static TimeSpan Seconds(double seconds) {
        return TimeSpan::FromTicks(static_cast<std::int64_t>(seconds * TimeSpan::TicksPerSecond));
    }

    // Made with the fixture rather than in SetUp, so a derived fixture can set the time before the
    // extension is installed.
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    std::shared_ptr<Engine::Promo::PromoListProxy> list;
    std::shared_ptr<Engine::Promo::PromoProxy> model;
};

}  // namespace PromoTesting
