// The framework notifications: the message texts by type, and the flow through the modal popup
// queue, with a stand-in of the system message popup that keeps its one record slot and sends a
// button's notice while the popup still heads the queue, before the popup hides.
#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UsersStorage/CallTestSupport.h"
#include "Platform/Localization/Localization.h"
#include "Project/FwNotification/API/NotificationNotice.h"
#include "Project/FwNotification/FwNotificationExtension.h"
#include "Project/FwNotification/Impl/Controller/FwNotificationCommands.h"
#include "Project/FwNotification/Impl/Model/FwNotificationProxy.h"
#include "Project/GameApi/ProjectGameApiBindings.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Support/LogLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace FwNotificationTest {

using namespace CallTesting;
using Engine::UI::SystemMessageData;
using Engine::UI::UINoticeKey;
using Engine::Users::NotificationData;
using Engine::Users::NotificationMap;
using Project::FwNotification::NotificationNotice;
using Project::UI::PopupConfig;

class Terms : public Quillon::Patterns::Service, public Engine::Localization::ILocalizationService {
public:
    using ILocalizationService::Get;
    // The text of "credits" is deliberately a different word, so a message with "tickets" proves
    // that the currency parameter was translated. std::less<> lets find and count take a
    // string_view without building a string.
    std::map<std::string, std::string, std::less<>> texts{
        {"gratz_wp_coupon_win", "Won coupon {0}"},
        {"notifications_linkBonus_success", "Collected {0}"},
        {"notifications_linkBonus_visited", "Visited on {0}: {1}"},
        {"notifications_friendsInviteBonus", "{0} friends gave {1}"},
        {"credits", "tickets"}};
    std::string CurrentLanguageCode() const override { return "en"; }
    void SetCurrentLanguageCode(const std::string&) override {}
    std::optional<std::string> InitialLanguageCode() const override { return "en"; }
    void SetInitialLanguageCode(const std::string&) override {}
    bool IsLanguageRegistered(const std::optional<std::string>&) const override { return true; }
    // The parameters are ignored and the placeholders stay in the text: "Won coupon {0}" is
    // returned as it stands, and NotificationMessage has to fill in the 200.
    std::string Get(std::string_view term,
                    const std::optional<Engine::Localization::LocalizationParameters>&) const override {
        auto found = texts.find(term);
        // An unknown term comes back as itself, which is why many expected messages in these tests
        // are plain term names.
        return found == texts.end() ? std::string(term) : found->second;
    }
    bool Has(std::string_view term) const override { return texts.count(term) > 0; }
};

NotificationData Notification(std::int32_t id, std::int32_t type,
                              std::vector<std::optional<std::string>> parameters) {
    // The array exists even when `parameters` is empty. The case of a null array is therefore
    // built by hand in the table below.
    return {id, type, std::make_shared<Engine::Users::TextArray>(std::move(parameters))};
}

