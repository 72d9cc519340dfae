// The settings popup over the game's UI: what it shows at opening and on each scene, the
// promotion entries, what every control sends (the outside links only when they pass the
// address check), sharing, and what it follows while open.
#include "Project/UI/Popups/SettingsPopupsTestSupport.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/FirebaseInvite/API/InviteNotice.h"
#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/Localization/API/LocalizationNoticeKey.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/UI/API/UIControls.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/UI/Impl/View/Game/CardsNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <map>

namespace SettingsPopupsTest {

using Engine::Audio::AudioGroup;
using Engine::Audio::VolumeNotice;
using Engine::ExternalInterface::ExternalInterfaceNoticeKey;
using Engine::Facebook::FacebookNoticeKey;
using Project::Settings::CardsLayout;

// The promotion feature's answer: the conditions each code passes.
std::map<std::string, std::int32_t>& PromoAnswers() {
    // The map is static so that the command, which is bound by type and gets no reference to the
    // test, can reach it. It outlives each test, which is why SetUp clears it.
    static std::map<std::string, std::int32_t> answers;
    return answers;
}
// Answers by writing into the notice it was handed: the sender holds the same shared pointer and
// can read ConditionsMask afterwards. A code that has no entry in PromoAnswers leaves the mask as
// it came, which serves as "no answer".
class FakeCheckPromoConditions final
    : public Quillon::Patterns::CustomCommand<std::shared_ptr<Engine::Promo::PromoConditionNotice>> {
public:
    void Execute(const std::shared_ptr<Engine::Promo::PromoConditionNotice>& notice) override {
        // The record's key joins code, mask and place with spaces, for instance "Checked
        // more_games 129 lobby", so a test can look for a whole question as one string.
        TestSupport::NoticeSpy::Current()->Record("Checked " + notice->PromoCode.value_or("") + " " +
                                                      std::to_string(notice->CheckConditionsMask) + " " +
                                                      notice->PlaceToShow.value_or(""),
                                                  {});
        const auto it = PromoAnswers().find(notice->PromoCode.value_or(""));
        if (it != PromoAnswers().end()) notice->ConditionsMask = it->second;
    }
};

// Wraps the term's name in angle brackets instead of translating it, so "INVITE" comes back as
// "<INVITE>" and a test sees both which term was asked for and that it went through the service.
// SetUp does not register it, because one test needs the service to be absent.
class Terms : public Quillon::Patterns::Service, public Engine::Localization::ILocalizationService {
public:
    using ILocalizationService::Get;
    std::string CurrentLanguageCode() const override { return "en"; }
    void SetCurrentLanguageCode(const std::string&) override {}
    std::optional<std::string> InitialLanguageCode() const override { return "en"; }
    void SetInitialLanguageCode(const std::string&) override {}
    bool IsLanguageRegistered(const std::optional<std::string>&) const override { return true; }
    std::string Get(std::string_view term, const std::optional<Engine::Localization::LocalizationParameters>&) const override {
        return "<" + std::string(term) + ">";
    }
    bool Has(std::string_view) const override { return true; }
};

class SettingsPopupTest : public PopupWorld {
protected:
    void SetUp() override {
        PromoAnswers().clear();
        PopupWorld::SetUp();
        // The proxy is registered under the interface's key, as the game looks it up, and fetched
        // back by that same key as the concrete type, whose setters the tests use.
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        player = facade->RetrieveProxy<Project::Users::ProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        // The first level is the music's: at 0 its toggle opens as off, while sound and voice at
        // 80 open as on.
        player->SetSoundLevels({0, 80, 80});
        player->SetSocialNetworkConnected(false);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::CommonSettingsProxy>(), common);
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Settings::ProjectSettingsProxy>(), game);
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::BingoGame::RoomStateProxy>(), room);
        // These values are the defaults of every test; a test that needs others overwrites them
        // before it opens the popup. The two share links differ on purpose, so that a sent address
        // tells which proxy it was taken from.
        common->SetVendor("android");
        common->SetLanguage("fr");
        common->SetCommunity("https://social.example/heathmoor");
        common->SetFaqUrl("http://127.0.0.1:8080/content/faq/");
        common->SetShareLink("https://heathmoor.example/invite");
        game->SetRateUsLink("market://details?id=heathmoor");
        game->SetShareLink("https://heathmoor.example/share");
        facade->BindCommand<FakeCheckPromoConditions>(Engine::Promo::PromoNoticeKey::CheckPromoConditions);
        spy.Bind<std::string>(*facade, ExternalInterfaceNoticeKey::OpenUrl);
        spy.Bind<VolumeNotice>(*facade, Engine::Audio::AudioNoticeKey::ChangeVolume);
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
        spy.BindSimple(*facade, FacebookNoticeKey::ConnectToFacebook);
        spy.BindSimple(*facade, FacebookNoticeKey::DisconnectFacebook);
        spy.Bind<std::string>(*facade, FacebookNoticeKey::ShareRequest);
        spy.Bind<Engine::FirebaseInvite::InviteNotice>(*facade, Engine::FirebaseInvite::InviteNoticeKey::SendInvite);
        spy.Bind<Engine::UI::UIComponentTabNotice>(*facade, UINoticeKey::ShowPopupAtTab);
        spy.BindSimple(*facade, Project::UI::ProjectUINoticeKey::ExitToLobby);
        spy.Bind<CardsLayout>(*facade, Project::UI::CardsNoticeKey::ChangeLayout);
    }
    const PopupConfig& popup = PopupConfig::Settings();
    // Screen type and scene are set before Open, because the popup decides at opening which
    // buttons it shows.
    void OpenAt(const Engine::UI::SceneConfigBase* scene, Engine::UI::ScreenType type = Engine::UI::ScreenType::PortraitMobile) {
        scenes->SetScreenType(type);
        scenes->SetCurrentScene(scene);
        Open(popup);
    }
    // Hides the popup by notice, as no button would, and runs five frames so that the hide is
    // through before the next opening.
    void CloseIt() {
        facade->SendNotice(UINoticeKey::HideUIComponent, static_cast<const Engine::UI::UIComponentConfigBase*>(&popup));
        Frames(5);
    }
    // False stands for an off toggle and also for a part that is missing or has no ToggleButton; a
    // check for "off" therefore says nothing about the button being there.
    bool On(const std::string& toggle) const {
        auto part = Part(popup, "Window/" + toggle);
        auto button = part ? part->GetComponent<Engine::UI::ToggleButton>() : nullptr;
        return button && button->IsOn();
    }
    bool Shows(const std::string& button) const { return Active(popup, "Window/" + button); }
    void Tap(const std::string& button) { Press(popup, "Window/" + button); }
    std::string Literal(const std::string& path) const {
        auto part = Part(popup, "Window/" + path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : "<none>";
    }
    // Empties the room first, so the counts of successive cases don't add up: Cards(3) followed by
    // Cards(2) leaves the ids 1 and 2.
    void Cards(int count) {
        room->SetCards({});
        for (std::int64_t id = 1; id <= count; ++id) {
            Project::BingoGame::CardData card;
            card.Id = id;
            room->SetCard(id, card);
        }
    }
    // Ids count up from 1 and serve as map keys too, so repeated types stay separate entries:
    // message, gift, message become 1, 2 and 3. The message must take its id before the insert,
    // which moves the counter on.
    static std::shared_ptr<Engine::Users::PlayerMessageMap> Messages(const std::vector<const char*>& types) {
        auto map = std::make_shared<Engine::Users::PlayerMessageMap>();
        std::int32_t id = 1;
        for (const char* type : types) {
            Engine::Users::PlayerMessageData message;
            message.Id = id;
            message.Type = std::string(type);
            map->insert({id++, message});
        }
        return map;
    }
    // Counts only requests whose config is the click sound itself, compared by address, so other
    // sounds requested meanwhile don't disturb the count.
    std::size_t Clicks() const {
        std::size_t n = 0;
        for (const auto& r : spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request))
            if (r.Config == &Project::Audio::SoundConfig::Click()) ++n;
        return n;
    }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
    // The fixture keeps these three proxies as well as the facade, so a test can change a value or
    // read back what the popup stored without looking them up.
    std::shared_ptr<Engine::Settings::CommonSettingsProxy> common = std::make_shared<Engine::Settings::CommonSettingsProxy>();
    std::shared_ptr<Project::Settings::ProjectSettingsProxy> game = std::make_shared<Project::Settings::ProjectSettingsProxy>();
    std::shared_ptr<Project::BingoGame::RoomStateProxy> room = std::make_shared<Project::BingoGame::RoomStateProxy>();
};

