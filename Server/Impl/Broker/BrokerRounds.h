#pragma once
// What the round server's files share: its rooms with their round clocks, its players with their
// cards, the views of both that the replies carry, and the call an action answers (BrokerCall).
// The actions are kept in the game server's action registry (Game/GameAction.h) under the script
// name kRoundServer: HandleBrokerCall (BrokerServer.cpp) checks what every call shares, then the
// action's parameters, then hands the call to its handler. To add actions: write them in the
// Broker/<Topic>Actions.cpp of their topic, or a new one with a `Register<Topic>Actions`
// declared below and called from RegisterBrokerActions (BrokerServer.cpp).
// Narrow header: only the broker's own files include it.
#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Broker/FixedRound.h"
#include "Server/Impl/Game/GameAction.h"

#include <boost/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace Server::Broker {

// The script name the round server's actions are registered under.
inline constexpr const char* kRoundServer = "broker";

// Bingos that end a round when the room's settings name neither a count nor a rate.
inline constexpr std::int32_t kDefaultBingoCountToStopRound = 3;
// Cell boosters and items the rounds deal and pay.
inline constexpr std::int32_t kGiftBox = 4;
inline constexpr std::int32_t kStarXp = 1000;
inline constexpr std::int32_t kRuby = 1001;
inline constexpr std::int32_t kLeaderboardStar = 1003;

struct Cell {
    std::int32_t value = 0;
    std::int32_t powerUp = -1;
    std::int32_t item = 0;
    bool daubed = false;
    bool byBooster = false;  // daubed by a single or double daub: counts whatever was drawn
};

struct Card {
    std::int64_t id = 0;
    std::vector<Cell> cells;
    bool bingo = false;
    std::int32_t place = 0;
    boost::json::object award;  // once the round ended
};

struct Player {
    std::string externalId;
    std::int32_t hallId = 0;
    std::int32_t roomId = 0;
    std::int32_t bet = 1;
    std::int32_t clicks = 0;
    std::vector<Card> playing;                           // in the running round
    std::vector<Card> next;                              // for the next round
    std::vector<Card> finished;                          // of the round that ended, with their awards
    std::optional<std::int32_t> awardRound;              // the ended round whose award waits for the player
    std::map<std::int32_t, boost::json::object> awards;  // by round id, answered by "getUserAward"
    std::vector<std::int32_t> activated;                 // boosters collected in the running round
    std::vector<std::int32_t> used;                      // boosters applied in the running round
    std::int32_t charge = 0;    // booster charge points of the running round, 0 to 100
    std::int32_t lastItem = 0;  // the collection item daubed last in the running round
};

struct Room {
    std::int32_t id = 0;
    boost::json::object settings;
    std::int32_t roundId = 0;
    bool started = false;
    bool ended = false;
    std::int32_t timeout = -1;  // countdown to the start; -1 while waiting for players
    std::int64_t startTime = 0;
    std::int32_t ballTimer = 0;
    std::vector<std::int32_t> pool;  // the balls still to draw, in draw order
    std::vector<std::int32_t> balls;
    std::int32_t bingoCount = 0;
    std::int32_t bingoCountToStop = kDefaultBingoCountToStopRound;
    boost::json::object winners;
    std::shared_ptr<const FixedRound> fixed;    // the next round, as a test fixed it
    std::shared_ptr<const FixedRound> running;  // the fixed round while it runs
    std::size_t fixedDealt = 0;                 // cards of `fixed` dealt so far

    // What the fixed round sets in place of the room's settings: its countdown before it starts,
    // its ball rate and stop count while it runs.
    std::optional<std::int32_t> FixedSetting(std::string_view key) const;
    std::int32_t Setting(std::string_view key, std::int32_t fallback) const;
};

// The round server's state, a part of the server's state.
class BrokerRounds {
public:
    explicit BrokerRounds(ServerState& state);

    // Moves every room to now (the real clock, or the stepped one).
    void Catch();
    void Step(std::int64_t seconds);
    std::int64_t Now() const { return _lastTick; }
    // Each room-state request moves the clock one second, so a run that polls once a second of
    // its own (virtual) time meets the same round whatever the machine's speed.
    void SetRoomStateClock(bool on);
    bool RoomStateClock() const { return _roomStateClock; }

