#pragma once
// The commands of a competition, written once over the feature's traits: the three loads, the
// load request with its "scores" text, the award collection, the history call, the reply
// dispatch, the two parsers, the round score and the timer. Each feature binds thin final
// classes over these (TournamentCommands.h, LeaderboardCommands.h); the differences between
// the twins are the traits' switches (IsTournament).
//
// Reading replies: a competition entry is read on a copy and written back into the model's shared
// record only when the whole entry read well. An entry with a value that does not convert gets
// one error line naming it and the key; its previous record stays (and counts as named, so it is
// not removed), and the reply goes on with the next entry. League members must be named by their
// decimal indexes, each once; any other member is skipped with one error line. Participant rows
// take one slot per object member, so the standings never hold rows without id or place.
//
// Narrow header: it brings Boost.JSON, so only the features' command and extension files include it.
#include "Engine/DataLists/API/GameDataSection.h"
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/UsersStorage/API/ExternalIdList.h"
#include "Engine/UsersStorage/API/UsersStorageApiConfig.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RawRead.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Framework/Patterns/Command.h"
#include "Project/Competition/API/CompetitionKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <boost/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Project::Competition {

// The ids of an award collection.
using IdList = std::shared_ptr<std::vector<std::int32_t>>;

namespace Detail {

// The log lines of a shared command are written for the feature's own command class.
inline std::string CallerFile(const Quillon::Patterns::Command& command) {
    return Quillon::TypeKey::OfDynamic(typeid(command)).Name() + ".cpp";
}

inline std::int32_t Int(const boost::json::value& value) {
    return Engine::Utils::RawConvert::Int(value);
}

inline void ReadInt(const boost::json::object& raw, std::string_view key, std::int32_t& field) {
    Engine::Utils::RawRead::Int(raw, key, field);
}

inline void ReadText(const boost::json::object& raw, std::string_view key,
                     std::optional<std::string>& field) {
    Engine::Utils::RawRead::Text(raw, key, field);
}

inline void ReadDouble(const boost::json::object& raw, std::string_view key, double& field) {
    Engine::Utils::RawRead::Into(raw, key, field, Engine::DataLists::CatalogueConvert::Double);
}

inline void ReadTime(const boost::json::object& raw, std::string_view key, Platform::DateTime& field) {
    Engine::Utils::RawRead::Into(raw, key, field, [](const boost::json::value& value) {
        return Engine::Utils::TimeUtil::ToDateTime(Engine::Utils::RawConvert::Int64(value));
    });
}

// A decimal index below `count` ("0" to "count-1", no sign, no leading zeros but "0").
inline std::optional<std::size_t> LeagueIndexOf(std::string_view name, std::size_t count) {
    if (name.empty() || name.size() > 9 || (name.size() > 1 && name[0] == '0')) return std::nullopt;
    std::size_t index = 0;
    for (const char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
        index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    return index < count ? std::optional<std::size_t>(index) : std::nullopt;
}

template <class Traits>
typename Traits::Award ReadAward(const boost::json::object& raw) {
    typename Traits::Award award;
    if (const auto* object = Engine::Utils::RawRead::FindObject(raw, "award"))
        Engine::Utils::RawRead::Within("award", [&] {
            ReadInt(*object, "credits", award.Credits);
            ReadInt(*object, "boosters", award.Boosters);
        });
    return award;
}

// A league of a results entry ("league", "minLeague"): all-default when absent or not an object.
template <class Traits>
typename Traits::League ReadResultLeague(const boost::json::object& raw, std::string_view key) {
    typename Traits::League league;
    const auto* object = Engine::Utils::RawRead::FindObject(raw, key);
    if (!object) return league;
    Engine::Utils::RawRead::Within(key, [&] {
        ReadText(*object, "code", league.Code);
        ReadDouble(*object, "percentUsers", league.PercentUsers);
        ReadInt(*object, "limit", league.Limit);
        ReadInt(*object, "count", league.Count);
        league.Award = ReadAward<Traits>(*object);
    });
    return league;
}

}  // namespace Detail

// ---- loads ----

// The three load kinds: each sends the load request with its "type_action". A settings or
// participants load that the timer did not send comes with a scene (the lobby, the card choice)
// and ends the timer's wait after bad replies; the results load after a round leaves it.
template <class Traits, const std::string_view& Kind>
class LoadCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override {
        if (Kind == Traits::OnlySettings || Kind == Traits::WithUsers) {
            if (HasProxy<typename Traits::Interface>())
                if (const auto proxy = GetProxy<typename Traits::Interface, typename Traits::Proxy>();
                    proxy && !proxy->TimerIsLoading())
                    proxy->ResetRetryWait();
        }
        SendNotice(Traits::Config::Load().RequestNoticeKey(), std::string(Kind));
    }
};