TEST(NotificationMessageTest, TextsByType) {
    constexpr std::int32_t Post = 55, Link = 50, Invite = 21;
    struct Case {
        NotificationData notification;
        std::optional<std::string> message;
    };
    // For type 55, -1 is the player's own coupon, 0 or another negative a loss, a positive number
    // the coupon won. For type 50, a first parameter other than 0 means outdated and needs nothing
    // after it; with 0, all four are needed, and the second is 0 or a Unix time in seconds, shown
    // in UTC (1700000000 gives 2023-11-14 22:13). Type 21 shows its parameters in reverse: {"5",
    // "3"} is 3 friends and 5 tickets. No message results from an unknown type, a missing or null
    // parameter, or a number beyond 32 bits such as 99999999999.
    const Case cases[] = {
        {Notification(1, Post, {"-1"}), "gratz_wp_coupon_own"},
        {Notification(1, Post, {"0"}), "gratz_wp_coupon_loose"},
        {Notification(1, Post, {"-5"}), "gratz_wp_coupon_loose"},
        {Notification(1, Post, {"200"}), "Won coupon 200"},
        {Notification(1, Link, {"3", "x", "", "credits"}), "notifications_linkBonus_outdated"},
        {Notification(1, Link, {"3"}), "notifications_linkBonus_outdated"},
        {Notification(1, Link, {"0", "0", "50", "credits"}), "Collected 50 tickets"},
        {Notification(1, Link, {"0", "1700000000", "100", "credits"}),
         "Visited on 2023-11-14 22:13: 100 tickets"},
        {Notification(1, Invite, {"5", "3"}), "3 friends gave 5 tickets"},
        // Invariant decimal integers: blanks around and a sign are fine, nothing else is.
        {Notification(1, Post, {" +7 "}), "Won coupon 7"},
        {Notification(1, Post, {"7.0"}), std::nullopt},
        {Notification(1, Post, {"seven"}), std::nullopt},
        {Notification(1, Post, {"99999999999"}), std::nullopt},
        {Notification(1, Post, {std::nullopt}), std::nullopt},
        {Notification(1, Post, {}), std::nullopt},
        {Notification(1, Link, {"0", "0", "50"}), std::nullopt},
        {Notification(1, Invite, {"5"}), std::nullopt},
        {Notification(1, 77, {"1"}), std::nullopt},
        {NotificationData{1, Post, nullptr}, std::nullopt},
    };
    Terms terms;
    for (const auto& c : cases) {
        // The table holds a null array, an empty one and a null first parameter, so each is ruled
        // out before the value is printed.
        SCOPED_TRACE(testing::Message() << "type " << c.notification.Type << ", first parameter "
                                        << (c.notification.Parameters && !c.notification.Parameters->empty()
                                                ? c.notification.Parameters->front().value_or("null")
                                                : "none"));
        EXPECT_EQ(Project::FwNotification::NotificationMessage(c.notification, terms), c.message);
    }
}

// The shipped term files, one language at a time.
class ShippedTerms : public Quillon::Patterns::Service, public Engine::Localization::ILocalizationService {
public:
    using ILocalizationService::Get;
    ShippedTerms()
        : component(Platform::Storage::ResourceLoader(std::filesystem::path(HEATHMOOR_SOURCE_DIR) / "data")) {
    }
    // Public so that the test can call Translate itself: its empty optional tells a missing term
    // apart from a text, which Get hides by returning the term.
    Platform::Localization::ResourceLocalizationComponent component;
    std::string CurrentLanguageCode() const override { return component.CurrentLanguage(); }
    void SetCurrentLanguageCode(const std::string& code) override {
        // A failed ASSERT leaves only this function. The test is marked as failed, but its loop
        // goes on.
        ASSERT_TRUE(component.SetCurrentLanguage(code)) << code;
    }
    std::optional<std::string> InitialLanguageCode() const override { return std::nullopt; }
    void SetInitialLanguageCode(const std::string&) override {}
    bool IsLanguageRegistered(const std::optional<std::string>&) const override { return true; }
    std::string Get(std::string_view term,
                    const std::optional<Engine::Localization::LocalizationParameters>&) const override {
        return component.Translate(term).value_or(std::string(term));
    }
    bool Has(std::string_view term) const override { return component.Translate(term).has_value(); }
};

