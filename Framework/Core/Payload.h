#pragma once
// A notice's payload as it travels through one send, without copying: nothing, a typed value
// (the typed send; the exact type T is kept), or a std::any (the untyped send).
//
// A value record travels by value (each command and handler reads the sender's value; a handler
// taking T by value gets its own copy); an object record travels as std::shared_ptr<T>, so every
// command and handler shares it and the sender reads the answer after the send.
//
// Derived payloads. A typed send matches commands and handlers of exactly its type. An untyped
// send (a std::any) is also accepted by a command or handler that takes a public base of the held
// class: a D where a B is taken, a std::shared_ptr<D> where a std::shared_ptr<B> is. A std::any
// hides its type, so each such relation is registered once, next to the derived record:
//
//     QUILLON_PAYLOAD_BASES(WinPopupNotice, PopupNotice)
//
// A tracked payload (ENGINE_TRACKED) registers its Boost.Describe bases by itself, so a described
// record needs no line of its own. The exact type is tried first and costs what it always did;
// the table of relations (one hash lookup) is read only when the held type is not the one taken.
#include <any>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include <boost/describe/bases.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include "Framework/Core/TypeKey.h"

namespace Quillon {

class Payload {
public:
    enum class Kind { None, Typed, Untyped };

    static Payload None() { return Payload(Kind::None, TypeKey::Of<void>(), nullptr, nullptr); }
    template <class T>
    static Payload Typed(const T& value) {
        static_assert(!std::is_same_v<T, std::any>, "a std::any payload is sent untyped");
        return Payload(Kind::Typed, TypeKey::Of<T>(), &value, &CopyToAny<T>);
    }
    static Payload Untyped(const std::any& value) {
        return Payload(Kind::Untyped, TypeKey::Of<void>(), &value, nullptr);
    }

    Kind GetKind() const { return _kind; }
    // Whether a value travels (an untyped send of an empty std::any carries none).
    bool HasValue() const {
        return _kind == Kind::Typed ||
               (_kind == Kind::Untyped && static_cast<const std::any*>(_value)->has_value());
    }
    // The payload's own type: T for a typed send, the held type for an untyped one, Void for none.
    TypeKey Type() const {
        if (_kind == Kind::Untyped) {
            const auto* any = static_cast<const std::any*>(_value);
            return any->has_value() ? TypeKey::OfDynamic(any->type()) : TypeKey::Of<void>();
        }
        return _type;
    }
    // The typed value when it is exactly a T (typed or untyped), else null.
    template <class T>
    const T* As() const {
        if (_kind == Kind::Typed) return _type == TypeKey::Of<T>() ? static_cast<const T*>(_value) : nullptr;
        if (_kind == Kind::Untyped) return std::any_cast<T>(static_cast<const std::any*>(_value));
        return nullptr;
    }
    // The typed value's address (typed sends only).
    const void* Raw() const { return _kind == Kind::Typed ? _value : nullptr; }
    // The std::any of an untyped send, else null.
    const std::any* Any() const {
        return _kind == Kind::Untyped ? static_cast<const std::any*>(_value) : nullptr;
    }
    // A copy of the payload as a std::any (empty for none), for code that keeps or inspects it.
    std::any ToAny() const {
        if (_kind == Kind::Typed) return _toAny(_value);
        if (_kind == Kind::Untyped) return *static_cast<const std::any*>(_value);
        return {};
    }

private:
    using ToAnyFn = std::any (*)(const void*);
    Payload(Kind kind, TypeKey type, const void* value, ToAnyFn toAny)
        : _kind(kind), _type(type), _value(value), _toAny(toAny) {}

    template <class T>
    static std::any CopyToAny(const void* value) {
        if constexpr (std::is_copy_constructible_v<T>) {
            return std::any(*static_cast<const T*>(value));
        } else {
            return {};
        }
    }

