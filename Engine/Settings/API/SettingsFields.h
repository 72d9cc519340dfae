#pragma once
// How the settings parsers copy the "gameConfig" keys into their records: a table of keys, each
// with the conversion of its field (the shared raw-value conversions of RawRead.h), applied
// copy-when-present. A value that does not convert is logged and the field keeps its value; the
// rest of the table goes on. Then the record is flushed with its secrets left out.
#include <fmt/format.h>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Engine/LocalStorage/API/DataConverter.h"
#include "Engine/LocalStorage/API/FlushDataNotice.h"
#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"
#include "Engine/LocalStorage/API/StorageSlots.h"
#include "Engine/Settings/API/SettingsSecrets.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RawRead.h"
#include "Framework/Core/TypeKey.h"
#include "Framework/Patterns/Communicator.h"

namespace Engine::Settings {

template <class R>
struct SettingField {
    const char* key;
    // Converts and stores the value; raises when it does not convert (nothing is stored then).
    std::function<void(R&, const boost::json::value&)> store;
};

// The field conversions: text (null the empty text), 32- and 64-bit integers, switches (loose
// boolean).
template <class R>
std::function<void(R&, const boost::json::value&)> AsText(std::optional<std::string> R::*member) {
    return [member](R& record, const boost::json::value& value) {
        record.*member = Utils::RawConvert::Text(value);
    };
}
template <class R>
std::function<void(R&, const boost::json::value&)> AsInt(std::int32_t R::*member) {
    return [member](R& record, const boost::json::value& value) {
        record.*member = Utils::RawConvert::Int(value);
    };
}
template <class R>
std::function<void(R&, const boost::json::value&)> AsInt(std::int64_t R::*member) {
    return [member](R& record, const boost::json::value& value) {
        record.*member = Utils::RawConvert::Int64(value);
    };
}
template <class R>
std::function<void(R&, const boost::json::value&)> AsSwitch(bool R::*member) {
    return [member](R& record, const boost::json::value& value) {
        record.*member = Utils::RawConvert::LooseBool(value);
    };
}

// Runs `store` for a present key, logging (at the caller's place) a value that does not convert.
inline void StoreWhenPresent(const boost::json::object& raw, std::string_view key,
                             const std::function<void(const boost::json::value&)>& store,
                             Utils::Log::Caller caller = Utils::Log::Caller::current()) {
    const auto* value = raw.if_contains(boost::json::string_view(key.data(), key.size()));
    if (!value) return;
    try {
        store(*value);
    } catch (const std::exception& error) {
        Utils::Log::Error("The setting \"{0}\" cannot be converted, so it keeps its value: {1}", key,
                          error.what(), caller);
    }
}

template <class R>
void CopyWhenPresent(R& record, const boost::json::object& raw, std::span<const SettingField<R>> fields,
                     Utils::Log::Caller caller = Utils::Log::Caller::current()) {
    for (const auto& field : fields) {
        StoreWhenPresent(
            raw, field.key, [&](const boost::json::value& value) { field.store(record, value); }, caller);
    }
}

// FlushData of the record under its type's name: the secrets go to protected storage and the file
// gets a copy without them.
template <class R>
void FlushSettings(Quillon::Patterns::NoticeDispatcher& sender, const R& record) {
    const std::string name = Quillon::TypeName<R>();
    auto storage = LocalStorage::ProtectedStorageSlot::Get();
    if (storage && !SettingsSecrets::Keep(record, name, *storage)) {
        Utils::Log::Warn("The secrets of {0} could not all be kept in protected storage", name);
    }
    sender.SendNotice(LocalStorage::LocalStorageNoticeKey::FlushData,
                      LocalStorage::FlushDataNotice(name, SettingsSecrets::WithoutSecrets(record)));
}

}  // namespace Engine::Settings
