#pragma once
// The one schema of the player property tables and the forms every table expands with. The
// engine's tables (IPlayerProxy.h, IAnotherPlayerProxy.h) and the game's (IProjectPlayerProxy.h,
// IProjectAnotherPlayerProxy.h) all have the columns
//
//     X(component, type, name, read, write, notice)
//
//   component  the data component of the user that holds the field
//   read       Stored      the stored value (tables the stored object itself)
//              Copy        a new copy of the stored table (none stays none)
//              Custom      written by hand in the proxy
//   write      Plain       stores silently
//              IfChanged   stores; sends `notice` only when the value differs
//              Always      stores; sends `notice` on every call
//              Copy        stores a new copy of the given table, silently (none stays none)
//              CopyIfAny   stores a new copy of the given table, silently; none is ignored
//              CopyAlways  stores a new copy; always sends `notice` with the table it was given
//              Custom      written by hand in the proxy
//              None        the interface has no setter
//   notice     the notice key's value (of the proxy's notice key enum), None when nothing is sent
//
// and each row gives `type Get<name>() const` and, unless write is None, `void Set<name>(type)`
// (the other users' tables take `const OptionalText& id` first). An interface declares its rows
// with ENGINE_USERS_DECLARE_*_PROPERTY, a proxy overrides them with ENGINE_USERS_OVERRIDE_*_PROPERTY
// and defines the generated ones in its .cpp with ENGINE_USERS_DEFINE_*_PROPERTY:
//
//     #define ROW(...) ENGINE_USERS_DEFINE_PLAYER_PROPERTY(PlayerProxy, PlayerNoticeKey, __VA_ARGS__)
//     ENGINE_USERS_PLAYER_PROPERTIES(ROW)
//     #undef ROW
//
// The write forms call the proxy's SetIfChanged / SetAlways / SendPlayerNotice, and read the field
// through the proxy's Component<component>() (Component<component>(id) for other users).
#include "Engine/Users/API/UserDataRecords.h"

#include <utility>

// ---- which rows have a setter ----
#define ENGINE_USERS_IF_SETTER_Plain(...) __VA_ARGS__
#define ENGINE_USERS_IF_SETTER_IfChanged(...) __VA_ARGS__
#define ENGINE_USERS_IF_SETTER_Always(...) __VA_ARGS__
#define ENGINE_USERS_IF_SETTER_Copy(...) __VA_ARGS__
#define ENGINE_USERS_IF_SETTER_CopyIfAny(...) __VA_ARGS__
#define ENGINE_USERS_IF_SETTER_CopyAlways(...) __VA_ARGS__
#define ENGINE_USERS_IF_SETTER_Custom(...) __VA_ARGS__
#define ENGINE_USERS_IF_SETTER_None(...)

// ---- which reads and writes generate code ----
#define ENGINE_USERS_IF_GENERATED_Stored(...) __VA_ARGS__
#define ENGINE_USERS_IF_GENERATED_Copy(...) __VA_ARGS__
#define ENGINE_USERS_IF_GENERATED_Plain(...) __VA_ARGS__
#define ENGINE_USERS_IF_GENERATED_IfChanged(...) __VA_ARGS__
#define ENGINE_USERS_IF_GENERATED_Always(...) __VA_ARGS__
#define ENGINE_USERS_IF_GENERATED_CopyIfAny(...) __VA_ARGS__
#define ENGINE_USERS_IF_GENERATED_CopyAlways(...) __VA_ARGS__
#define ENGINE_USERS_IF_GENERATED_Custom(...)
#define ENGINE_USERS_IF_GENERATED_None(...)

// ---- reads ----
#define ENGINE_USERS_READ_Stored(field) return field;
#define ENGINE_USERS_READ_Copy(field) return ::Engine::Users::CopyOf(field);

// ---- writes (the optional trailing arguments go first to the proxy's calls: the user's id) ----
#define ENGINE_USERS_WRITE_Plain(field, value, notice, ...) field = std::move(value);
#define ENGINE_USERS_WRITE_IfChanged(field, value, notice, ...) \
    SetIfChanged(__VA_ARGS__ __VA_OPT__(, ) field, std::move(value), notice);
#define ENGINE_USERS_WRITE_Always(field, value, notice, ...) \
    SetAlways(__VA_ARGS__ __VA_OPT__(, ) field, std::move(value), notice);
#define ENGINE_USERS_WRITE_Copy(field, value, notice, ...) field = ::Engine::Users::CopyOf(value);
#define ENGINE_USERS_WRITE_CopyIfAny(field, value, notice, ...) \
    if (value) field = ::Engine::Users::CopyOf(value);
#define ENGINE_USERS_WRITE_CopyAlways(field, value, notice, ...) \
    field = ::Engine::Users::CopyOf(value);                      \
    SendPlayerNotice(__VA_ARGS__ __VA_OPT__(, ) notice, value);

// ---- the local player's rows ----
#define ENGINE_USERS_DECLARE_PLAYER_PROPERTY(component, type, name, read, write, notice) \
    virtual type Get##name() const = 0;                                                  \
    ENGINE_USERS_IF_SETTER_##write(virtual void Set##name(type value) = 0;)
#define ENGINE_USERS_OVERRIDE_PLAYER_PROPERTY(component, type, name, read, write, notice) \
    type Get##name() const override;                                                      \
    ENGINE_USERS_IF_SETTER_##write(void Set##name(type value) override;)
#define ENGINE_USERS_DEFINE_PLAYER_PROPERTY(proxy, noticeKey, component, type, name, read, write, notice) \
    ENGINE_USERS_IF_GENERATED_##read(type proxy::Get##name()                                              \
                                         const {ENGINE_USERS_READ_##read(Component<component>().name)})   \
        ENGINE_USERS_IF_GENERATED_##write(void proxy::Set##name(type value){                              \
            ENGINE_USERS_WRITE_##write(Component<component>().name, value, noticeKey::notice)})

// ---- the other users' rows ----
#define ENGINE_USERS_DECLARE_ANOTHER_PLAYER_PROPERTY(component, type, name, read, write, notice) \
    virtual type Get##name(const OptionalText& id) const = 0;                                    \
    ENGINE_USERS_IF_SETTER_##write(virtual void Set##name(const OptionalText& id, type value) = 0;)
#define ENGINE_USERS_OVERRIDE_ANOTHER_PLAYER_PROPERTY(component, type, name, read, write, notice) \
    type Get##name(const OptionalText& id) const override;                                        \
    ENGINE_USERS_IF_SETTER_##write(void Set##name(const OptionalText& id, type value) override;)
#define ENGINE_USERS_DEFINE_ANOTHER_PLAYER_PROPERTY(proxy, noticeKey, component, type, name, read, write, \
                                                    notice)                                               \
    ENGINE_USERS_IF_GENERATED_##read(type proxy::Get##name(const OptionalText& id)                        \
                                         const {ENGINE_USERS_READ_##read(Component<component>(id).name)}) \
        ENGINE_USERS_IF_GENERATED_##write(void proxy::Set##name(const OptionalText& id, type value){      \
            ENGINE_USERS_WRITE_##write(Component<component>(id).name, value, noticeKey::notice, id)})