// Every value a message carries reaches the player's text, in every language.
TEST(NotificationMessageTest, TheShippedTermsShowEveryValueInEveryLanguage) {
    constexpr std::int32_t Post = 55, Link = 50, Invite = 21;
    struct Case {
        NotificationData notification;
        std::vector<std::string> shown;  // "$" stands for the language's text of "credits"
    };
    // Only the messages that carry values are listed; those with fixed texts have nothing to lose
    // in translation.
    const Case cases[] = {
        {Notification(1, Post, {"200"}), {"200"}},
        {Notification(1, Link, {"0", "0", "50", "credits"}), {"50 $"}},
        {Notification(1, Link, {"0", "1700000000", "100", "credits"}), {"2023-11-14 22:13", "100 $"}},
        {Notification(1, Invite, {"5", "3"}), {"3", "5 $"}},
    };
    ShippedTerms terms;
    for (const char* code : {"en", "fr", "it", "es", "de", "pt", "jp"}) {
        terms.SetCurrentLanguageCode(code);
        const auto credits = terms.component.Translate("credits");
        // Ends the test if the term is missing, since `credits` is dereferenced for each expected
        // value below.
        ASSERT_TRUE(credits) << code;
        for (const auto& c : cases) {
            const auto message = Project::FwNotification::NotificationMessage(c.notification, terms);
            ASSERT_TRUE(message) << code << ", type " << c.notification.Type;
            // A brace left in the text means a placeholder that was not filled, for instance a {2}
            // in one language where only two values are given.
            EXPECT_EQ(message->find('{'), std::string::npos) << code << ": " << *message;
            // Taken by value, so that replacing "$" leaves the table intact for the next language.
            // With the English text of "credits", "50 $" becomes 50 followed by that text.
            for (auto value : c.shown) {
                if (const auto at = value.find('$'); at != std::string::npos) value.replace(at, 1, *credits);
                EXPECT_NE(message->find(value), std::string::npos)
                    << code << ": \"" << value << "\" missing from " << *message;
            }
        }
    }
}

// The popup's one record slot, as the system message popup keeps it.
std::optional<SystemMessageData> slot;

class StandInPushSystemMessage : public Quillon::Patterns::CustomCommand<SystemMessageData> {
public:
    void Execute(const SystemMessageData& message) override {
        // Overwrites whatever was there, so a second message pushed too early would lose the first
        // one's record. The flow tests rely on this to catch such a push.
        slot = message;
        // The cast matters: a notice's body is matched by its exact type, and the push command is
        // declared for a pointer to the base class.
        SendNotice(UINoticeKey::PushPopup,
                   static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::SystemMessage()));
    }
};

// The queue's part of the popup commands, without views: a push joins the modal queue's end, a hide
// leaves it at once.
class QueueOnlyPushPopup : public Quillon::Patterns::CustomCommand<const Engine::UI::PopupConfigBase*> {
public:
    void Execute(const Engine::UI::PopupConfigBase* const& popup) override {
        if (auto popups = GetProxy<Engine::UI::PopupProxy>(); popups && popup) popups->AddPopup(popup);
    }
};
class QueueOnlyHidePopup : public Quillon::Patterns::CustomCommand<const Engine::UI::UIComponentConfigBase*> {
public:
    void Execute(const Engine::UI::UIComponentConfigBase* const& config) override {
        // The hide notice can name any UI component. One that is not a popup, or a null, gives
        // null here and leaves the queue alone.
        const auto* popup = dynamic_cast<const Engine::UI::PopupConfigBase*>(config);
        if (auto popups = GetProxy<Engine::UI::PopupProxy>(); popups && popup) popups->RemovePopup(popup);
    }
};

class NotificationTestExtension : public Quillon::Patterns::Extension {
protected:
    // Supplies what the notification extension works with: the game API proxies, the popup queue
    // and the three commands that stand in for the views.
    void Bindings(Quillon::Patterns::BindingTable& table) override {
        Project::GameApi::ProjectGameApiBindings::AddProxies(table);
        table.AddProxy<Engine::UI::PopupProxy>()
            .BindCommand<StandInPushSystemMessage>(UINoticeKey::PushSystemMessage)
            .BindCommand<QueueOnlyPushPopup>(UINoticeKey::PushPopup)
            .BindCommand<QueueOnlyHidePopup>(UINoticeKey::HideUIComponent);
    }
};

