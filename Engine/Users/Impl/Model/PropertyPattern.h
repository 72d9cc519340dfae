#pragma once
// The few forms every generated accessor of the player proxies takes, written once. A proxy's
// .cpp expands its property table (IPlayerProxy.h, IAnotherPlayerProxy.h) with a row macro that
// picks the read form and the write form by the row's names:
//
//     ENGINE_USERS_IF_GENERATED_Stored(int PlayerProxy::GetCoins() const {
//         ENGINE_USERS_READ_Stored(Component<UserDataComponent>().Coins) })
//     ENGINE_USERS_IF_GENERATED_IfChanged(void PlayerProxy::SetCoins(int value) {
//         ENGINE_USERS_WRITE_IfChanged(Component<UserDataComponent>().Coins, value,
//                                      PlayerNoticeKey::CoinsChanged) })
//
// Custom reads and writes are written by hand, so their rows generate nothing. The write forms
// call the proxy's SetIfChanged / SetAlways / SendPlayerNotice; the optional trailing arguments
// go first to those calls (the other players' proxy passes the user's id there). A game proxy
// with its own table uses the same forms.
#include "Engine/Users/API/UserDataRecords.h"

#include <utility>

// ---- which rows generate code ----
#define ENGINE_USERS_IF_GENERATED_Stored(...) __VA_ARGS__
#define ENGINE_USERS_IF_GENERATED_Copy(...) __VA_ARGS__
#define ENGINE_USERS_IF_GENERATED_Plain(...) __VA_ARGS__
#define ENGINE_USERS_IF_GENERATED_IfChanged(...) __VA_ARGS__
#define ENGINE_USERS_IF_GENERATED_Always(...) __VA_ARGS__
#define ENGINE_USERS_IF_GENERATED_CopyAlways(...) __VA_ARGS__
#define ENGINE_USERS_IF_GENERATED_Custom(...)

// ---- reads ----
// The stored value (tables the stored object itself).
#define ENGINE_USERS_READ_Stored(field) return field;
// A new copy of the stored table; none stays none.
#define ENGINE_USERS_READ_Copy(field) return ::Engine::Users::CopyOf(field);

// ---- writes ----
// Stores silently.
#define ENGINE_USERS_WRITE_Plain(field, value, notice, ...) field = std::move(value);
// Stores and announces only a different value.
#define ENGINE_USERS_WRITE_IfChanged(field, value, notice, ...) \
    SetIfChanged(__VA_ARGS__ __VA_OPT__(, ) field, std::move(value), notice);
// Stores and announces on every call.
#define ENGINE_USERS_WRITE_Always(field, value, notice, ...) \
    SetAlways(__VA_ARGS__ __VA_OPT__(, ) field, std::move(value), notice);
// Stores a new copy of the given table, silently; none stays none.
#define ENGINE_USERS_WRITE_Copy(field, value, notice, ...) field = ::Engine::Users::CopyOf(value);
// Stores a new copy and announces the table it was given, on every call.
#define ENGINE_USERS_WRITE_CopyAlways(field, value, notice, ...) \
    field = ::Engine::Users::CopyOf(value);                      \
    SendPlayerNotice(__VA_ARGS__ __VA_OPT__(, ) notice, value);
