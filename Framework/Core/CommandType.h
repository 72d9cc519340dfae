#pragma once
// A command type as the controller stores it: the class's type key plus how to make a fresh
// object of it and how to run it. Made with CommandType::Of<TCommand>(); equal when the class is.
#include <any>
#include <memory>
#include <new>
#include <type_traits>

#include "Framework/Core/TypeKey.h"
#include "Framework/Interfaces/IParticipants.h"

namespace Quillon {

namespace Detail {
template <class T, class = void>
struct CustomNoticeOf {
    using type = void;
};
template <class T>
struct CustomNoticeOf<T, std::void_t<typename T::NoticeType>> {
    using type = std::conditional_t<std::is_base_of_v<Interfaces::ICustomCommand<typename T::NoticeType>, T>,
                                    typename T::NoticeType, void>;
};
}  // namespace Detail

struct CommandTypeInfo {
    TypeKey type;
    bool manual;              // carries IDestoryableManually
    bool simple;              // implements ISimpleCommand
    bool custom;              // implements ICustomCommand<payloadType>
    TypeKey payloadType;      // the payload type of ICustomCommand, or Void
    TypeKey customInterface;  // ICustomCommand<payloadType>, or Void
    std::size_t size;         // sizeof the class
    std::size_t align;        // alignof the class
    // A new object at `where` (size and align as above); ended by its virtual destructor.
    Interfaces::ICommand* (*construct)(void* where);
    Interfaces::ICommand* (*create)();
    std::shared_ptr<Interfaces::ICommand> (*createShared)();
    void (*executeSimple)(Interfaces::ICommand*);
    void (*executeCustom)(Interfaces::ICommand*, const void* payload);
    const void* (*fromAny)(const std::any&);
};

template <class T>
concept CommandClass = std::is_base_of_v<Interfaces::ICommand, T> && std::is_default_constructible_v<T> &&
    !std::is_abstract_v<T>;

class CommandType {
public:
    template <CommandClass T>
    static CommandType Of() {
        return CommandType(&InfoOf<T>());
    }

    TypeKey Key() const { return _info->type; }
    operator TypeKey() const { return _info->type; }  // NOLINT: a command type is keyed by its class
    const std::string& Name() const { return _info->type.Name(); }
    const CommandTypeInfo& Info() const { return *_info; }
    bool IsSimple() const { return _info->simple; }
    // Whether the class implements ICustomCommand<T> for exactly this payload type.
    bool IsCustomOf(const TypeKey& payload) const { return _info->custom && _info->payloadType == payload; }

    friend bool operator==(const CommandType& a, const CommandType& b) {
        return a._info->type == b._info->type;
    }
    std::size_t Hash() const { return _info->type.Hash(); }

private:
    explicit CommandType(const CommandTypeInfo* info) : _info(info) {}

    template <class T>
    static const CommandTypeInfo& InfoOf() {
        using P = typename Detail::CustomNoticeOf<T>::type;
        static const CommandTypeInfo info = [] {
            CommandTypeInfo i{TypeKey::Of<T>(),
                              std::is_base_of_v<Interfaces::IDestoryableManually, T>,
                              std::is_base_of_v<Interfaces::ISimpleCommand, T>,
                              !std::is_void_v<P>,
                              TypeKey::Of<P>(),
                              TypeKey::Of<void>(),
                              sizeof(T),
                              alignof(T),
                              [](void* where) -> Interfaces::ICommand* { return ::new (where) T(); },
                              []() -> Interfaces::ICommand* { return new T(); },
                              []() -> std::shared_ptr<Interfaces::ICommand> { return std::make_shared<T>(); },
                              nullptr,
                              nullptr,
                              nullptr};
            if constexpr (std::is_base_of_v<Interfaces::ISimpleCommand, T>) {
                i.executeSimple = [](Interfaces::ICommand* c) {
                    static_cast<Interfaces::ISimpleCommand*>(static_cast<T*>(c))->Execute();
                };
            }
            if constexpr (!std::is_void_v<P>) {
                i.customInterface = TypeKey::Of<Interfaces::ICustomCommand<P>>();
                i.executeCustom = [](Interfaces::ICommand* c, const void* payload) {
                    static_cast<Interfaces::ICustomCommand<P>*>(static_cast<T*>(c))
                        ->Execute(*static_cast<const P*>(payload));
                };
                i.fromAny = [](const std::any& any) -> const void* { return std::any_cast<P>(&any); };
            }
            return i;
        }();
        return info;
    }

    const CommandTypeInfo* _info;
};

}  // namespace Quillon

template <>
struct std::hash<Quillon::CommandType> {
    std::size_t operator()(const Quillon::CommandType& type) const noexcept { return type.Hash(); }
};