TEST_F(SettingsPopupTest, OpeningShowsTheLevelsTheAccountTheLayoutTheLanguageAndTheBadge) {
    // Two of the three messages are of type "message" and the gift is not counted, hence the
    // badge's 2. The second half has a gift alone, and there the badge is hidden rather than
    // showing 0.
    player->SetMessages(Messages({"message", "gift", "message"}));
    game->SetCardsLayout(CardsLayout::TwoCards);
    OpenAt(&Project::UI::SceneConfig::SceneLobby(), Engine::UI::ScreenType::Landscape);
    EXPECT_FALSE(On("BtnMusic"));  // music 0 is off
    EXPECT_TRUE(On("BtnSound"));
    EXPECT_TRUE(On("BtnVoice"));
    EXPECT_EQ(TermOf(popup, "Window/BtnLogin/TxtLogin"), "loginText");
    EXPECT_TRUE(On("BtnLayout"));
    EXPECT_TRUE(Shows("BtnShare"));  // android keeps it
    EXPECT_FALSE(Shows("BtnLike"));
    EXPECT_EQ(Literal("BtnLanguage/TxtLanguage"), "Français");
    EXPECT_TRUE(Shows("BtnSupport/CounterMessages"));
    EXPECT_EQ(Literal("BtnSupport/CounterMessages/TxtCounterMessages"), "2");
    CloseIt();

    player->SetSocialNetworkConnected(true);
    player->SetMessages(Messages({"gift"}));
    game->SetCardsLayout(CardsLayout::FourCards);
    // Both vendors must hide the share button even though the player is now connected. The code
    // "xx" belongs to no known language, so the label is empty instead of showing the code.
    for (const char* vendor : {"ios", "amazon"}) {
        SCOPED_TRACE(vendor);
        common->SetVendor(vendor);
        common->SetLanguage("xx");
        OpenAt(&Project::UI::SceneConfig::SceneLobby(), Engine::UI::ScreenType::Landscape);
        EXPECT_EQ(TermOf(popup, "Window/BtnLogin/TxtLogin"), "logoutText");
        EXPECT_FALSE(On("BtnLayout"));
        EXPECT_FALSE(Shows("BtnShare"));
        EXPECT_EQ(Literal("BtnLanguage/TxtLanguage"), "");
        EXPECT_FALSE(Shows("BtnSupport/CounterMessages"));
        CloseIt();
    }
}

