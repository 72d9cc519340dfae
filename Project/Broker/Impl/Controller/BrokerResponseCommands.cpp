/*
 * Applies the round server's replies to the round model and tells the game what changed. Raw JSON
 * travels on in the Parse notices, while small values are written to the model directly. The
 * model's UpdateCardsTrigger holds the click id applied last, and the replies that carry
 * "correctClickId" are compared with it to tell new card data from old. Some steps read the model
 * right after a Parse notice, so they count on its handler having run when SendNotice returns;
 * keep that order when changing them.
 */
#include "Project/Broker/Impl/Controller/BrokerResponseCommands.h"

#include "Engine/App/API/NoticeTracking.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/CollectionUtil.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RawRead.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/API/BrokerData.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/UI/API/ProjectUINoticeKey.h"

#include <fmt/format.h>
#include <boost/json.hpp>

namespace Project::Broker {

ENGINE_TRACKED(GameUI::ShowCellXpDataPtr)
ENGINE_TRACKED(GameUI::ActivateBoosterNoticePtr)
ENGINE_TRACKED(GameUI::ApplyBoosterNotice)

namespace {

namespace json = boost::json;
namespace RawConvert = Engine::Utils::RawConvert;
using BingoGame::BingoGameNoticeKey;
using BingoGame::BoosterType;
using BingoGame::CheckBingoNotice;
using BingoGame::RoomStateProxy;
using Engine::Http::HttpResponse;
using Engine::Http::HttpResponsePtr;
using Engine::UI::UINoticeKey;
using Engine::Users::PlayerNoticeKey;
using Engine::Users::RawDictionary;
using Engine::Utils::Log;

constexpr auto kShowRoundOver = Project::UI::ProjectUINoticeKey::ShowRoundOver;
constexpr auto kShowNoBingoLeft = Project::UI::ProjectUINoticeKey::ShowNoBingoLeft;

std::shared_ptr<RoomStateProxy> Model(const Quillon::Patterns::Command& command) {
    return command.HasProxy<RoomStateProxy>() ? command.GetProxy<RoomStateProxy>() : nullptr;
}

// Only reports the key. The caller decides whether to stop, to go on or to use a default.
void Missing(std::string_view key) {
    Log::Error(fmt::format("Response doesn't contain key named \"{0}\"", key));
}

// The value of key as a 32-bit number; none (after an error line) when it cannot be taken.
std::optional<std::int32_t> Int(const json::object& body, std::string_view key) {
    const auto* value = body.if_contains(key);
    // An absent key gives none without an error line, so callers that expect the key test for it
    // themselves and call Missing.
    if (!value) return std::nullopt;
    try {
        return RawConvert::Int(*value);
    } catch (const std::exception& error) {
        Log::Error(fmt::format("The value of \"{0}\" is not a whole number: {1}", key, error.what()));
        return std::nullopt;
    }
}
// Follows the same rules as Int in 64 bits; card ids are read with it.
std::optional<std::int64_t> Int64(const json::object& body, std::string_view key) {
    const auto* value = body.if_contains(key);
    if (!value) return std::nullopt;
    try {
        return RawConvert::Int64(*value);
    } catch (const std::exception& error) {
        Log::Error(fmt::format("The value of \"{0}\" is not a whole number: {1}", key, error.what()));
        return std::nullopt;
    }
}

// Copies the object, so the dictionary in a notice does not depend on the lifetime of the reply. A
// missing value or one that is not an object gives null, and some callers pass that null on.
RawDictionary ObjectOf(const json::value* value) {
    const auto* object = value ? value->if_object() : nullptr;
    return object ? std::make_shared<const json::object>(*object) : nullptr;
}

// Reacts to the code "0111" alone; a null response and every other error code pass without a
// notice.
void DoubleSessionCheck(Quillon::Patterns::Command& command, const HttpResponsePtr& response) {
    if (response && response->Error.code == std::string(BrokerError::NotValidSessionKey))
        command.SendNotice(Project::UI::ProjectUINoticeKey::ShowDoubleSession);
}

// Also false when there is no scene proxy or no current scene. Callers that test for "not in this
// scene" then go on to request the scene.
bool SceneIs(const Quillon::Patterns::Command& command, std::initializer_list<std::string_view> names) {
    if (!command.HasProxy<Engine::UI::SceneProxy>()) return false;
    const auto scenes = command.GetProxy<Engine::UI::SceneProxy>();
    const auto* current = scenes ? scenes->CurrentScene() : nullptr;
    if (!current) return false;
    for (auto name : names)
        if (current->Name() == name) return true;
    return false;
}

// A room state that still describes a round ended with the player's cards (its award waits)
// while the card choice is shown, which has no cards view to play that end: the player came back
// to the room after quitting on the rewards (or the process died during the award), maybe with
// cards bought for the next round. Its round-over steps have nothing to run them, so the room
// state would stop the poll for good.
bool EndedWhileAway(const Quillon::Patterns::Command& command, const json::object& body) {
    const auto* room = body.if_contains("room");
    const auto* object = room ? room->if_object() : nullptr;
    const auto* awards = object ? object->if_contains("usersAwards") : nullptr;
    // A non-empty "usersAwards" text is what marks the round as ended; any other type or an empty
    // text means there is nothing to let go.
    if (!awards || !awards->is_string() || awards->as_string().empty()) return false;
    return SceneIs(command, {"ChooseCards"});
}

}  // namespace

// ---- GetCards ----

void GetCardsResponseCommand::OnResponse(const json::object& body, const HttpResponse& response) {
    auto model = Model(*this);
    if (body.contains("cards"))
        SendNotice(BingoGameNoticeKey::ParseCards, RawDictionary(response.Body));
    else
        Missing("cards");
    if (!body.contains("roomId"))
        Missing("roomId");
    else if (auto roomId = Int(body, "roomId"); roomId && model)
        model->SetRoomId(*roomId);
    // Comes after the cards and the room id were handed over, so the poll does not resume on the
    // old ones. It undoes the stop made by a log-out or by the end of the last round.
    if (model) model->SetUpdatable(true);
    SendNotice(PlayerNoticeKey::UpdatePlayer, false);
}

void GetCardsResponseCommand::OnFailure(const HttpResponsePtr& response) {
    DoubleSessionCheck(*this, response);
    // The player is refreshed only when there was no response or one without an error. A refusal
    // such as "0107" sends no update from here.
    if (!response || !response->Error.HasError()) SendNotice(PlayerNoticeKey::UpdatePlayer, false);
}

// ---- GetRoomState ----

void GetRoomStateResponseCommand::Execute(const HttpResponsePtr& response) {
    auto model = Model(*this);
    if (!model) return;
    // The age is judged before the body is read, so a late reply cannot even raise the
    // double-session notice. A null response counts as attempt 0.
    if (!model->AcceptRoomState(response ? response->AttemptNumber : 0)) {
        Log::Info(
            "A room-state reply that is older than the polling or than the room state applied last is "
            "dropped");
        return;
    }
    const auto* body = Engine::Http::ReadSucceededBody(response.get(), __FILE__, "Execute");
    // A failed poll leaves the model as it was; only the double-session code has a visible effect.
    if (!body) {
        DoubleSessionCheck(*this, response);
        return;
    }
    if (EndedWhileAway(*this, *body)) {
        Log::Info(
            "The room's last round ended with the player's cards while the card choice was shown: its "
            "cards and award are let go, and the poll goes on for the round just bought");
        // EndedWhileAway has proved that "room" is an object, so at and as_object cannot throw
        // here. The keys are erased from a copy, and the reply's own body goes on whole to the
        // additional round info.
        json::object room = body->at("room").as_object();
        for (const char* key : {"usersAwards", "winners", "droppedBalls"}) room.erase(key);
        SendNotice(BingoGameNoticeKey::ParseRoom, RawDictionary(std::make_shared<const json::object>(room)));
        SendNotice(BingoGameNoticeKey::ParseAdditionalRoundInfo, RawDictionary(response->Body));
        return;
    }
    // With the trigger at 7, a reply with click 8 applies its cards and raises the trigger to 8; a
    // second reply with 8 leaves the cards alone.
    if (const auto click = Int(*body, "correctClickId"); click && *click > model->UpdateCardsTrigger()) {
        model->SetUpdateCardsTrigger(*click);
        if (body->contains("cards"))
            SendNotice(BingoGameNoticeKey::ParseCards, RawDictionary(response->Body));
        SendNotice(BingoGameNoticeKey::UpdateCards);
    }
    if (const auto* room = body->if_contains("room")) {
        // Both notices share one copy of the room. It is null when "room" is present but not an
        // object, and the notices go out even then.
        const RawDictionary roomObject = ObjectOf(room);
        SendNotice(BingoGameNoticeKey::ParseWinners, roomObject);
        SendNotice(BingoGameNoticeKey::ParseRoom, roomObject);
    } else {
        Missing("room");
    }

    // Read after ParseRoom, so the test uses the user list of this reply. The player is out of the
    // round without cards, or when the list does not hold the external id; a missing player, id or
    // list counts as out too.
    bool outOfRound = model->Cards().empty();
    if (!outOfRound) {
        std::optional<std::string> externalId;
        if (HasProxy<Engine::Users::IPlayerProxy>())
            if (auto player = GetProxy<Engine::Users::IPlayerProxy>()) externalId = player->GetExternalId();
        outOfRound = !externalId || !model->UserList() || !model->UserList()->Find(*externalId);
    }
    // Tested before the ending round, so a reply that matches both shows the end of the round and
    // not the pending screen. The poll stops here, and the purchase of new cards turns it on
    // again.
    if (model->IsUserHaveAwards()) {
        model->SetUpdatable(false);
        SendNotice(UINoticeKey::HidePendingScreen);
        SendNotice(kShowRoundOver);
        return;
    }
    // The poll is left running, because a later reply has to bring the awards or the next state
    // that ends the wait.
    if (model->IsRoundEnding()) {
        SendNotice(UINoticeKey::ShowPendingScreen);
        return;
    }
    if (outOfRound || !model->IsRoundStarted()) {
        // The scene is tested first because this runs on every accepted poll reply; without the
        // test ShowScene would be requested again each time.
        if (!SceneIs(*this, {"ChooseCards"})) {
            SendNotice(UINoticeKey::HidePendingScreen);
            SendNotice(UINoticeKey::ShowScene, std::string("ChooseCards"));
        }
    } else if (!SceneIs(*this, {"Game", "GameBuyBoosters"})) {
        // The next card data with any click number is applied.
        model->SetUpdateCardsTrigger(-1);
        SendNotice(UINoticeKey::HidePendingScreen);
        SendNotice(UINoticeKey::ShowScene, std::string("Game"));
    }
    // Reached when neither awards nor an ending round returned above, whatever scene was chosen.
    SendNotice(BingoGameNoticeKey::ParseAdditionalRoundInfo, RawDictionary(response->Body));
}

// ---- UpdateCell ----

void UpdateCellResponseCommand::OnResponse(const json::object& body, const HttpResponse& response) {
    auto model = Model(*this);
    const auto click = Int(body, "correctClickId");
    if (!body.contains("correctClickId")) Missing("correctClickId");
    // The trigger is compared here but not raised. With the trigger at 4, a reply with click 5
    // shows its points, and a room state with click 5 can still load its cards afterwards.
    if (click && model && *click > model->UpdateCardsTrigger()) {
        SendNotice(BingoGameNoticeKey::UpdateCards);
        auto xp = std::make_shared<GameUI::ShowCellXpData>();
        // Values that are absent or unreadable become 0, and the notice is still sent. Only the
        // cell and card ids are reported when missing.
        xp->Xp = Int(body, "result").value_or(0);
        xp->MultiDaubXp = Int(body, "multiDaubXp").value_or(0);
        xp->StarXp = Int(body, "starXp").value_or(0);
        if (!body.contains("cellId")) Missing("cellId");
        xp->CellId = Int(body, "cellId").value_or(0);
        if (!body.contains("cardId")) Missing("cardId");
        xp->CardId = Int64(body, "cardId").value_or(0);
        const auto card = model->GetCard(xp->CardId);
        // The cell must exist before its booster is read: an unknown card may have no cells, and a
        // negative index has to be refused before the cast, which would turn -1 into a huge
        // number. With a result below 1 no booster effect is played.
        if (card.Cells && xp->CellId >= 0 && static_cast<std::size_t>(xp->CellId) < card.Cells->size() &&
            xp->Xp >= 1) {
            const BoosterType booster = (*card.Cells)[static_cast<std::size_t>(xp->CellId)].Booster;
            // Five boosters play an animation. InstantWin claims a bingo for this very cell,
            // without waiting for a line, and the other types need nothing here.
            switch (booster) {
                case BoosterType::GiftBox:
                case BoosterType::DoublePayout:
                case BoosterType::DoubleXp:
                case BoosterType::StarXp:
                case BoosterType::Ruby:
                    SendNotice(
                        BingoGameNoticeKey::ShowActivateBoosterAnimation,
                        std::make_shared<GameUI::ActivateBoosterNotice>(xp->CardId, xp->CellId, booster));
                    break;
                case BoosterType::InstantWin:
                    SendNotice(BingoGameNoticeKey::BingoClicked,
                               std::make_shared<CheckBingoNotice>(
                                   xp->CardId, BingoGame::BingoType::InstantWin, xp->CellId));
                    break;
                default:
                    break;
            }
        }
        // Sent for every newer reply, also when the cell had no booster or gave no points, so the
        // lines are checked after each accepted mark.
        SendNotice(BingoGameNoticeKey::ShowCellXp, xp);
        SendNotice(BingoGameNoticeKey::CheckBingoLines,
                   std::make_shared<CheckBingoNotice>(card.Id, BingoGame::BingoType::Default));
    }
    // Lies outside the click test, so an old reply still refreshes the player's boosters. The list
    // is in the body itself, hence the whole body is passed.
    if (body.contains("availablePowerUps"))
        SendNotice(PlayerNoticeKey::PrepareToParsePlayer, RawDictionary(response.Body));
    SendNotice(BingoGameNoticeKey::ParseAdditionalRoundInfo, RawDictionary(response.Body));
}

// A failed mark changes nothing here: the model keeps its cards and its trigger.
void UpdateCellResponseCommand::OnFailure(const HttpResponsePtr&) {}

// ---- Bingo ----

void BingoResponseCommand::OnResponse(const json::object& body, const HttpResponse& response) {
    auto model = Model(*this);
    if (!model) return;
    const std::int32_t place = Int(body, "place").value_or(0);
    // The reply holds one entry per card under its id as decimal text. With "place" 2 and {"81":
    // {"winLines": {"3": 1}}}, card 81 gets Bingo 1 and Place 2, while a card without an entry is
    // left as it was.
    for (const auto& [id, stored] : model->Cards()) {
        const auto* entry = body.if_contains(std::to_string(id));
        const auto* cardObject = entry ? entry->if_object() : nullptr;
        const auto* linesValue = cardObject ? cardObject->if_contains("winLines") : nullptr;
        const auto* lines = linesValue ? linesValue->if_object() : nullptr;
        if (!lines) continue;
        // Tested before the check for lines, because an object with this key is not empty and
        // would otherwise count as a win.
        if (lines->contains("no_more_bingo")) {
            // A claim resent after its own bingo ended the round: the card is won, not late.
            if (stored.Bingo == 0) SendNotice(kShowNoBingoLeft);
        } else if (!lines->empty()) {
            // GetCard gives a copy to work on, so the change takes effect only through SetCard.
            auto card = model->GetCard(id);
            card.Bingo = 1;
            card.Place = place;
            model->SetCard(id, card);
        }
    }
    // Without a click id the cards are not parsed and no update is sent; the wins marked above
    // stay in the model.
    if (!body.contains("correctClickId")) return;
    if (const auto click = Int(body, "correctClickId"); click && *click > model->UpdateCardsTrigger())
        model->SetUpdateCardsTrigger(*click);
    // The cards are applied whatever the click id: skipping them could lose a card's bingo.
    if (body.contains("cards")) SendNotice(BingoGameNoticeKey::ParseCards, RawDictionary(response.Body));
    SendNotice(BingoGameNoticeKey::UpdateCards);
}

void BingoResponseCommand::OnFailure(const HttpResponsePtr&) {}

// ---- ApplyPowerUp ----

void ApplyPowerUpResponseCommand::OnResponse(const json::object& body, const HttpResponse& response) {
    auto model = Model(*this);
    // A missing or unreadable id becomes -1, and the rest of the reply is still handled.
    const auto booster = static_cast<BoosterType>(Int(body, "powerUpId").value_or(-1));
    std::shared_ptr<GameUI::TargetCellMap> targets;
    // Targets stay null without this object and are an empty map for {}. An entry {"81": "4,17"}
    // gives card 81 the cells 4 and 17; a value that is not text gives the card an empty list.
    if (const auto* data = body.if_contains("boosterData"); data && data->is_object()) {
        targets = std::make_shared<GameUI::TargetCellMap>();
        for (const auto& entry : data->get_object()) {
            try {
                const std::int64_t cardId = RawConvert::Int64(json::value(entry.key()));
                std::vector<std::int32_t> cells;
                if (entry.value().is_string())
                    cells = Engine::Utils::ArrayUtil::ConvertToInt32Array(
                        std::string(entry.value().get_string()));
                (*targets)[cardId] = std::move(cells);
            } catch (const std::exception& error) {
                Log::Error(fmt::format("An entry of \"boosterData\" cannot be taken and is skipped: {0}",
                                       error.what()));
            }
        }
    }
    const auto click = Int(body, "correctClickId");
    const bool newer = click && model && *click > model->UpdateCardsTrigger();
    // A use whose reply came after the room state had applied its click (the reply was cut and
    // resent, or timed out) has left its cells daubed but its effect unplayed: it plays now, once.
    const bool unplayed = click && model && *click > model->BoosterClickPlayed();
    if (newer) model->SetUpdateCardsTrigger(*click);
    // With the trigger at 10 and the last played click at 8, a late reply with click 9 is not
    // newer but still unplayed: its effect is shown, and the played click becomes 9. A further
    // copy of that reply then passes neither test.
    if ((newer || unplayed) && body.contains("cards")) {
        model->SetBoosterClickPlayed(*click);
        // Cards of an older click are not parsed, since they would overwrite the later state that
        // the room poll has already applied.
        if (newer) SendNotice(BingoGameNoticeKey::ParseCards, RawDictionary(response.Body));
        SendNotice(BingoGameNoticeKey::ShowUseBoosterAnimation, GameUI::ApplyBoosterNotice(booster, targets));
        // These two boosters mark cells themselves, so a line may now be complete. The loop runs
        // after ParseCards to cover the new cards, and passes over cards that have their bingo.
        if (booster == BoosterType::SingleDaub || booster == BoosterType::DoubleDaub)
            for (const auto& [id, card] : model->Cards())
                if (card.Bingo == 0)
                    SendNotice(BingoGameNoticeKey::CheckBingoLines,
                               std::make_shared<CheckBingoNotice>(id, BingoGame::BingoType::Default));
    }
    if (body.contains("availablePowerUps"))
        SendNotice(PlayerNoticeKey::PrepareToParsePlayer, RawDictionary(response.Body));
    SendNotice(BingoGameNoticeKey::ParseAdditionalRoundInfo, RawDictionary(response.Body));
}

void ApplyPowerUpResponseCommand::OnFailure(const HttpResponsePtr&) {}

// ---- GetUserData / UpdateUserData ----

void GetUserDataResponseCommand::OnResponse(const json::object& body, const HttpResponse&) {
    if (const auto* userValue = body.if_contains("userData")) {
        if (const auto user = ObjectOf(userValue)) {
            SendNotice(PlayerNoticeKey::PrepareToParsePlayer, user);
            // A hall id of 0 or less is not stored, so the model keeps the hall it had.
            if (const auto hallId = Int(*user, "hallId"); hallId && *hallId > 0)
                if (auto model = Model(*this)) model->SetHallId(*hallId);
            // Gets the inner user object, not the whole body as in the other replies.
            SendNotice(BingoGameNoticeKey::ParseAdditionalRoundInfo, user);
        } else {
            Log::Error("User data is null or doesn't match IDictionary<string, object> type");
        }
    } else {
        Missing("userData");
    }
    // Handled apart from the user data, so a bad "userData" does not hold back the room.
    if (const auto* room = body.if_contains("roomData"))
        SendNotice(BingoGameNoticeKey::ParseRoom, ObjectOf(room));
    else
        Missing("roomData");
}

void GetUserDataResponseCommand::OnFailure(const HttpResponsePtr& response) {
    DoubleSessionCheck(*this, response);
}

// ---- LogOut ----

void LogOutResponseCommand::OnResponse(const json::object& body, const HttpResponse&) {
    // Only a JSON true confirms the log-out; any other value counts as not true.
    const auto* value = body.if_contains("logOut");
    // The model is cleared only on confirmation, and before the player update is requested; the
    // update itself goes out in either case.
    if (value && value->is_bool() && value->get_bool())
        if (auto model = Model(*this)) model->Reset();
    SendNotice(PlayerNoticeKey::UpdatePlayer, false);
}

void LogOutResponseCommand::OnFailure(const HttpResponsePtr& response) {
    // Follows the failure rule of GetCards but leaves out the double-session check, so a log-out
    // refused for its session key shows no notice.
    if (!response || !response->Error.HasError()) SendNotice(PlayerNoticeKey::UpdatePlayer, false);
}

// ---- StartNoobRound ----

void StartNoobRoundResponseCommand::OnResponse(const json::object& body, const HttpResponse& response) {
    auto model = Model(*this);
    if (!model) return;
    // Pairs each key with the setter that stores it. A missing or unreadable number is logged and
    // skipped, and the keys after it are still read.
    for (const auto& [key, setter] :
         std::initializer_list<std::pair<const char*, void (RoomStateProxy::*)(std::int32_t)>>{
             {"roundId", &RoomStateProxy::SetRoundId},
             {"cardsCount", &RoomStateProxy::SetCardsCount},
             {"usersCount", &RoomStateProxy::SetUsersCount}}) {
        if (!body.contains(key))
            Missing(key);
        else if (const auto number = Int(body, key))
            ((*model).*setter)(*number);
    }
    if (const auto* started = body.if_contains("isRoundStarted")) {
        const bool flag = Engine::Utils::RawConvert::LooseBool(*started);
        // The balls are cleared only on the change from not started to started; a repeated true
        // keeps those already drawn. The test needs the old flag, so it must come before
        // SetIsRoundStarted.
        if (flag && !model->IsRoundStarted())
            model->SetDroppedBalls(std::make_shared<BingoGame::NumberArray>());
        model->SetIsRoundStarted(flag);
    }
    // The user lists take the room step's pair-list rules.
    json::object lists;
    // The inactive list is optional, while a missing "userList" is reported.
    if (const auto* inactive = body.if_contains("userListInactive")) lists["userListInactive"] = *inactive;
    if (const auto* users = body.if_contains("userList"))
        lists["userList"] = *users;
    else
        Missing("userList");
    (void)response;
    // The two lists are sent as a small room object of their own, so ParseRoom sees no other key
    // of this reply. With neither list present nothing is sent.
    if (!lists.empty())
        SendNotice(BingoGameNoticeKey::ParseRoom, RawDictionary(std::make_shared<const json::object>(lists)));
}

void StartNoobRoundResponseCommand::OnFailure(const HttpResponsePtr&) {}

// ---- GetGameState ----

void GetGameStateResponseCommand::OnResponse(const json::object& body, const HttpResponse&) {
    if (!body.contains("totalUsersCount")) {
        Missing("totalUsersCount");
        return;
    }
    // A count that cannot be read is logged by Int, and the model keeps its old one.
    if (auto users = Int(body, "totalUsersCount"))
        if (auto model = Model(*this)) model->SetUsersCount(*users);
}

void GetGameStateResponseCommand::OnFailure(const HttpResponsePtr&) {}

}  // namespace Project::Broker