class FwNotificationFlowTest : public CallFixture {
protected:
    void SetUp() override {
        CallFixture::SetUp();
        // The slot is global to this file, so a record left by the previous test has to be
        // cleared.
        slot.reset();
        facade->RegisterProxy<Engine::Localization::ILocalizationService>(std::make_shared<Terms>());
        // Installed ahead of the extension under test, so the queue and the commands are in place
        // for its first message.
        facade->InstallExtension(std::make_shared<NotificationTestExtension>());
        facade->InstallExtension(std::make_shared<Project::FwNotification::FwNotificationExtension>());
        popups = TestSupport::Retrieve<Engine::UI::PopupProxy>(*facade);
        Spy<SystemMessageData>(UINoticeKey::PushSystemMessage);
    }
    void Give(const std::vector<NotificationData>& notifications) {
        auto map = std::make_shared<NotificationMap>();
        // Keyed by id; of two notifications with the same id, try_emplace keeps the first.
        for (const auto& n : notifications) map->try_emplace(n.Id, n);
        // Setting the map is enough to start the flow: the tests find the first message pushed as
        // soon as Give returns.
        player->SetUserNotifications(map);
    }
    std::vector<std::string> Pushed() {
        std::vector<std::string> messages;
        for (const auto& m : SpiedOn<SystemMessageData>(UINoticeKey::PushSystemMessage))
            messages.push_back(m.MessageTerm.value_or(""));
        return messages;
    }
    std::vector<std::int32_t> Held() {
        std::vector<std::int32_t> ids;
        // The player may hold no map at all, which counts as no notifications.
        if (auto held = player->GetUserNotifications())
            for (const auto& [id, n] : *held) ids.push_back(id);
        return ids;
    }
    // The player presses CONTINUE (or closes the popup): the button's notice goes while the popup
    // heads the queue, then the popup hides, leaves the queue with its record, and PopupHidden follows.
    void Press(bool confirm = true) {
        const auto* popup = static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::SystemMessage());
        // A press makes sense only while the message heads the queue, so a test that calls this
        // too early stops here.
        ASSERT_EQ(popups->GetFirstPopupOrDefault(true), popup);
        ASSERT_TRUE(slot);
        // A copy, because the slot can change or be emptied while the notices below are handled.
        const SystemMessageData message = *slot;
        // Without `confirm` no button notice goes out, as when the player closes the popup.
        if (confirm && message.YesNotice)
            facade->SendNotice(message.YesNotice->Key(), message.YesNotice->Body());
        facade->SendNotice(UINoticeKey::HideUIComponent,
                           static_cast<const Engine::UI::UIComponentConfigBase*>(popup));
        // Must come before PopupHidden: that notice brings in the next message, and emptying the
        // slot afterwards would wipe the new record.
        slot.reset();
        facade->SendNotice(UINoticeKey::PopupHidden, popup);
        Frames(10);  // the request queue starts the report
    }
    std::int32_t CurrentId() {
        return TestSupport::Retrieve<Project::FwNotification::FwNotificationProxy>(*facade)
            ->CurrentNotificationId();
    }

    std::shared_ptr<Engine::UI::PopupProxy> popups;
};

TEST_F(FwNotificationFlowTest, EachConfirmedNotificationIsReportedDroppedAndFollowedByTheNext) {
    Give({Notification(4, 55, {"-1"}), Notification(9, 55, {"0"})});
    ASSERT_EQ(Pushed(), std::vector<std::string>{"gratz_wp_coupon_own"});
    const SystemMessageData first = SpiedOn<SystemMessageData>(UINoticeKey::PushSystemMessage)[0];
    EXPECT_EQ(first.Type, Engine::UI::SystemMessageType::Message);
    EXPECT_EQ(first.TitleTerm, "Message");
    EXPECT_EQ(first.YesTerm, "CONTINUE");
    EXPECT_TRUE(first.CloseButtonVisible);
    // With no notice on closing, only CONTINUE can report the notification as viewed.
    EXPECT_FALSE(first.CloseNotice);
    ASSERT_TRUE(first.YesNotice);
    EXPECT_EQ(first.YesNotice->Key(), Quillon::NoticeKey(NotificationNotice::NotificationShown));
    // The body is a list of ids, here with one entry, and any_cast throws if the type is not
    // exactly this vector.
    EXPECT_EQ(std::any_cast<std::vector<std::int32_t>>(first.YesNotice->Body()),
              std::vector<std::int32_t>{4});
    EXPECT_EQ(CurrentId(), 4);

    // Asking again while the message waits queues nothing.
    facade->SendNotice(NotificationNotice::ShowNextNotification);
    EXPECT_EQ(Pushed().size(), 1u);

    // Drops the requests sent so far, so that the single one counted below is the report.
    transport->ClearSent();
    Press();
    ASSERT_EQ(transport->Sent().size(), 1u);
    EXPECT_EQ(Field("action"), "notificationViewed");
    EXPECT_EQ(Field("notificationId"), "4");
    EXPECT_NE(Field("ak"), "<missing>");
    // Notification 4 leaves the player's own data as well, without a reload from the server.
    EXPECT_EQ(Held(), std::vector<std::int32_t>{9});
    // The next message is queued once the first has gone, so its record is not lost with it.
    EXPECT_EQ(Pushed(), (std::vector<std::string>{"gratz_wp_coupon_own", "gratz_wp_coupon_loose"}));
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->MessageTerm, "gratz_wp_coupon_loose");

    Press();
    EXPECT_EQ(Field("notificationId"), "9");
    EXPECT_TRUE(Held().empty());
    EXPECT_EQ(Pushed().size(), 2u);
    EXPECT_TRUE(popups->IsPopupListEmpty(true));
    // Back to 0, which stands for no notification on show.
    EXPECT_EQ(CurrentId(), 0);
}