// The load request (payload the "type_action"; an empty one counts as "only_settings"): one
// member per running competition, by id, holding the competition's "scores" and stamps.
template <class Traits>
class RequestCommand : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& action) override {
        const std::string kind = action.empty() ? std::string(Traits::OnlySettings) : action;
        const auto service = GetService<typename Traits::Service>();
        if (!service) return;
        service->Load(kind, ListText(*GetProxy<typename Traits::Interface, typename Traits::Proxy>(), kind));
    }

    template <class TProxy>
    static std::string ListText(const TProxy& proxy, std::string_view kind) {
        const bool withUsers = kind == Traits::WithUsers;
        boost::json::object list;
        for (const auto& [id, competition] : proxy.GetAll()) {
            if (!competition || !competition->Running) continue;
            boost::json::object entry;
            entry["scores"] = competition->UserScores;
            const bool userExist = !(competition->CurrentUser == typename Traits::User{});
            if constexpr (Traits::IsTournament) {
                entry["mtime"] = competition->Mtime;
                entry["updated"] = competition->Updated;
                if (withUsers) entry["userExist"] = userExist ? 1 : 0;
                if (competition->NeedForceLoad) entry["force"] = 1;
            } else {
                entry["updated"] = competition->Updated;
                if (withUsers) {
                    entry["force"] = 1;
                    entry["userExist"] = userExist ? 1 : 0;
                }
            }
            list[std::to_string(id)] = std::move(entry);
        }
        return boost::json::serialize(list);
    }
};

// The award collection request (payload the ids).
template <class Traits>
class RewardRequestCommand : public Quillon::Patterns::CustomCommand<IdList> {
public:
    void Execute(const IdList& ids) override {
        if (!ids) {
            Engine::Utils::Log::Warn("The list of identifiers is null", Detail::CallerFile(*this), "Execute");
            return;
        }
        if (const auto service = GetService<typename Traits::Service>()) service->CollectReward(*ids);
    }
};

template <class Traits>
class UsersPlacesRequestCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override {
        if (const auto service = GetService<typename Traits::Service>()) service->GetUsersPlaces();
    }
};

// ---- replies ----

// Every reply of the load, good or not: the parse, the results, the end-reward popup's check
// and, for the tournament after a round ended, the rewards' placement tab.
template <class Traits>
class ResponseCommand : public Quillon::Patterns::CustomCommand<Engine::Http::HttpResponsePtr> {
public:
    void Execute(const Engine::Http::HttpResponsePtr& response) override {
        const auto proxy = GetProxy<typename Traits::Interface, typename Traits::Proxy>();
        if (proxy)
            proxy->MarkLoadAnswered(response && !response->IsNetworkError && !response->Error.HasError() &&
                                    response->Body);
        SendNotice(KeyOf<Traits>(CompetitionKey::Parse), response);
        SendNotice(KeyOf<Traits>(CompetitionKey::ParseResults),
                   response ? Engine::Users::RawDictionary(response->Body) : Engine::Users::RawDictionary());
        SendNotice(Traits::ShowRewardsKey);
        if constexpr (Traits::IsTournament) {
            if (proxy && proxy->IsPlacementTabEnabled()) {
                proxy->SetIsPlacementTabEnabled(false);
                SendNotice(Project::UI::RewardsNoticeKey::AddTourneyPlacementTab);
            }
        }
    }
};

// The collection's reply, whatever it holds: the player is loaded again.
template <class Traits>
class RewardResponseCommand : public Quillon::Patterns::CustomCommand<Engine::Http::HttpResponsePtr> {
public:
    void Execute(const Engine::Http::HttpResponsePtr&) override {
        SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
    }
};