    ServerState& _state;
    std::map<std::int32_t, Room> _rooms;
    std::map<std::string, std::int32_t> _roomByType;
    std::map<std::int32_t, boost::json::object> _halls;
    std::map<std::string, Player> _players;        // by external id
    // The device each account's live session plays from: bound by the session's first call (or
    // a user-data call with "setUdid" = "1"), and bound again when a later login replaces the
    // session, so the device that logged in last plays and an older one meets "0111".
    struct BoundDevice {
        std::string sessionHash;
        std::string udid;
    };
    std::map<std::string, BoundDevice> _devices;  // by external id
    std::int64_t _nextCardId = 4'294'967'296 + 1;  // ids that need more than 32 bits
    // The answers of the calls that change state, by external id, then by the action and its
    // whole form ("r" in it), oldest first: a call repeated because its reply was lost gets its first answer again.
    static constexpr std::size_t kRepliesKept = 32;
    std::map<std::string, std::vector<std::pair<std::string, Game::ActionReply>>> _answered;

private:
    static std::int64_t RealNow();
    void TickAll();
    bool HasNextCards(const Room& room) const;
    void Tick(Room& room);
    void StartRound(Room& room);
    static std::int32_t BingoCountToStop(const Room& room, std::int32_t cards);
    void EndRound(Room& room);
    // The player's award of the round that ended: per card, experience for its daubs and its
    // place, coins and tickets for a bingo, and now and then (by the seed) a ruby or a star; the
    // sums go to the account at once, so the player's next refresh shows them.
    void PayAward(const Room& room, Player& player);

    bool _manual = false;
    bool _roomStateClock = false;
    std::int64_t _lastTick = 0;
};

// A whole number member of an object; 0 when absent.
std::int64_t NumberOf(const boost::json::object& object, std::string_view key);
std::string Joined(const std::vector<std::int32_t>& numbers);
boost::json::object CardsBody(const std::vector<Card>& cards);
// The cards with, once the round ended, their awards and the ids of those with a bingo.
boost::json::object CardsReply(const std::vector<Card>& cards);
// The room as one player sees it: "usersAwards" names the player while an award waits for them.
// The round's players are those of the running round, or, until it starts, those holding cards
// for it: a player waiting through the countdown is in the round that counts down.
boost::json::object RoomObject(const BrokerRounds& rounds, const Room& room, const Player* viewer);
// The ids of the items of the player's active episode, in the catalogue's order.
std::vector<std::int32_t> ActiveEpisodeItems(const boost::json::object& gameData,
                                             const boost::json::object& player);
// The next fixed card of the room's fixed round, if any is left, else a card drawn by the seed:
// two boosters (gift box, instant win, double experience, double payout, star experience or
// ruby), now and then a leaderboard star, and now and then an item of the player's active episode.
Card Deal(BrokerRounds& rounds, std::mt19937_64& random, Room& room,
          const std::vector<std::int32_t>& episodeItems);
bool Drawn(const Room& room, std::int32_t value);
// A cell counts for a line when free, daubed on a drawn number, or daubed by a booster.
bool Covered(const Room& room, const Cell& cell);
// The room's bingo lines (cell indexes); none when its settings hold no readable list.
std::optional<std::vector<std::vector<std::int32_t>>> Lines(const Room& room);

// A call that passed the checks every call shares and those of its action's parameters: the
// session's account, the player (made on the account's first call) and the room they sit in
// (none before their first cards). The clock is caught up to now.
struct BrokerCall {
    const Game::ActionRequest& request;
    ServerState& state;
    BrokerRounds& rounds;
    Accounts::Account& account;
    Player& player;
    Room* room;

    // A parameter the action declares (a whole number, as the checks found it).
    std::int64_t Number(std::string_view name) const;
    // An "error" envelope of the round server's code naming the action.
    Game::ActionReply Error(std::string_view code, std::string_view message) const;

    // The account's boosters (BrokerBoosterActions.cpp): "powerUps" as it stands, a booster's
    // amount changed by `amount` (a new entry for a code the account lacks), the charge in steps
    // of 0 to 3, and the kind of daub booster a full charge reserves (1 single, 2 double, -1 none).
    boost::json::object PowerUps() const;
    void AddBooster(std::string_view code, std::int64_t amount);
    std::int32_t ChargeSteps() const;
    std::int32_t ReservedKind() const;
};

using BrokerHandler = std::function<Game::ActionReply(BrokerCall& call)>;

// The registry's handler for a round server action: it answers with the call's context.
Game::ActionHandler OnPlayer(BrokerHandler handler);

// Every action of the round server. One line per topic file.
void RegisterBrokerActions(Game::GameActionRegistry& registry);
void RegisterPlayerActions(Game::GameActionRegistry& registry);
void RegisterRoundActions(Game::GameActionRegistry& registry);
void RegisterBoosterActions(Game::GameActionRegistry& registry);
void RegisterPracticeRoundActions(Game::GameActionRegistry& registry);

}  // namespace Server::Broker
