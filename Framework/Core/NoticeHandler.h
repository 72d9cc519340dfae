#pragma once
// A view handler: an (owner, operation) pair, the operation a member function taking nothing
// (an Action) or one payload argument of type T (an Action<T>, by value or by const reference).
//
// Two handlers are equal when they have the same type, the same owner object and the same
// member function, so a mediator removes a handler by presenting a newly made one for the same
// pair. A handler holds its owner through a std::shared_ptr: while the handler is in the view's
// table or in a send's snapshot, the owner stays alive.
#include <any>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "Framework/Core/TypeKey.h"

namespace Quillon {

namespace Detail {

template <class M>
struct MethodTraits;

#define QUILLON_METHOD_TRAITS(Qualifiers)         \
    template <class R, class C>                   \
    struct MethodTraits<R (C::*)() Qualifiers> {  \
        using Class = C;                          \
        using Argument = void;                    \
        static constexpr int arity = 0;           \
    };                                            \
    template <class R, class C, class A>          \
    struct MethodTraits<R (C::*)(A) Qualifiers> { \
        using Class = C;                          \
        using Argument = A;                       \
        static constexpr int arity = 1;           \
    }

#define QUILLON_NOTHING
QUILLON_METHOD_TRAITS(QUILLON_NOTHING);
QUILLON_METHOD_TRAITS(const);
QUILLON_METHOD_TRAITS(noexcept);
QUILLON_METHOD_TRAITS(const noexcept);
#undef QUILLON_NOTHING
#undef QUILLON_METHOD_TRAITS

}  // namespace Detail

// The type of a handler: Action (no payload) or Action<T>.
struct HandlerTypeInfo {
    TypeKey handlerType;  // Action or Action<T>
    TypeKey payloadType;  // T, or Void
    bool takesPayload;
    // The T inside a std::any, when it holds exactly a T; else null.
    const void* (*fromAny)(const std::any&);
};

template <class P>
const HandlerTypeInfo& HandlerTypeOf() {
    if constexpr (std::is_void_v<P>) {
        static const HandlerTypeInfo info{TypeKey::Of<Action<>>(), TypeKey::Of<void>(), false,
                                          [](const std::any&) -> const void* { return nullptr; }};
        return info;
    } else {
        static const HandlerTypeInfo info{
            TypeKey::Of<Action<P>>(), TypeKey::Of<P>(), true,
            [](const std::any& any) -> const void* { return std::any_cast<P>(&any); }};
        return info;
    }
}

class NoticeHandler {
public:
    // An absent handler (ignored when added).
    NoticeHandler() = default;

    // owner->*method, with owner kept alive by the handler.
    template <class Owner, class M>
    static NoticeHandler Bind(std::shared_ptr<Owner> owner, M method) {
        using Traits = Detail::MethodTraits<M>;
        using C = typename Traits::Class;
        static_assert(std::is_base_of_v<C, Owner>, "the operation must be a member of the owner's class");
        static_assert(sizeof(M) <= kMethodSize, "member function pointer too large");
        using A = typename Traits::Argument;
        using P = std::conditional_t<Traits::arity == 0, void, std::remove_cvref_t<A>>;
        if constexpr (Traits::arity == 1) {
            static_assert(!std::is_lvalue_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>,
                          "a handler takes its payload by value or by const reference");
        }
        NoticeHandler handler;
        if (!owner || !method) return handler;
        C* target = owner.get();
        handler._type = &HandlerTypeOf<P>();
        handler._owner = std::shared_ptr<void>(std::move(owner), static_cast<void*>(target));
        std::memcpy(handler._method, &method, sizeof(M));
        handler._invoke = &Invoke<C, M, P>;
        return handler;
    }

    explicit operator bool() const { return _type != nullptr; }

    const HandlerTypeInfo& Type() const { return *_type; }
    // The handler type's key: Action or Action<T>.
    TypeKey HandlerType() const { return _type->handlerType; }
    bool TakesPayload() const { return _type->takesPayload; }
    void* Owner() const { return _owner.get(); }

    // Calls the operation. payload points to a value of the handler's payload type (ignored for an
    // Action); the caller has checked the type.
    void Call(const void* payload) const { _invoke(_owner.get(), _method, payload); }

    friend bool operator==(const NoticeHandler& a, const NoticeHandler& b) {
        if (a._type == nullptr || b._type == nullptr) return a._type == b._type;
        return a._type->handlerType == b._type->handlerType && a._owner.get() == b._owner.get() &&
               std::memcmp(a._method, b._method, kMethodSize) == 0;
    }

    std::size_t Hash() const {
        std::size_t h = std::hash<const void*>()(_owner.get());
        std::size_t m[kMethodSize / sizeof(std::size_t)];
        std::memcpy(m, _method, kMethodSize);
        for (std::size_t part : m) h = (h ^ part) * 0x100000001B3ull;
        return h;
    }

private:
    static constexpr std::size_t kMethodSize = 2 * sizeof(void*);

    template <class C, class M, class P>
    static void Invoke(void* owner, const unsigned char* stored, const void* payload) {
        M method;
        std::memcpy(&method, stored, sizeof(M));
        if constexpr (std::is_void_v<P>) {
            (void)payload;
            (static_cast<C*>(owner)->*method)();
        } else {
            (static_cast<C*>(owner)->*method)(*static_cast<const P*>(payload));
        }
    }

    const HandlerTypeInfo* _type = nullptr;
    std::shared_ptr<void> _owner;
    alignas(void*) unsigned char _method[kMethodSize] = {};
    void (*_invoke)(void*, const unsigned char*, const void*) = nullptr;
};

}  // namespace Quillon

template <>
struct std::hash<Quillon::NoticeHandler> {
    std::size_t operator()(const Quillon::NoticeHandler& handler) const noexcept { return handler.Hash(); }
};