// The history reply: the place counts and the past competitions replace the player's record.
// A value that does not convert leaves the player's record as it was (one error line).
template <class Traits>
class UsersPlacesResponseCommand : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse&) override {
        using Engine::Utils::RawRead::FindObject;
        typename Traits::Info info;
        try {
            if (body.contains("places")) {
                if (const auto* places = FindObject(body, "places"))
                    Engine::Utils::RawRead::Within("places", [&] {
                        auto& p = info.Places;
                        Detail::ReadInt(*places, "place1", p.Place1);
                        Detail::ReadInt(*places, "place2", p.Place2);
                        Detail::ReadInt(*places, "place3", p.Place3);
                        Detail::ReadInt(*places, "platinum", p.Platinum);
                        Detail::ReadInt(*places, "gold", p.Gold);
                        Detail::ReadInt(*places, "silver", p.Silver);
                        Detail::ReadInt(*places, "bronze", p.Bronze);
                        Detail::ReadInt(*places, "count", p.Count);
                    });
            }
            if (body.contains("history")) {
                info.History = std::make_shared<std::vector<typename Traits::History>>();
                if (const auto* history = FindObject(body, "history"))
                    Engine::Utils::RawRead::Within("history", [&] {
                        Engine::Utils::RawRead::Entries(*history,
                                                        [&](std::string_view, const boost::json::value& v) {
                                                            if (const auto* raw = v.if_object())
                                                                info.History->push_back(ReadHistory(*raw));
                                                        });
                    });
            }
        } catch (const Engine::Utils::RawDataError& error) {
            Engine::Utils::Log::Error("The history was not read: \"{0}\" {1}", error.Key(), error.Reason(),
                                      Detail::CallerFile(*this), "OnResponse");
            return;
        }
        if (!HasProxy<Engine::Users::IPlayerProxy>()) return;
        if (const auto player = GetProxy<Engine::Users::IPlayerProxy, Project::Users::IProjectPlayerProxy>())
            Traits::SetInfo(*player, info);
    }

private:
    static typename Traits::History ReadHistory(const boost::json::object& raw) {
        typename Traits::History record;
        Detail::ReadInt(raw, Traits::HistoryIdKey, Traits::HistoryId(record));
        Detail::ReadText(raw, "league", record.League);
        if (!record.League) record.League = std::string();
        Detail::ReadInt(raw, "place", record.Place);
        record.DateEnd = Platform::DateTime::UnixEpoch();
        Detail::ReadTime(raw, "dateEnd", record.DateEnd);
        if (const auto* award = raw.if_contains("award"))
            record.Award = award->is_object()
                               ? std::make_shared<const boost::json::object>(award->as_object())
                               : nullptr;
        else
            record.Award = std::make_shared<const boost::json::object>();
        return record;
    }
};

// The competitions list of a load reply.
template <class Traits>
class ParseCommand : public Quillon::Patterns::CustomCommand<Engine::Http::HttpResponsePtr> {
    using Record = typename Traits::Data;
    using User = typename Traits::User;
    using League = typename Traits::League;

public:
    void Execute(const Engine::Http::HttpResponsePtr& response) override {
        const std::string file = Detail::CallerFile(*this);
        const auto* body = Engine::Http::ReadSucceededBody(response.get(), file, "Execute");
        if (!body) return;
        const auto* list = Engine::Utils::RawRead::FindObject(*body, Traits::ListKey);
        if (!list) {
            Engine::Utils::Log::Error(
                "Response doesn't contain \"{0}\" field or its value doesn't match IDictionary<string, "
                "object> type",
                Traits::ListKey, file, "Execute");
            return;
        }
        const auto proxy = GetProxy<typename Traits::Interface, typename Traits::Proxy>();
        if (!proxy) return;
        _playerId = PlayerId();
        const auto before = proxy->GetAll();
        std::set<std::int32_t> named;
        for (const auto& member : *list) {
            const auto* raw = member.value().if_object();
            if (!raw || !raw->contains("id")) continue;
            std::int32_t id = 0;
            try {
                id = Detail::Int(raw->at("id"));
            } catch (const std::exception&) {
                Engine::Utils::Log::Error(
                    "The entry \"{0}\" of \"{1}\" was skipped: its \"id\" does not convert",
                    std::string_view(member.key()), Traits::ListKey, file, "Execute");
                continue;
            }
            named.insert(id);
            auto record = proxy->GetById(id);
            auto copy = record ? std::make_shared<Record>(*record) : std::make_shared<Record>();
            copy->Id = id;
            std::vector<std::vector<std::string>> nameRequests;
            try {
                ReadRecord(*raw, *copy, *proxy, nameRequests);
            } catch (const Engine::Utils::RawDataError& error) {
                Engine::Utils::Log::Error("The entry {0} of \"{1}\" was kept as it was: \"{2}\" {3}", id,
                                          Traits::ListKey, error.Key(), error.Reason(), file, "Execute");
                continue;
            }
            if (record) {
                *record = *copy;
            } else {
                record = copy;
            }
            proxy->Add(id, record);
            for (auto& ids : nameRequests)
                SendNotice(Engine::UsersStorage::UsersStorageApiConfig::GetUsersData().RequestNoticeKey(),
                           Engine::UsersStorage::ExternalIdList(
                               std::make_shared<std::vector<std::string>>(std::move(ids))));
        }
        for (const auto& [id, competition] : before)
            if (!named.contains(id)) proxy->Remove(id);
        proxy->ResetActive();
        SendNotice(KeyOf<Traits>(CompetitionKey::Updated));
    }

private:
    std::optional<std::string> PlayerId() const {
        if (!HasProxy<Engine::Users::IPlayerProxy>()) return std::nullopt;
        const auto player = GetProxy<Engine::Users::IPlayerProxy>();
        return player ? player->GetExternalId() : std::nullopt;
    }