TEST_F(SettingsPopupTest, SceneScreenCardsAndTutorialDecideLoginLobbyAndLayout) {
    using Project::UI::SceneMobileConfig;
    using Engine::UI::ScreenType;
    // The fields up to bingos are what the case sets up; login, lobby and layout are the buttons
    // expected to show.
    struct Case {
        const char* name;
        const Engine::UI::SceneConfigBase* scene;
        ScreenType type;
        int cards;
        bool tutorial;
        int bingos;
        bool login, lobby, layout;
    };
    // Rows that differ in one input show what decides. With 3 cards in the mobile game the layout
    // button shows, with 2 it doesn't; in the tutorial it takes one bingo to bring it back. The
    // desktop game has 3 cards as well but shows none of the three buttons, so the mobile scene
    // matters and not the card count alone.
    const Case cases[] = {
        {"lobby", &SceneMobileConfig::SceneLobby(), ScreenType::PortraitMobile, 3, false, 0, true, false, false},
        {"card choice", &SceneMobileConfig::SceneChooseCards(), ScreenType::PortraitMobile, 3, false, 0, false, true, false},
        {"game, 3 cards", &SceneMobileConfig::SceneGame(), ScreenType::PortraitMobile, 3, false, 0, false, true, true},
        {"buy boosters", &SceneMobileConfig::SceneGameBuyBoosters(), ScreenType::LandscapeMobile, 4, false, 0, false, true, true},
        {"game, 2 cards", &SceneMobileConfig::SceneGame(), ScreenType::PortraitMobile, 2, false, 0, false, true, false},
        {"tutorial, no bingo", &SceneMobileConfig::SceneGame(), ScreenType::PortraitMobile, 3, true, 0, false, true, false},
        {"tutorial, a bingo", &SceneMobileConfig::SceneGame(), ScreenType::PortraitMobile, 3, true, 1, false, true, true},
        {"desktop game", &Project::UI::SceneConfig::SceneGame(), ScreenType::Landscape, 3, false, 0, false, false, false},
    };
    // The rows share one popup and one set of proxies. Each row sets all its inputs, also the ones
    // at 0 or false, and closes the popup at the end, so nothing carries over and the next opening
    // decides afresh.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cards(c.cards);
        game->SetTutorialEnabled(c.tutorial);
        player->SetBingoCount(c.bingos);
        OpenAt(c.scene, c.type);
        EXPECT_EQ(Shows("BtnLogin"), c.login);
        EXPECT_EQ(Shows("BtnLobby"), c.lobby);
        EXPECT_EQ(Shows("BtnLayout"), c.layout);
        CloseIt();
    }
    // A scene shown while open applies the rules again...
    Cards(3);
    game->SetTutorialEnabled(false);
    OpenAt(&SceneMobileConfig::SceneLobby());
    // Only the notice names the game scene here, since OpenAt stored the lobby as the current one;
    // the popup has to go by the scene it is sent.
    facade->SendNotice(UINoticeKey::SceneShown, static_cast<const Engine::UI::SceneConfigBase*>(&SceneMobileConfig::SceneGame()));
    EXPECT_FALSE(Shows("BtnLogin"));
    EXPECT_TRUE(Shows("BtnLayout"));
    CloseIt();
    // ...except in the browser build outside the editor, where the login never shows.
    facade->RetrieveProxy<Engine::App::ApplicationOptionsProxy>(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>())
        ->Data.IsWebGL = true;
    // The option was switched on while the popup was closed, so this opening is the first to see
    // it.
    OpenAt(&SceneMobileConfig::SceneLobby());
    EXPECT_FALSE(Shows("BtnLogin"));
    facade->SendNotice(UINoticeKey::SceneShown, static_cast<const Engine::UI::SceneConfigBase*>(&SceneMobileConfig::SceneGame()));
    // The same notice with the same three cards brought the layout button up a few lines earlier.
    // In the browser build it changes nothing, and the button stays as the lobby opening left it.
    EXPECT_FALSE(Shows("BtnLayout"));
}

