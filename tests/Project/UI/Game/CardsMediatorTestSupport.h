#pragma once
// The cards component shown through the UI framework's test world over the shipped game
// templates (all loaded), with a round model the test fills, a line check that answers for the
// cards the test names, the round-over command that writes the real step queue, and a stand-in of
// the round info panel that hands the scores back with the two targets it is told.
#include "Engine/Audio/API/AudioNotices.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Engine/UI/UITestSupport.h"
#include "GameViewsTestSupport.h"
#include "Project/Assets/API/ObjectTemplateAssetGroupConfigs.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/Rewards/API/RoundOverCommands.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Game/CardsMobileMediator.h"
#include "Support/LogLines.h"

#include <set>

namespace CardsMediatorTesting {

using namespace Project::UI::Game;
using Engine::Audio::AudioNoticeKey;
using Engine::Audio::RequestAudioNotice;
using Project::BingoGame::BingoGameNoticeKey;
using Project::BingoGame::CardData;
using Project::BingoGame::CardList;
using Project::BingoGame::CellData;
using Project::BingoGame::CheckBingoNotice;
using Project::BingoGame::PreRewardsNoticeKey;
using Project::BingoGame::PreRewardsScoreShownNotice;
using Project::BingoGame::RoomStateProxy;

// The cards whose lines the test declares complete.
struct CompleteLines {
    static inline std::set<std::int64_t> cards;
};
class CheckLinesCommand final : public Quillon::Patterns::CustomCommand<std::shared_ptr<CheckBingoNotice>> {
public:
    void Execute(const std::shared_ptr<CheckBingoNotice>& notice) override {
        notice->IsBingo = CompleteLines::cards.contains(notice->CardId());
    }
};

// The round info panel's part of the score step.
struct ScoreTargets {
    static inline Project::Utils::TransformData doubleXp, ruby;
};
class ScoreTargetsCommand final : public Quillon::Patterns::CustomCommand<PreRewardsScoreShownNotice> {
public:
    void Execute(const PreRewardsScoreShownNotice& notice) override {
        PreRewardsScoreShownNotice result(notice.IsDoubleXp, notice.IsNoMisses, notice.IsSingleCard,
                                          notice.Scores, notice.Order, ScoreTargets::doubleXp,
                                          ScoreTargets::ruby);
        SendNotice(PreRewardsNoticeKey::ScoreShownResult, result);
    }
};

inline const Quillon::NoticeKey kAwardRequest(
    Project::Broker::BrokerApiConfig::GetUserAward().RequestNoticeKey());

class CardsFixture : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Platform::UI::Screen::Of(engine).SetSize(1280, 720);
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        for (auto* group : {&Project::Assets::GameAssetGroupConfig::GameAssetGroup(),
                            &Project::Assets::GameAssetGroupConfig::GameMobileAssetGroup()})
            for (auto* asset : group->Members) {
                // The panels of other features have no packaged template yet.
                auto tree = templates.Find(GameViewsTest::PackagedPath(*asset));
                if (!tree) continue;
                provider->sources[asset] = tree;
                store->stored[asset] = std::any(tree);
            }
        facade->RegisterProxy(Quillon::TypeKey::Of<RoomStateProxy>(), model);
        CompleteLines::cards.clear();
        ScoreTargets::doubleXp = ScoreTargets::ruby = {};
        facade->BindCommand<CheckLinesCommand>(BingoGameNoticeKey::CheckBingoLines);
        facade->BindCommand<ScoreTargetsCommand>(PreRewardsNoticeKey::ScoreShown);
        facade->BindCommand<Project::Rewards::ShowRoundOverCommand>(
            Project::UI::ProjectUINoticeKey::ShowRoundOver);
        spy.Bind<RequestAudioNotice>(*facade, AudioNoticeKey::Request);
        spy.Bind<Project::GameUI::UpdateCellNotice>(*facade, BingoGameNoticeKey::CellClicked);
        spy.Bind<std::shared_ptr<CheckBingoNotice>>(*facade, BingoGameNoticeKey::BingoClicked);
        spy.BindSimple(*facade, BingoGameNoticeKey::UpdateCards);
        spy.Bind<std::shared_ptr<Project::BingoGame::BoosterArray>>(*facade, BingoGameNoticeKey::ShowBoosterInRoundInfo);
        spy.Bind<Project::GameUI::ApplyBoosterNotice>(*facade,
                                                      BingoGameNoticeKey::ShowUseBoosterAnimationResult);
        spy.BindSimple(*facade, TutorialNoticeKey::UpdateCardsTutorial);
        spy.BindSimple(*facade, PreRewardsNoticeKey::StartNextAnimation);
        spy.BindSimple(*facade, kAwardRequest);
    }
    void TearDown() override {
        CardsMediator<CardsBehaviour>::BingoSoundDraw = nullptr;
        UIFixture::TearDown();
    }

    // 25 cells, top row first: column c holds the numbers of its letter (c * 15 + row + 1).
    static CardData Card(std::int64_t id, int bingo = 0) {
        CardData card;
        card.Id = id;
        card.Bingo = bingo;
        card.Place = bingo > 0 ? 1 : 0;
        card.Cells = std::make_shared<std::vector<CellData>>();
        for (int i = 0; i < 25; ++i) {
            CellData cell;
            cell.Value = (i % 5) * 15 + i / 5 + 1;
            card.Cells->push_back(cell);
        }
        return card;
    }
    // Shows the component over these cards and runs frames until the last card is made.
    void Open(const CardList& cards, bool mobile = false) {
        const std::size_t told = Count(TutorialNoticeKey::UpdateCardsTutorial);
        model->SetCards(cards);
        const auto& config =
            mobile ? Project::UI::UIComponentConfig::CardsMobile() : Project::UI::UIComponentConfig::Cards();
        Show(config);
        ASSERT_TRUE(facade->HasExtension(*config.ExtensionType()));
        auto object = Platform::UI::FindElement(engine, mobile ? "CardsMobile" : "Cards").object;
        ASSERT_TRUE(object);
        view = object->GetComponent<CardsBehaviour>();
        ASSERT_TRUE(view);
        const auto made = [&] { return Count(TutorialNoticeKey::UpdateCardsTutorial) > told; };
        for (int frame = 0; frame < 30 && !made(); ++frame) engine.Step(0.05);
        ASSERT_TRUE(made());
    }
    void Open(std::initializer_list<std::int64_t> ids, bool mobile = false) {
        CardList cards;
        for (auto id : ids) cards[id] = Card(id);
        Open(cards, mobile);
    }
    // The creation routine has ended (it tells the tutorial last).
    bool Created() const { return Count(TutorialNoticeKey::UpdateCardsTutorial) > 0; }
    // The card view in slot `slot`, or null.
    std::shared_ptr<CardBehaviour> CardIn(int slot) const {
        const auto& positioner = view->Positioners()[static_cast<std::size_t>(slot)];
        if (!positioner || positioner->ChildCount() == 0) return nullptr;
        return positioner->GetChild(0)->GetComponent<CardBehaviour>();
    }
    std::vector<const Engine::Audio::AudioConfigBase*> Sounds() const {
        std::vector<const Engine::Audio::AudioConfigBase*> sounds;
        for (const auto& request : spy.On<RequestAudioNotice>(AudioNoticeKey::Request))
            sounds.push_back(request.Config);
        return sounds;
    }
    std::size_t Played(const Engine::Audio::AudioConfigBase& sound) const {
        const auto sounds = Sounds();
        return static_cast<std::size_t>(std::count(sounds.begin(), sounds.end(), &sound));
    }
    std::size_t Count(const Quillon::NoticeKey& key) const {
        std::size_t n = 0;
        for (const auto& notice : spy.Notices()) n += notice.key == key.ToString();
        return n;
    }
    // The effect objects on the AnimationsPrimary layer with this name.
    std::vector<Engine::UI::SceneObjectPtr> Effects(const std::string& name) const {
        std::vector<Engine::UI::SceneObjectPtr> found;
        const auto& layer = Engine::UI::SceneLayerConfig::AnimationsPrimary().Container();
        for (const auto& child : layer->Children())
            if (child->Name() == name && child->IsAlive()) found.push_back(child);
        return found;
    }
    void Run(double seconds, double dt = 0.05) {
        for (double t = 0; t < seconds - 1e-9; t += dt) engine.Step(dt);
    }

    std::shared_ptr<RoomStateProxy> model = std::make_shared<RoomStateProxy>();
    std::shared_ptr<CardsBehaviour> view;
};

}  // namespace CardsMediatorTesting