    bool NameMissing(const std::optional<std::string>& id) const {
        if (!id || id->empty() || !HasProxy<Engine::Users::IAnotherPlayerProxy>()) return id && !id->empty();
        const auto others = GetProxy<Engine::Users::IAnotherPlayerProxy>();
        return !others->HasData(id) || others->GetFirstName(id).value_or(std::string()).empty();
    }

    template <class TProxy>
    void ReadRecord(const boost::json::object& raw, Record& record, const TProxy& proxy,
                    std::vector<std::vector<std::string>>& nameRequests) {
        using namespace Engine::Utils;
        Detail::ReadTime(raw, "startDateTimestamp", record.StartDate);
        if constexpr (Traits::IsTournament) Detail::ReadInt(raw, "lastRoomShift", record.LastHallShift);
        Detail::ReadInt(raw, "updated", record.Updated);
        RawRead::Bool(raw, "hidden", record.Hidden);
        RawRead::Bool(raw, "running", record.Running);
        RawRead::Bool(raw, "completed", record.Completed);
        [[maybe_unused]] const std::int32_t oldMtime = [&] {
            if constexpr (Traits::IsTournament) {
                const std::int32_t old = record.Mtime;
                Detail::ReadInt(raw, "mtime", record.Mtime);
                return old;
            } else {
                return 0;
            }
        }();
        if (const auto* leagues = raw.if_contains("leagues"))
            if (const auto* object = leagues->if_object())
                RawRead::Within("leagues", [&] { record.Leagues = ReadLeagues(*object); });
        if (raw.contains("totalUsers")) {
            Detail::ReadInt(raw, "totalUsers", record.TotalUsers);
            if (record.Leagues) ComputeLimits(*record.Leagues, record.TotalUsers);
        }
        if constexpr (Traits::IsTournament) {
            if (record.Mtime > oldMtime || record.NeedForceLoad)
                ReadUsers(raw, "users", record, proxy, true, record.Users, nameRequests);
        } else {
            ReadUsers(raw, "firstFiveUsers", record, proxy, false, record.FirstFiveUsers, nameRequests);
            ReadUsers(raw, "users", record, proxy, true, record.Users, nameRequests);
        }
        if (const auto* scores = RawRead::FindObject(raw, "scores"))
            RawRead::Within("scores", [&] {
                auto table = std::make_shared<typename Traits::Score>();
                Detail::ReadInt(*scores, "daub", table->Daub);
                Detail::ReadInt(*scores, "bingo", table->Bingo);
                Detail::ReadInt(*scores, "bingo1", table->Bingo1);
                Detail::ReadInt(*scores, "bingo2", table->Bingo2);
                Detail::ReadInt(*scores, "bingo3", table->Bingo3);
                record.Scores = std::move(table);
            });
        if constexpr (Traits::IsTournament) record.NeedForceLoad = false;
    }

