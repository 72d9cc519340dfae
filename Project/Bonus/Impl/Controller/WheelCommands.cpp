/*
 * Reads the wheel's sectors and the return bonus table from the game data, and turns the spin and
 * chest replies into notices for the screen. The sectors stored by ParseWheelsCommand are what the
 * spin reply is later checked against, so a spin can be shown only after its slot has been parsed.
 * Parsing reports bad data and carries on, whereas a spin reply that cannot be used closes the
 * wheel. Chest amounts reach their popup through UIStateProxy, not through the notice.
 */
#include "Project/Bonus/Impl/Controller/WheelCommands.h"
#include "Project/Bonus/Impl/Controller/BonusCommands.h"

#include "Engine/DataLists/API/GameDataSection.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RawRead.h"
#include "Project/Bonus/API/BonusNotices.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <boost/json.hpp>

namespace Project::Bonus {

namespace {

namespace json = boost::json;
using Engine::DataLists::GameDataSection;
using Engine::Utils::Log;
using Engine::Utils::RawDataError;
namespace RawConvert = Engine::Utils::RawConvert;
namespace RawRead = Engine::Utils::RawRead;
using Project::UI::PopupConfig;

const GameDataSection::Names kWheelNames{"ParseWheelsCommand", "wheel", "id"};
const GameDataSection::Names kReturnBonusNames{"ParseReturnBonusCommand", "returnBonus", "v"};
constexpr const char* kSpinFile = "CollectDailyWheelResponseCommand.cpp";
constexpr const char* kChestFile = "OpenChestResponseCommand.cpp";

// A required integer of a reply: a RawDataError naming the key when it is missing or unreadable.
std::int32_t RequiredInt(const json::object& raw, std::string_view key) {
    return RawRead::Require(raw, key, RawConvert::Int);
}

}  // namespace

void ParseWheelsCommand::Execute(const Engine::App::GameData& gameData) {
    if (auto sectors = GetProxy<WheelSectorListProxy>()) Parse(&gameData, *sectors);
}

// Static and handed its proxy, so it can run without a command instance. Execute passes the
// address of a reference, so the null branch serves other callers.
void ParseWheelsCommand::Parse(const Engine::App::GameData* gameData, WheelSectorListProxy& sectors) {
    if (!gameData) {
        GameDataSection::Error(kWheelNames, "Raw data is null");
        return;
    }
    const json::object* wheel = RawRead::FindObject(*gameData, "wheel");
    if (!wheel) {
        GameDataSection::Error(kWheelNames, "List is null");
        return;
    }
    // The sector is stored under its "slotNum", not under the entry's own key, which serves just
    // to name the entry in the error line. An entry "a" with slotNum 3 becomes sector 3.
    for (const auto& entry : *wheel) {
        const json::object* raw = entry.value().if_object();
        // "id" is tested for presence alone; its value is not read, and the slot number identifies
        // the sector.
        if (!raw || !raw->contains("id")) {
            GameDataSection::Error(kWheelNames, "Value is null");
            continue;
        }
        // The try sits inside the loop so that one bad entry costs only itself. The sector is
        // complete before SetData, so a failed read stores nothing of it.
        try {
            WheelSectorData sector{RequiredInt(*raw, "slotNum"), RequiredInt(*raw, "reward"),
                                   RequiredInt(*raw, "chance")};
            sectors.SetData(sector.SlotNum, sector);
        } catch (const RawDataError& error) {
            GameDataSection::Error(kWheelNames, "The sector \"" + std::string(entry.key()) +
                                                    "\" is skipped: \"" + error.Key() + "\" " +
                                                    error.Reason());
        }
    }
}

void ParseReturnBonusCommand::Execute(const Engine::App::GameData& gameData) {
    if (auto returnBonus = GetProxy<ReturnBonusProxy>()) Parse(&gameData, *returnBonus);
}

void ParseReturnBonusCommand::Parse(const Engine::App::GameData* gameData, ReturnBonusProxy& returnBonus) {
    if (!gameData) {
        GameDataSection::Error(kReturnBonusNames, "Raw data is null");
        return;
    }
    const json::object* raw = RawRead::FindObject(*gameData, "returnBonus");
    if (!raw) return;
    // The reads fill a local table that is handed over after the last one succeeds. If day4 is
    // unreadable, the days already read are discarded with it and the proxy keeps its old table
    // whole.
    try {
        ReturnBonusData table;
        table.Days = std::make_shared<std::map<std::int32_t, std::int32_t>>();
        // The amount starts at 0 for each day, so a missing day gets 0 and not the amount of the
        // day before. With day1 = 5 and day3 = 10 alone, the table holds 5, 0, 10, 0, 0, with an
        // entry for each of the five days.
        for (std::int32_t day = 1; day <= 5; ++day) {
            std::int32_t amount = 0;
            RawRead::Int(*raw, "day" + std::to_string(day), amount);
            (*table.Days)[day] = amount;
        }
        RawRead::Int(*raw, "v", table.Version);
        returnBonus.SetData(std::move(table));
    } catch (const RawDataError& error) {
        GameDataSection::Error(kReturnBonusNames, "The return bonus is kept as it was: \"" + error.Key() +
                                                      "\" " + error.Reason());
    }
}

void CollectDailyWheelResponseCommand::OnFailure(const Engine::Http::HttpResponsePtr&) {
    CloseWheel();  // the wheel's popup reloads the player when its spin fails
}

// No popup has been opened for the chest at this point, so unlike a failed spin there is nothing
// to close and the reload is requested directly.
void OpenChestResponseCommand::OnFailure(const Engine::Http::HttpResponsePtr&) {
    ReloadPlayerAfterFailedBonus(*this);
}

void CollectDailyWheelResponseCommand::CloseWheel() {
    // The cast makes the payload a pointer to the base config, not to the popup's own type.
    SendNotice(Engine::UI::UINoticeKey::HideUIComponent,
               static_cast<const Engine::UI::UIComponentConfigBase*>(&PopupConfig::DailyWheel()));
}

// Works in a fixed order: take the bonus time, read the required "daily" fields, check the slot,
// read the optional extras, send the result. Both failure exits come after the first step and
// before the notice, so a listener does not receive a half-read spin.
void CollectDailyWheelResponseCommand::OnResponse(const json::object& body,
                                                  const Engine::Http::HttpResponse&) {
    // The server has taken the spin, so the daily bonus is taken whatever the rest of the reply holds.
    if (HasProxy<Engine::Users::IPlayerProxy>()) {
        auto clock = GetProxy<Engine::ServerTime::ISyncronizedServerTimeService,
                              Engine::ServerTime::ISyncronizedServerTimeService>();
        if (auto player = GetProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>())
            player->SetLastDailyBonusTime(clock ? clock->ServerDateTimeUTC() : Platform::DateTime::UtcNow());
    }

    DailyWheelResponseNotice result;
    try {
        const json::object& daily = RawRead::Require(body, "daily", RawConvert::Object);
        RawRead::Within("daily", [&] {
            result.SlotNum = RequiredInt(daily, "slotNum");
            result.DailyCode = RawRead::Require(daily, "code", RawConvert::Text);
            result.DailyCount = RequiredInt(daily, "reward");
        });
    } catch (const RawDataError& error) {
        Log::Error("The spin reply cannot be read: \"" + error.Key() + "\" " + error.Reason(), kSpinFile,
                   "Execute");
        CloseWheel();
        return;
    }
    auto sectors = GetProxy<WheelSectorListProxy>();
    // Slot 0 is refused before the lookup, even if the list were to hold a sector 0. While the
    // list is missing or empty no slot passes, and the wheel closes.
    if (result.SlotNum == 0 || !sectors || !sectors->HasData(result.SlotNum)) {
        Log::Error(
            "The spin reply's \"daily/slotNum\" " + std::to_string(result.SlotNum) + " names no sector",
            kSpinFile, "Execute");
        CloseWheel();
        return;
    }
    // Each pair ties a key to the field of result it fills, so the loop writes in place. The try
    // is per key: an unreadable "friend" is set back to 0 and "returnBonus" is still read. These
    // extras are optional, so a fault in them is a warning and the spin goes on.
    for (const auto& [key, field] :
         {std::pair{"friend", &result.Friend}, {"returnBonus", &result.ReturnBonus}}) {
        try {
            if (!RawRead::Int(body, key, *field))
                Log::Warn("The spin reply has no \"" + std::string(key) + "\", so it counts 0", kSpinFile,
                          "Execute");
        } catch (const RawDataError& error) {
            Log::Warn("The spin reply's \"" + error.Key() + "\" " + error.Reason() + ", so it counts 0",
                      kSpinFile, "Execute");
            *field = 0;
        }
    }
    SendNotice(ProjectDailyWheelNoticeKey::CollectSpinResponse, result);
}

// A reply with neither "credits" nor "boosters" still replaces the popup's states, with an empty
// set, and shows the popup.
void OpenChestResponseCommand::OnResponse(const json::object& body, const Engine::Http::HttpResponse&) {
    Engine::UI::ComponentStates states;
    // Converts one amount and stores it under its name. The catch is here, not around the whole
    // reply, so a bad amount loses its own entry and the others stay.
    const auto amount = [&](std::string_view name, const json::value& value) {
        try {
            states[std::string(name)] = RawConvert::Int(value);
        } catch (const std::exception&) {
            Log::Warn(
                "The chest reply's amount of \"" + std::string(name) + "\" is not a number, so it is dropped",
                kChestFile, "Execute");
        }
    };
    if (const json::value* credits = body.if_contains("credits")) amount("credits", *credits);
    if (const json::object* boosters = RawRead::FindObject(body, "boosters")) {
        for (const auto& [code, value] : *boosters) {
            // Credits and boosters share one map, so this entry would overwrite the real credits.
            // With credits 50 and a booster "credits" of 3, the popup keeps 50.
            if (code == "credits") {
                Log::Warn(std::string("The chest reply names a booster \"credits\", so it is dropped"),
                          kChestFile, "Execute");
                continue;
            }
            amount(code, value);
        }
    }
    // The states are stored and the popup is shown under the same config pointer. Storing comes
    // first so that the amounts are in place when the popup opens; without a state store it is
    // shown all the same.
    const auto* popup = static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::BingoChestReward());
    if (auto store = GetProxy<Engine::UI::UIStateProxy>()) store->SetComponentStates(popup, states);
    SendNotice(Engine::UI::UINoticeKey::ShowPopup, popup);
}

}  // namespace Project::Bonus
