#pragma once
// A notice's payload as it travels through one send, without copying: nothing, a typed value
// (the typed send; the exact type T is kept), or a std::any (the untyped send).
//
// A value record travels by value (each command and handler reads the sender's value; a handler
// taking T by value gets its own copy); an object record travels as std::shared_ptr<T>, so every
// command and handler shares it and the sender reads the answer after the send.
#include <any>
#include <string>
#include <type_traits>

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

}  // namespace Quillon