    typename Traits::LeagueArray ReadLeagues(const boost::json::object& raw) {
        const std::size_t count = raw.size();
        typename Traits::LeagueArray leagues(count);
        std::vector<bool> filled(count, false);
        for (const auto& member : raw) {
            const std::string_view name(member.key());
            const auto index = Detail::LeagueIndexOf(name, count);
            if (!index || filled[*index]) {
                Engine::Utils::Log::Error(
                    "The league \"{0}\" was skipped: its name is not a free index below {1}", name, count,
                    Detail::CallerFile(*this), "Execute");
                continue;
            }
            filled[*index] = true;
            const auto* object = member.value().if_object();
            if (!object) continue;
            Engine::Utils::RawRead::Within(name, [&] {
                League league;
                Detail::ReadText(*object, "code", league.Code);
                Detail::ReadDouble(*object, "percentUsers", league.PercentUsers);
                league.Award = Detail::ReadAward<Traits>(*object);
                leagues[*index] = std::move(league);
            });
        }
        if constexpr (!Traits::IsTournament) {
            League other;
            other.Code = Traits::OtherLeagueCode();
            leagues.push_back(std::move(other));
        }
        return leagues;
    }

    // The places are worked out in doubles and clamped to 32 bits: a huge share or user count
    // would otherwise wrap round to negative limits and put players in the wrong league and
    // award tier. A clamped list says so once.
    void ComputeLimits(typename Traits::LeagueArray& leagues, std::int32_t totalUsers) const {
        bool clamped = false;
        const auto place = [&clamped](double value) {
            constexpr double low = static_cast<double>(std::numeric_limits<std::int32_t>::min());
            constexpr double high = static_cast<double>(std::numeric_limits<std::int32_t>::max());
            if (value >= low && value <= high) return static_cast<std::int32_t>(value);
            clamped = true;  // NaN (an infinite share of no users) stands at the last place too
            return value < 0 ? std::numeric_limits<std::int32_t>::min()
                             : std::numeric_limits<std::int32_t>::max();
        };
        std::int32_t previous = 0;
        for (auto& league : leagues) {
            const double next = static_cast<double>(previous) + 1.0;
            league.StartPlace = place(next);
            if (league.PercentUsers > 0)
                league.Limit = place(std::ceil(league.PercentUsers * static_cast<double>(totalUsers)) +
                                     static_cast<double>(Traits::LimitExtra));
            else
                league.Limit = place(next);
            previous = league.Limit;
        }
        if (clamped)
            Engine::Utils::Log::Warn("The league limits for {0} users were clamped to the last place",
                                     totalUsers, Detail::CallerFile(*this), "Execute");
    }

    template <class TProxy, class Rows>
    void ReadUsers(const boost::json::object& raw, std::string_view key, Record& record, const TProxy& proxy,
                   bool takesPlayer, std::optional<Rows>& target,
                   std::vector<std::vector<std::string>>& nameRequests) {
        const auto* users = Engine::Utils::RawRead::FindObject(raw, key);
        if (!users) return;
        Rows rows;
        std::vector<std::string> missing;
        Engine::Utils::RawRead::Entries(*users, [&](std::string_view, const boost::json::value& value) {
            const auto* row = value.if_object();
            if (!row) return;
            User user;
            Detail::ReadText(*row, "idExternal", user.ExternalId);
            Detail::ReadInt(*row, "place", user.Place);
            if constexpr (Traits::IsTournament) Detail::ReadInt(*row, "newPlace", user.NewPlace);
            Detail::ReadInt(*row, "score", user.Score);
            const std::int32_t index = proxy.LeagueIndex(user.Place, record.Leagues);
            if (index >= 0) {
                user.LeagueCode = (*record.Leagues)[static_cast<std::size_t>(index)].Code;
                if constexpr (Traits::IsTournament)
                    user.Percents = (*record.Leagues)[static_cast<std::size_t>(index)].PercentUsers;
            } else {
                user.LeagueCode = Traits::OtherLeagueCode();
                if constexpr (Traits::IsTournament) user.Percents = 1.0;
            }
            if (takesPlayer && user.ExternalId && user.ExternalId == _playerId) {
                if constexpr (Traits::IsTournament)
                    if (user.NewPlace == 0) user.NewPlace = record.CurrentUser.NewPlace;
                record.CurrentUser = user;
            } else if (NameMissing(user.ExternalId)) {
                missing.push_back(*user.ExternalId);
            }
            rows.push_back(std::move(user));
        });
        if (!missing.empty()) nameRequests.push_back(std::move(missing));
        target = std::move(rows);
    }