TEST_F(FwNotificationFlowTest, NotificationsThatCannotBeShownArePassedOverAndKept) {
    // The first has an unknown type and the second a parameter that is no number, so the third is
    // the first that yields a text.
    Give({Notification(1, 77, {"1"}), Notification(2, 55, {"many"}), Notification(3, 21, {"5", "3"})});
    EXPECT_EQ(Pushed(), std::vector<std::string>{"3 friends gave 5 tickets"});
    EXPECT_EQ(CurrentId(), 3);
    Press();
    EXPECT_EQ(Field("notificationId"), "3");
    // Only the one shown was reported, so the two without a text stay with the player.
    EXPECT_EQ(Held(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Pushed().size(), 1u);
    // One warning per notification, however often the list is walked.
    const auto lines = LogLines();
    // The list was walked on Give and again after the press, yet each warning is logged once.
    EXPECT_EQ(TestSupport::CountLines(lines, "The notification 1 of type 77 cannot be shown", "W"), 1u);
    EXPECT_EQ(TestSupport::CountLines(lines, "The notification 2 of type 55 cannot be shown", "W"), 1u);
}

TEST_F(FwNotificationFlowTest, ANotificationWaitsForAnotherSystemMessageToLeave) {
    SystemMessageData quit;
    quit.MessageTerm = "QuitGame";
    // Sent before Give, so the modal queue is already taken when the notification arrives.
    facade->SendNotice(UINoticeKey::PushSystemMessage, quit);
    Give({Notification(5, 55, {"-1"})});
    EXPECT_EQ(Pushed(), std::vector<std::string>{"QuitGame"});
    // The waiting notification has not been marked as current, so it can still be picked later.
    EXPECT_EQ(CurrentId(), 0);
    EXPECT_EQ(slot->MessageTerm, "QuitGame");  // the question's record is not overwritten

    // The question is closed without an answer; its PopupHidden alone is enough to bring the
    // notification in.
    Press(false);
    EXPECT_EQ(Pushed(), (std::vector<std::string>{"QuitGame", "gratz_wp_coupon_own"}));
    EXPECT_EQ(CurrentId(), 5);
}

TEST_F(FwNotificationFlowTest, AClosedMessageStaysAwayUntilTheNextStart) {
    Give({Notification(6, 55, {"-1"}), Notification(7, 55, {"0"})});
    transport->ClearSent();
    Press(false);
    EXPECT_TRUE(transport->Sent().empty());
    // The id stays at 6 after a close, whereas CONTINUE moves it on. This is what holds back both
    // 6 and the 7 behind it.
    EXPECT_EQ(CurrentId(), 6);
    EXPECT_EQ(Held(), (std::vector<std::int32_t>{6, 7}));
    facade->SendNotice(NotificationNotice::ShowNextNotification);
    // Even an explicit request pushes nothing, although both notifications are still held and the
    // queue is empty.
    EXPECT_EQ(Pushed().size(), 1u);
    EXPECT_TRUE(popups->IsPopupListEmpty(true));
}

}  // namespace FwNotificationTest