TEST_F(SettingsPopupTest, APromotionEntryShowsOnlyWhenBothConditionsPass) {
    // 129 is 128 + 1, and both bits must come back. "play_mobile" answers 1 and lacks the 128, so
    // it stays hidden; "like" answers 131, which has both bits, and is hidden only because nobody
    // asks for it outside the browser build.
    PromoAnswers() = {{"more_games", 129}, {"play_mobile", 1}, {"like", 129 | 2}};
    OpenAt(&Project::UI::SceneConfig::SceneLobby(), Engine::UI::ScreenType::Landscape);
    EXPECT_TRUE(Shows("BtnMoreGames"));
    EXPECT_FALSE(Shows("BtnPlayMobile"));
    EXPECT_FALSE(Shows("BtnLike"));  // asked only in the browser build
    const auto keys = spy.Keys();
    // The recorded questions prove the difference between refused and not asked: more_games was
    // checked with mask 129 for the lobby, while like left no record at all.
    EXPECT_NE(std::find(keys.begin(), keys.end(), "Checked more_games 129 lobby"), keys.end());
    EXPECT_EQ(std::find(keys.begin(), keys.end(), "Checked like 129 lobby"), keys.end());
    CloseIt();
    facade->RetrieveProxy<Engine::App::ApplicationOptionsProxy>(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>())
        ->Data.IsWebGL = true;
    PromoAnswers().clear();  // no promotion answers: all hidden
    PromoAnswers()["like"] = 129;
    OpenAt(&Project::UI::SceneConfig::SceneLobby(), Engine::UI::ScreenType::Landscape);
    EXPECT_TRUE(Shows("BtnLike"));
    // This entry did show at the first opening, so its absence now means that the conditions are
    // asked again each time and an old answer is not kept.
    EXPECT_FALSE(Shows("BtnMoreGames"));
}