    std::optional<std::string> _playerId;
};

// The finished competitions of a load reply ("awards"), for the end-reward popup.
template <class Traits>
class ParseResultCommand : public Quillon::Patterns::CustomCommand<Engine::Users::RawDictionary> {
public:
    void Execute(const Engine::Users::RawDictionary& body) override {
        const std::string file = Detail::CallerFile(*this);
        if (!body) {
            Engine::Utils::Log::Error("Raw data is null", file, "Execute");
            return;
        }
        const auto* awards = Engine::Utils::RawRead::FindObject(*body, "awards");
        if (!awards) return;
        const auto results = GetProxy<typename Traits::ResultList>();
        if (!results) return;
        for (const auto& member : *awards) {
            const auto* raw = member.value().if_object();
            if (!raw) break;
            try {
                typename Traits::Result result;
                Engine::Utils::RawRead::Within(std::string_view(member.key()), [&] {
                    Detail::ReadInt(*raw, Traits::ResultIdKey, Traits::ResultId(result));
                    Detail::ReadInt(*raw, "place", result.Place);
                    Detail::ReadInt(*raw, "totalUsers", result.TotalUsers);
                    result.MinLeague = Detail::ReadResultLeague<Traits>(*raw, "minLeague");
                    result.League = Detail::ReadResultLeague<Traits>(*raw, "league");
                });
                results->SetData(Traits::ResultId(result), result);
            } catch (const Engine::Utils::RawDataError& error) {
                Engine::Utils::Log::Error("The results were read up to a bad entry: \"awards/{0}\" {1}",
                                          error.Key(), error.Reason(), file, "Execute");
                break;
            }
        }
    }
};

// ---- scores, awards, timer ----

// The round's score: every running competition takes it as UserScores (every other one 0); the
// tournament also estimates the player's new place from the rows it holds and, when those rows
// do not reach the estimate, asks the next load for the participant list. Then the results load.
template <class Traits>
class CalculateScoresCommand : public Quillon::Patterns::CustomCommand<std::int32_t> {
public:
    void Execute(const std::int32_t& score) override {
        const auto proxy = GetProxy<typename Traits::Interface, typename Traits::Proxy>();
        if (proxy)
            for (const auto& [id, competition] : proxy->GetAll()) {
                if (!competition) continue;
                if (!competition->Running) {
                    competition->UserScores = 0;
                    continue;
                }
                competition->UserScores = score;
                if constexpr (Traits::IsTournament) Estimate(*competition, score);
            }
        SendNotice(KeyOf<Traits>(CompetitionKey::GetResults));
    }

private:
    template <class Record>
    static void Estimate(Record& competition, std::int32_t score) {
        auto user = competition.CurrentUser;
        if (user == typename Traits::User{}) return;
        std::int32_t i = -1;
        if (competition.Users)
            for (std::size_t k = 0; k < competition.Users->size(); ++k)
                if ((*competition.Users)[k] == user) {
                    i = static_cast<std::int32_t>(k);
                    break;
                }
        user.NewPlace = user.Place;
        bool checkForce = true;
        if (i >= 1) {
            while (i >= 1 &&
                   (*competition.Users)[static_cast<std::size_t>(i - 1)].Score < user.Score + score) {
                --user.NewPlace;
                --i;
            }
            if (i > 3) checkForce = false;
        }
        if (checkForce && user.NewPlace > i + 1) competition.NeedForceLoad = true;
        competition.CurrentUser = user;
    }
};

// Collecting a finished competition's award (payload its id; 0 or less does nothing).
template <class Traits>
class CollectAwardCommand : public Quillon::Patterns::CustomCommand<std::int32_t> {
public:
    void Execute(const std::int32_t& id) override {
        if (id <= 0) return;
        SendNotice(Traits::Config::Reward().RequestNoticeKey(),
                   IdList(std::make_shared<std::vector<std::int32_t>>(1, id)));
    }
};

// The server clock's tick (payload its UTC time).
template <class Traits>
class UpdateTimeCommand : public Quillon::Patterns::CustomCommand<Platform::DateTime> {
public:
    void Execute(const Platform::DateTime& serverTime) override {
        if (const auto proxy = GetProxy<typename Traits::Interface>()) proxy->Update(serverTime);
    }
};

}  // namespace Project::Competition
