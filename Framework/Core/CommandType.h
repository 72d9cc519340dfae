#pragma once
// A command type as the controller stores it: the class's type key plus one function, made for
// the class, that makes a fresh object of it for a send and runs it. Made with CommandType::Of<TCommand>();
// equal when the class is.
#include <any>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "Framework/Core/Payload.h"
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

struct CommandTypeInfo;

// The command step of one send for one bound type: make a fresh object, check it against the
// send's form, run it (Initialize, Execute, Destroy unless it destroys itself).
using RunCommandFn = void (*)(const CommandTypeInfo& info, Interfaces::IFacade* core, const NoticeKey& key,
                              const Payload& payload);

struct CommandTypeInfo {
    TypeKey type;
    bool manual;              // carries IDestoryableManually
    bool simple;              // implements ISimpleCommand
    bool custom;              // implements ICustomCommand<payloadType>
    TypeKey payloadType;      // the payload type of ICustomCommand, or Void
    TypeKey customInterface;  // ICustomCommand<payloadType>, or Void
    RunCommandFn run;
};

namespace Detail {

[[noreturn]] void ThrowCommandCast(const CommandTypeInfo& info, const Payload& payload);
[[noreturn]] void ThrowCommandArgument(const CommandTypeInfo& info, const Payload& payload);

// Room for a command object on the stack: a command the controller destroys lives for the call
// only, so it needs no heap unless it is large.
constexpr std::size_t kInlineCommandSize = 384;

// Initialise, run as the send's form says, and destroy unless the command destroys itself. A
// command whose Initialize or Execute raises is left undestroyed (and freed by its owner).
// The object is exactly a T, so the member of T's own scope with the interface's signature is the
// overrider, called directly (qualified, which the compiler can inline); where T's scope has no
// such unique member, the interface's virtual call.
template <class T>
[[gnu::always_inline]] inline void ExecuteSimple(T& made) {
    if constexpr (requires { static_cast<void (T::*)()>(&T::Execute); })
        made.T::Execute();
    else
        static_cast<Interfaces::ISimpleCommand&>(made).Execute();
}
template <class T, class P>
[[gnu::always_inline]] inline void ExecuteCustom(T& made, const P& value) {
    if constexpr (requires { static_cast<void (T::*)(const P&)>(&T::Execute); })
        made.T::Execute(value);
    else
        static_cast<Interfaces::ICustomCommand<P>&>(made).Execute(value);
}

template <class T, class P>
[[gnu::always_inline]] inline void RunMade(T& made, const CommandTypeInfo& info, Interfaces::IFacade* core,
                                           const NoticeKey& key, const Payload& payload) {
    Interfaces::ICommand& command = made;
    if constexpr (requires {
                      static_cast<void (T::*)(Interfaces::IFacade*, const NoticeKey&)>(&T::Initialize);
                  })
        made.T::Initialize(core, key);
    else
        command.Initialize(core, key);
    switch (payload.GetKind()) {
        case Payload::Kind::None:
            if constexpr (std::is_base_of_v<Interfaces::ISimpleCommand, T>) ExecuteSimple(made);
            break;
        case Payload::Kind::Typed:
            if constexpr (!std::is_void_v<P>)
                static_cast<Interfaces::ICustomCommand<P>&>(made).Execute(
                    *static_cast<const P*>(payload.Raw()));
            break;
        case Payload::Kind::Untyped:
            if constexpr (std::is_base_of_v<Interfaces::ISimpleCommand, T>) {
                ExecuteSimple(made);
            } else if constexpr (!std::is_void_v<P>) {
                const P* value = payload.HasValue() ? std::any_cast<P>(payload.Any()) : nullptr;
                PayloadScratch scratch;  // a derived object payload viewed as the base taken
                if (!value && payload.HasValue())
                    value = static_cast<const P*>(PayloadBases::View(*payload.Any(), typeid(P), scratch));
                if (!value) ThrowCommandArgument(info, payload);
                ExecuteCustom<T, P>(made, *value);
            }
            break;
    }
    if constexpr (!std::is_base_of_v<Interfaces::IDestoryableManually, T>) {
        if constexpr (requires { static_cast<void (T::*)()>(&T::Destroy); })
            made.T::Destroy();
        else
            command.Destroy();
    }
}

// The object is made first, then checked against the send's form.
template <class T, class P>
[[gnu::always_inline]] inline void CheckMade(const CommandTypeInfo& info, const Payload& payload) {
    if (payload.GetKind() == Payload::Kind::None && !std::is_base_of_v<Interfaces::ISimpleCommand, T>)
        ThrowCommandCast(info, payload);
    if (payload.GetKind() == Payload::Kind::Typed &&
        !(!std::is_void_v<P> && info.payloadType == payload.Type()))
        ThrowCommandCast(info, payload);
}

template <class T, class P>
void MakeAndRun(const CommandTypeInfo& info, Interfaces::IFacade* core, const NoticeKey& key,
                const Payload& payload) {
    if constexpr (std::is_base_of_v<Interfaces::IDestoryableManually, T>) {
        // It may outlive the send, holding itself through shared_from_this().
        std::shared_ptr<T> command = std::make_shared<T>();
        CheckMade<T, P>(info, payload);
        RunMade<T, P>(*command, info, core, key, payload);
    } else if constexpr (sizeof(T) <= kInlineCommandSize) {
        T command;
        CheckMade<T, P>(info, payload);
        RunMade<T, P>(command, info, core, key, payload);
    } else {
        auto command = std::make_unique<T>();
        CheckMade<T, P>(info, payload);
        RunMade<T, P>(*command, info, core, key, payload);
    }
}

}  // namespace Detail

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
                              &Detail::MakeAndRun<T, P>};
            if constexpr (!std::is_void_v<P>)
                i.customInterface = TypeKey::Of<Interfaces::ICustomCommand<P>>();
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