TEST_F(SettingsPopupTest, EveryControlClicksThenSends) {
    player->SetMessages(Messages({"gift"}));
    OpenAt(&Project::UI::SceneConfig::SceneLobby(), Engine::UI::ScreenType::Landscape);
    // Drops whatever the opening itself recorded, so the click count further down covers the
    // presses alone.
    spy.Clear();
    for (const char* link : {"BtnFanpage", "BtnFaq", "BtnRateUs"}) Tap(link);
    EXPECT_EQ(spy.On<std::string>(ExternalInterfaceNoticeKey::OpenUrl),
              (std::vector<std::string>{"https://social.example/heathmoor", "http://127.0.0.1:8080/content/faq/",
                                        "market://details?id=heathmoor"}));
    Tap("BtnSupport");
    // The messages change while the popup is open. The first press, with only a gift, leads to the
    // Support tab and the second to Messages, so the tab is chosen at the press and not at the
    // opening.
    player->SetMessages(Messages({"message"}));
    Tap("BtnSupport");
    const auto tabs = spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab);
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0].TabName, "Support");
    EXPECT_EQ(tabs[1].TabName, "Messages");
    EXPECT_EQ(tabs[1].Config, TabbedPopupConfig::Support().AsPopup());
    // A toggle sends a whole level and not the one it had: switching on sends 100, switching off
    // sends 0. Sound therefore goes from 80 to 0, and music from 0 to 100.
    Tap("BtnMusic");  // music was off: on
    Tap("BtnSound");  // on: off
    Tap("BtnVoice");
    const auto volumes = spy.On<VolumeNotice>(Engine::Audio::AudioNoticeKey::ChangeVolume);
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_EQ(volumes[0].Group, AudioGroup::Music);
    EXPECT_EQ(volumes[0].Volume, 100);
    EXPECT_EQ(volumes[1].Group, AudioGroup::Sound);
    EXPECT_EQ(volumes[1].Volume, 0);
    EXPECT_EQ(volumes[2].Group, AudioGroup::Voice);
    Tap("BtnLogin");
    EXPECT_TRUE(On("BtnLogin"));
    EXPECT_EQ(Count("FacebookNoticeKey.ConnectToFacebook"), 1u);
    // The same button now has to disconnect, because the connection is read at the press; the
    // popup was not reopened in between.
    player->SetSocialNetworkConnected(true);
    Tap("BtnLogin");
    EXPECT_EQ(Count("FacebookNoticeKey.DisconnectFacebook"), 1u);
    // Every press so far played the click first.
    EXPECT_EQ(Clicks(), 10u);
    CloseIt();
    spy.Clear();
    // The lobby button needs its own opening, since the desktop lobby used above doesn't show it;
    // the mobile card choice does.
    OpenAt(&Project::UI::SceneMobileConfig::SceneChooseCards());
    Tap("BtnLobby");
    Frames(5);
    EXPECT_EQ(Count("ProjectUINoticeKey.ExitToLobby"), 1u);
    EXPECT_EQ(Clicks(), 1u);  // no second click for the hide
    EXPECT_FALSE(IsShown(popup));
}

TEST_F(SettingsPopupTest, ARefusedLinkOpensNothingAndSaysSo) {
    common->SetCommunity("javascript:alert(1)");
    common->SetFaqUrl(std::nullopt);
    OpenAt(&Project::UI::SceneConfig::SceneLobby(), Engine::UI::ScreenType::Landscape);
    Tap("BtnFanpage");
    Tap("BtnFaq");
    EXPECT_TRUE(spy.On<std::string>(ExternalInterfaceNoticeKey::OpenUrl).empty());
    std::size_t warnings = 0;
    for (const auto& line : Lines())
        if (line.find("is not opened") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 2u);
}

