#pragma once
// The round's commands on a recording facade: the hall and room catalogues (the room's bingo
// lines are the five rows, the first column and the two diagonals of a 5 by 5 card, plus a line
// through position 30, outside every card), the round model, the player, the UI state store and
// the scene model, each command under test bound on its key. Nothing is bound on the request
// keys, so a request is only a recorded notice.
#include "CatalogueTestSupport.h"
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/PlayerProxy.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Halls/HallsExtension.h"
#include "Project/Rooms/RoomsExtension.h"

#include <any>
#include <string>
#include <vector>

namespace RoundCommandsTesting {

using namespace Project::BingoGame;

class TestPlayerProxy : public Engine::Users::PlayerProxy {};

class RoundCommandsFixture : public CatalogueTesting::CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        Install<Project::Halls::HallsExtension>();
        Install<Project::Rooms::RoomsExtension>();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<TestPlayerProxy>());
        player = Get<Engine::Users::IPlayerProxy>();
        model = std::make_shared<RoomStateProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<RoomStateProxy>(), model);
        states = std::make_shared<Engine::UI::UIStateProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>(), states);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::UI::SceneProxy>(),
                              std::make_shared<Engine::UI::SceneProxy>());
        ParseGameData(R"({"halls":{"meadow":{"code":"meadow","id":1,"type":"default","subtype":"classic",
                             "settings":{"CARD_BASE_PRICE":10}}},
                          "rooms":{"1":{"id":1,"type":"classic","settings":{"BINGO_LINES":
                             "[[0,1,2,3,4],[10,11,12,13,14],[0,5,10,15,20],[0,6,12,18,24],[4,8,12,16,20],[12,30]]"}}}})");
        model->SetHallId(1);
        facade->sent.clear();
    }

    template <class TCommand>
    void Bind(const Quillon::NoticeKey& key) {
        facade->BindCommand<TCommand>(key);
    }
    // A 5 by 5 card whose cell i holds the number i + 1, with the free centre (0).
    CardData& HoldCard(std::int64_t id) {
        CardData card;
        card.Id = id;
        card.Cells = std::make_shared<std::vector<CellData>>(25);
        for (std::int32_t i = 0; i < 25; ++i) (*card.Cells)[static_cast<std::size_t>(i)].Value = i + 1;
        (*card.Cells)[12].Value = 0;
        model->SetCard(id, card);
        return (*model->GetData()->Cards)[id];
    }
    CellData& Cell(std::int64_t cardId, std::size_t position) {
        return (*(*model->GetData()->Cards)[cardId].Cells)[position];
    }
    void Draw(std::initializer_list<std::int32_t> balls) {
        for (auto ball : balls) model->DroppedBalls()->push_back(ball);
    }
    // The keys sent, in order, without the catalogue's and the model's own notices.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& notice : facade->sent) keys.push_back(notice.key.ToString());
        return keys;
    }
    template <class T>
    std::vector<T> Payloads(const Quillon::NoticeKey& key) const {
        std::vector<T> found;
        for (const auto& notice : facade->sent)
            if (notice.key == key)
                if (const T* value = std::any_cast<T>(&notice.payload)) found.push_back(*value);
        return found;
    }
    // The sounds requested, by their config.
    std::vector<const Engine::Audio::AudioConfigBase*> Sounds() const {
        std::vector<const Engine::Audio::AudioConfigBase*> sounds;
        for (const auto& request :
             Payloads<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request))
            sounds.push_back(request.Config);
        return sounds;
    }

    std::shared_ptr<Engine::Users::IPlayerProxy> player;
    std::shared_ptr<RoomStateProxy> model;
    std::shared_ptr<Engine::UI::UIStateProxy> states;
};

}  // namespace RoundCommandsTesting