    Kind _kind;
    TypeKey _type;
    const void* _value;
    ToAnyFn _toAny;
};

// Room for the base-typed std::shared_ptr an untyped object payload is viewed as, for the length
// of one dispatch step.
class PayloadScratch {
public:
    PayloadScratch() = default;
    PayloadScratch(const PayloadScratch&) = delete;
    PayloadScratch& operator=(const PayloadScratch&) = delete;
    ~PayloadScratch() { Clear(); }

    template <class P>
    const P* Hold(P value) {
        static_assert(sizeof(P) <= sizeof(_bytes) && alignof(P) <= alignof(std::shared_ptr<void>));
        Clear();
        P* held = ::new (static_cast<void*>(_bytes)) P(std::move(value));
        _destroy = [](void* at) { static_cast<P*>(at)->~P(); };
        return held;
    }
    void Clear() {
        if (_destroy) _destroy(_bytes);
        _destroy = nullptr;
    }

private:
    alignas(std::shared_ptr<void>) unsigned char _bytes[sizeof(std::shared_ptr<void>)];
    void (*_destroy)(void*) = nullptr;
};

// The registered derived-to-base relations of payload classes (see the top of this file).
class PayloadBases {
public:
    // Registers Derived as acceptable where each of Bases is (values and shared pointers); true.
    template <class Derived, class... Bases>
    static bool Register() {
        (RegisterOne<Derived, Bases>(), ...);
        return true;
    }
    // Registers T with every public base its Boost.Describe description names, transitively.
    template <class T>
    static bool RegisterDescribed() {
        if constexpr (std::is_class_v<T>) RegisterBasesOf<T, T>();
        return true;
    }
    // The held value of `payload` viewed as a `target` (a registered base of the held class, or a
    // std::shared_ptr of one, kept in scratch), or null when the held type is no such thing.
    static const void* View(const std::any& payload, std::type_index target, PayloadScratch& scratch);

private:
    using Cast = const void* (*)(const std::any&, PayloadScratch&);
    static void Add(const std::type_info& held, const std::type_info& target, Cast cast);

    template <class D, class B>
    static void RegisterOne() {
        static_assert(std::is_base_of_v<B, D> && std::is_convertible_v<D*, B*>,
                      "a payload is registered with its public bases");
        if constexpr (!std::is_same_v<B, D>) {
            Add(typeid(D), typeid(B), [](const std::any& any, PayloadScratch&) -> const void* {
                return static_cast<const B*>(std::any_cast<D>(&any));
            });
            Add(typeid(std::shared_ptr<D>), typeid(std::shared_ptr<B>),
                [](const std::any& any, PayloadScratch& scratch) -> const void* {
                    const auto* held = std::any_cast<std::shared_ptr<D>>(&any);
                    return held ? scratch.Hold(std::shared_ptr<B>(*held)) : nullptr;
                });
        }
    }
    template <class D, class Current>
    static void RegisterBasesOf() {
        if constexpr (boost::describe::has_describe_bases<Current>::value) {
            using Bases = boost::describe::describe_bases<Current, boost::describe::mod_public>;
            boost::mp11::mp_for_each<Bases>([](auto base) {
                using B = typename decltype(base)::type;
                RegisterOne<D, B>();
                RegisterBasesOf<D, B>();
            });
        }
    }
};

}  // namespace Quillon

#define QUILLON_PAYLOAD_CAT_(a, b) a##b
#define QUILLON_PAYLOAD_CAT(a, b) QUILLON_PAYLOAD_CAT_(a, b)
// Registers a payload class as acceptable where its listed public bases are (at namespace scope).
#define QUILLON_PAYLOAD_BASES(Derived, ...)                                                       \
    [[maybe_unused]] static const bool QUILLON_PAYLOAD_CAT(quillon_payload_bases_, __COUNTER__) = \
        ::Quillon::PayloadBases::Register<Derived, __VA_ARGS__>();
