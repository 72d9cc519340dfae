// Gifts, help requests and invitations: the server message goes first, then the localized app
// request; an invitation sends only the app request.
#include "Engine/UsersStorage/CallTestSupport.h"

#include "Engine/Facebook/API/FacebookData.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/MessageCenter/API/MessageCenterApiConfig.h"
#include "Engine/MessageCenter/API/SendMessageRequestNotice.h"
#include "Project/MessageCenter/API/MessageCenterNotice.h"
#include "Project/MessageCenter/API/ProjectMessageCenterNoticeKey.h"
#include "Project/MessageCenter/ProjectMessageCenterExtension.h"
#include "Support/LogLines.h"

#include <map>

namespace {

using namespace CallTesting;
using Engine::Facebook::FacebookNoticeKey;
using Engine::Facebook::FacebookSendAppRequestNotice;
using Engine::MessageCenter::MessageCenterApiConfig;
using Engine::MessageCenter::SendMessageRequestNotice;
using Project::MessageCenter::MessageCenterNotice;
using Project::MessageCenter::ProjectMessageCenterNoticeKey;

class Terms : public Quillon::Patterns::Service, public Engine::Localization::ILocalizationService {
public:
    using ILocalizationService::Get;
    std::map<std::string, std::string, std::less<>> texts{{"SendGiftMessage", "Here is a gift"},
                                                          {"SentGift", "A gift"},
                                                          {"AskForMessage", "Send me {AMOUNT}"},
                                                          {"NeedHelp", "Help?"},
                                                          {"InviteMessage", "Play"},
                                                          {"INVITE", "INVITE"},
                                                          {"credits", "tickets"},
                                                          {"boosters", "boosters"}};
    std::string CurrentLanguageCode() const override { return "en"; }
    void SetCurrentLanguageCode(const std::string&) override {}
    std::optional<std::string> InitialLanguageCode() const override { return "en"; }
    void SetInitialLanguageCode(const std::string&) override {}
    bool IsLanguageRegistered(const std::optional<std::string>&) const override { return true; }
    std::string Get(
        std::string_view term,
        const std::optional<Engine::Localization::LocalizationParameters>& parameters) const override {
        auto found = texts.find(term);
        std::string text = found == texts.end() ? std::string(term) : found->second;
        if (parameters)
            for (const auto& [name, value] : *parameters)
                if (const auto at = text.find("{" + name + "}"); at != std::string::npos)
                    text.replace(at, name.size() + 2, value);
        return text;
    }
    bool Has(std::string_view term) const override { return texts.count(term) > 0; }
};

class ProjectMessageCenterTest : public CallFixture {
protected:
    void SetUp() override {
        CallFixture::SetUp();
        facade->InstallExtension(std::make_shared<Project::MessageCenter::ProjectMessageCenterExtension>());
        Spy<SendMessageRequestNotice>(MessageCenterApiConfig::SendGift().RequestNoticeKey());
        Spy<SendMessageRequestNotice>(MessageCenterApiConfig::AskFor().RequestNoticeKey());
        Spy<FacebookSendAppRequestNotice>(FacebookNoticeKey::SendAppRequest);
    }
    void WithTerms() {
        facade->RegisterProxy<Engine::Localization::ILocalizationService>(std::make_shared<Terms>());
    }
    std::vector<FacebookSendAppRequestNotice> AppRequests() {
        return SpiedOn<FacebookSendAppRequestNotice>(FacebookNoticeKey::SendAppRequest);
    }
    // Runs frames until the queue has sent the server request.
    void UntilSent() {
        for (int i = 0; i < 100 && transport->Sent().empty(); ++i) Frame(0.1);
        ASSERT_FALSE(transport->Sent().empty());
    }
};

TEST_F(ProjectMessageCenterTest, AGiftGoesToTheServerOnceForAllThenAsOneAppRequest) {
    WithTerms();
    facade->SendNotice(ProjectMessageCenterNoticeKey::SendGift, MessageCenterNotice("boosters", {"A", "B"}));
    EXPECT_EQ(spy.Keys(), (std::vector<std::string>{"SendGiftRequest", "FacebookNoticeKey.SendAppRequest"}));
    UntilSent();
    EXPECT_EQ(transport->Sent().size(), 1u);
    EXPECT_EQ(Field("action"), "send_message");
    EXPECT_EQ(Field("to"), "A,B");
    EXPECT_EQ(
        Field("message"),
        R"({"id":0,"code":"gift","type":null,"tokenId":null,"tokensValues":{"amount":"1","currency":"boosters"},)"
        R"("actions":{"amount":"1","currency":"boosters"},"removable":0,"global":0,"readed":0,"sendTime":0,"from":null})");
    ASSERT_EQ(AppRequests().size(), 1u);
    const auto request = AppRequests()[0];
    EXPECT_EQ(request.To, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(request.RequestType, "send");
    EXPECT_EQ(request.Message, "Here is a gift");
    EXPECT_EQ(request.Title, "A gift");
}

TEST_F(ProjectMessageCenterTest, AHelpRequestNamesTheProductWithAnUpperFirstLetter) {
    WithTerms();
    facade->SendNotice(ProjectMessageCenterNoticeKey::AskFor, MessageCenterNotice("credits", {"A"}));
    const auto sent = SpiedOn<SendMessageRequestNotice>(MessageCenterApiConfig::AskFor().RequestNoticeKey());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].To, "A");
    EXPECT_EQ(sent[0].Message.Code, "help_request");
    EXPECT_EQ(sent[0].Message.Type, std::nullopt);
    EXPECT_NE(sent[0].Message.Actions, sent[0].Message.TokensValues);  // two maps of one content
    EXPECT_EQ((*sent[0].Message.Actions)["currency"], "credits");
    ASSERT_EQ(AppRequests().size(), 1u);
    EXPECT_EQ(AppRequests()[0].RequestType, "askfor");
    EXPECT_EQ(AppRequests()[0].Message, "Send me Tickets");
    EXPECT_EQ(AppRequests()[0].Title, "Help?");
}

TEST_F(ProjectMessageCenterTest, AnInvitationSendsOnlyTheAppRequestEvenToNoOne) {
    WithTerms();
    facade->SendNotice(ProjectMessageCenterNoticeKey::Invite, std::vector<std::string>{});
    Frames(20, 0.1);
    EXPECT_TRUE(transport->Sent().empty());
    ASSERT_EQ(AppRequests().size(), 1u);
    EXPECT_TRUE(AppRequests()[0].To.empty());
    EXPECT_EQ(AppRequests()[0].RequestType, "");  // an invitation names no request type
    EXPECT_EQ(AppRequests()[0].Message, "Play");
    EXPECT_EQ(AppRequests()[0].Title, "INVITE");
}

TEST_F(ProjectMessageCenterTest, WithoutLocalizationOnlyTheServerRequestGoes) {
    facade->SendNotice(ProjectMessageCenterNoticeKey::SendGift, MessageCenterNotice("credits", {"A"}));
    facade->SendNotice(ProjectMessageCenterNoticeKey::AskFor, MessageCenterNotice("credits", {}));
    facade->SendNotice(ProjectMessageCenterNoticeKey::Invite, std::vector<std::string>{"A"});
    EXPECT_EQ(spy.Keys(), (std::vector<std::string>{"SendGiftRequest", "AskForRequest"}));
    EXPECT_EQ(SpiedOn<SendMessageRequestNotice>(MessageCenterApiConfig::AskFor().RequestNoticeKey())[0].To,
              "");
    EXPECT_EQ(TestSupport::CountLines(LogLines(), "The LocalizationService is not registered", "E"), 3u);
}

}  // namespace