TEST_F(SettingsPopupTest, ShareGoesToTheNetworkOrToAnInvitationOrNowhere) {
    OpenAt(&Project::UI::SceneConfig::SceneLobby(), Engine::UI::ScreenType::Landscape);
    // The player isn't connected, so the press takes the invitation's way. That way needs the
    // localization service for its texts; without it the popup logs the lack and sends no
    // half-filled invitation.
    Tap("BtnShare");  // no localization service
    EXPECT_TRUE(spy.On<Engine::FirebaseInvite::InviteNotice>(Engine::FirebaseInvite::InviteNoticeKey::SendInvite).empty());
    bool logged = false;
    for (const auto& line : Lines()) logged = logged || line.find("The LocalizationService is not registered") != std::string::npos;
    EXPECT_TRUE(logged);
    // Registered while the popup is open, and the next press already finds it: the service is
    // looked up at each press and not kept from the opening.
    facade->RegisterProxy<Engine::Localization::ILocalizationService>(std::make_shared<Terms>());
    Tap("BtnShare");
    const auto invites = spy.On<Engine::FirebaseInvite::InviteNotice>(Engine::FirebaseInvite::InviteNoticeKey::SendInvite);
    ASSERT_EQ(invites.size(), 1u);
    EXPECT_EQ(invites[0].Title, "<INVITE>");
    EXPECT_EQ(invites[0].Message, "<InviteMessage>");
    EXPECT_TRUE(invites[0].ActionText.empty());
    EXPECT_EQ(invites[0].Deeplink, "https://heathmoor.example/invite");
    // Once connected, the share goes to the network with the project settings' link, while the
    // invitation carried the common settings' link. The invitation count stays at 1, so a press
    // takes one way and never both.
    player->SetSocialNetworkConnected(true);
    Tap("BtnShare");
    EXPECT_EQ(spy.On<std::string>(FacebookNoticeKey::ShareRequest), std::vector<std::string>{"https://heathmoor.example/share"});
    EXPECT_EQ(spy.On<Engine::FirebaseInvite::InviteNotice>(Engine::FirebaseInvite::InviteNoticeKey::SendInvite).size(), 1u);
}

TEST_F(SettingsPopupTest, TheLayoutToggleAsTappedIsStoredSentAndHides) {
    using Project::UI::SceneMobileConfig;
    Cards(4);
    // Two cards is the toggle's "on" and four cards its "off"; the first tap therefore has to
    // store and send FourCards.
    game->SetCardsLayout(CardsLayout::TwoCards);
    OpenAt(&SceneMobileConfig::SceneGame());
    Tap("BtnLayout");  // on -> off: four cards
    Frames(5);
    EXPECT_EQ(spy.On<CardsLayout>(Project::UI::CardsNoticeKey::ChangeLayout), std::vector<CardsLayout>{CardsLayout::FourCards});
    EXPECT_EQ(game->CardsLayout(), CardsLayout::FourCards);
    EXPECT_FALSE(IsShown(popup));
    // Reopening reads the stored layout back, so the toggle starts as off, and the second tap
    // returns to two cards.
    OpenAt(&SceneMobileConfig::SceneGame());
    EXPECT_FALSE(On("BtnLayout"));
    Tap("BtnLayout");
    EXPECT_EQ(game->CardsLayout(), CardsLayout::TwoCards);
}

TEST_F(SettingsPopupTest, WhileOpenItFollowsLanguageVolumeMessagesAndConnection) {
    OpenAt(&Project::UI::SceneConfig::SceneLobby(), Engine::UI::ScreenType::Landscape);
    // The new language comes with the notice; the settings proxy isn't changed here and was given
    // "fr" by SetUp.
    facade->SendNotice(Engine::Localization::LocalizationNoticeKey::ChangeLanguage, std::string("de"));
    EXPECT_EQ(Literal("BtnLanguage/TxtLanguage"), "Deutsch");
    // One notice can name several groups at once, the group being a set of bits: 5 must switch
    // both toggles, and music was off until now.
    facade->SendNotice(Engine::Audio::AudioNoticeKey::ChangeVolume,
                       VolumeNotice{static_cast<AudioGroup>(5), 100});  // sound and music
    EXPECT_TRUE(On("BtnMusic"));
    EXPECT_TRUE(On("BtnSound"));
    // A notice for one group must leave the others alone, so music is checked again after voice
    // goes off.
    facade->SendNotice(Engine::Audio::AudioNoticeKey::ChangeVolume, VolumeNotice{AudioGroup::Voice, 0});
    EXPECT_FALSE(On("BtnVoice"));
    EXPECT_TRUE(On("BtnMusic"));
    facade->SendNotice(Engine::Users::PlayerNoticeKey::MessagesChanged,
                       Engine::Users::PlayerNotice<Engine::Users::MessageMapPtr>(Messages({"message"}), {}));
    EXPECT_EQ(Literal("BtnSupport/CounterMessages/TxtCounterMessages"), "1");
    // The player proxy still says "not connected" from SetUp. The label has to follow the value in
    // the notice.
    facade->SendNotice(Engine::Users::PlayerNoticeKey::SocialNetworkConnectedChanged,
                       Engine::Users::PlayerNotice<bool>(true, {}));
    EXPECT_EQ(TermOf(popup, "Window/BtnLogin/TxtLogin"), "logoutText");
}

}  // namespace SettingsPopupsTest
