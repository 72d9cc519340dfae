#pragma once
// Registering a payload type with the notice tracking, the log line written for every notice the
// application facade sends:
//
//     SendNotice<LoadingProgressNotice>(Key:LoadingNoticeKey.SetLoadingProgress, Value:{Progress:0.6,
//     ProgressLimit:0})
//
// The facade sees a payload without its static type, so the header that declares a payload type
// registers it, below the type and its description (any namespace, at namespace scope):
//
//     struct LoadingProgressNotice { float Progress = 0; float ProgressLimit = 0; };
//     BOOST_DESCRIBE_STRUCT(LoadingProgressNotice, (), (Progress, ProgressLimit))
//     ENGINE_TRACKED(LoadingProgressNotice)
//
// This registers the type and std::shared_ptr of it (the object form), and the bases its
// description names as payload bases (a derived notice is accepted where its base is, see
// Framework/Core/Payload.h). Numbers, booleans, texts, date-times, time-spans, type objects and
// the common lists and dictionaries of them are registered already. Register a type where the
// types of its members are complete; the raw server values (boost::json::object, array, value)
// are written by their type name and may stay forward-declared. A payload type that reaches the tracking
// unregistered is written "[TypeName]", and a debug build logs one warning per such type.
//
// What is written: a payload by its run-time type: texts quoted; enum values as Type.Value;
// numbers, booleans (True/False), characters, date-times and time-spans as their invariant text;
// lists of up to 30 elements as "[a,b,c]" and longer ones as "[List<Int32>]"; type objects, other
// collections and engine objects as "[TypeName]"; any other record expanded as
// "{Property:value, ...}": its described bases' properties first, then its own, each record's in
// the order its description declares them (data members and getters alike; see TrackingMarks.h
// for what a description hides and masks). A record reached through a base is expanded as its
// run-time class when that class is registered. At most three nested records are expanded in one
// line, counted over the whole line; a deeper one is written "[TypeName]".
#include "Engine/App/API/TrackingMarks.h"
#include "Framework/Core/NoticeKey.h"
#include "Framework/Core/Payload.h"
#include "Framework/Core/TypeKey.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/Text/Invariant.h"
#include "Platform/Time/DateTime.h"

#include <boost/describe/bases.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/json/fwd.hpp>
#include <boost/mp11/algorithm.hpp>

#include <any>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Engine::App {

// The line being built, with the number of nested records it may still expand.
struct TrackingLine {
    std::string& text;
    int depth = 0;
};

namespace TrackingDetail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
concept Text = std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
    std::is_same_v<T, const char*> || std::is_same_v<T, char*>;
template <class T>
concept Simple =
    std::is_arithmetic_v<T> || std::is_same_v<T, Platform::DateTime> || std::is_same_v<T, Platform::TimeSpan>;
template <class T>
concept TypeObject = std::is_same_v<T, std::type_index> || std::is_same_v<T, Quillon::TypeKey>;
template <class T>
concept EngineObject =
    std::is_base_of_v<Platform::Component, T> || std::is_base_of_v<Platform::SceneObject, T>;
// Anything indexable with a count.
template <class T>
concept List = std::is_array_v<T> || requires(const T& list, std::size_t i) {
    { list.size() } -> std::convertible_to<std::size_t>;
    list[i];
    typename T::value_type;
    requires std::random_access_iterator<typename T::const_iterator>;
} && !requires {
    typename T::key_type;
};
template <class T>
concept Enumerable = requires(const T& items) {
    std::begin(items);
    std::end(items);
};
template <class T>
concept Described = boost::describe::has_describe_members<T>::value;
// The raw server values, written by their type name without being looked into, so that a
// record holding them registers where Boost.JSON is only forward-declared.
template <class T>
concept RawJson = std::is_same_v<T, boost::json::object> || std::is_same_v<T, boost::json::array> ||
    std::is_same_v<T, boost::json::value>;

template <class T>
std::string TypeNameOf(const T& value) {
    if constexpr (RawJson<T>) {
        return Quillon::TypeName<T>();
    } else if constexpr (std::is_polymorphic_v<T>) {
        (void)Quillon::TypeKey::Of<T>();
        return Quillon::TypeKey::OfDynamic(typeid(value)).Name();
    } else {
        return Quillon::TypeName<T>();
    }
}

inline void Bracketed(TrackingLine& line, const std::string& name) {
    line.text += '[';
    line.text += name;
    line.text += ']';
}

template <class E>
void WriteEnumName(TrackingLine& line, E value) {
    if constexpr (boost::describe::has_describe_enumerators<E>::value) {
        if (const char* name = boost::describe::enum_to_string(value, nullptr)) {
            line.text += name;
            return;
        }
    }
    line.text += Platform::Invariant::ToString(static_cast<std::underlying_type_t<E>>(value));
}

template <class T>
void WriteSimple(TrackingLine& line, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        line.text += value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        line.text += value;
    } else if constexpr (std::is_arithmetic_v<T>) {
        line.text += Platform::Invariant::ToString(value);
    } else {
        line.text += value.ToString();
    }
}

template <class T>
void WriteValue(TrackingLine& line, const T& value, bool topLevel);
template <class T>
void WriteElement(TrackingLine& line, const T& value);
template <class T>
void Expand(TrackingLine& line, const T& value);
template <class T>
void ExpandStatic(TrackingLine& line, const T& value);

// A list element as its own text: texts unquoted, enum values by their name, records by their
// ToString() when they have one and else by their type name, a missing element as "null".
template <class T>
void WriteElement(TrackingLine& line, const T& value) {
    if constexpr (IsOptional<T>::value) {
        if (!value)
            line.text += "null";
        else
            WriteElement(line, *value);
    } else if constexpr (IsSharedPtr<T>::value || std::is_pointer_v<T>) {
        if constexpr (std::is_pointer_v<T> && Text<T>) {
            line.text += value ? value : "null";
        } else {
            if (!value)
                line.text += "null";
            else
                WriteElement(line, *value);
        }
    } else if constexpr (Text<T>) {
        line.text += value;
    } else if constexpr (std::is_enum_v<T>) {
        WriteEnumName(line, value);
    } else if constexpr (Simple<T>) {
        WriteSimple(line, value);
    } else if constexpr (RawJson<T>) {
        line.text += Quillon::TypeName<T>();
    } else if constexpr (std::is_same_v<T, std::any>) {
        if (!value.has_value())
            line.text += "null";
        else
            line.text += Quillon::TypeKey::OfDynamic(value.type()).Name();
    } else if constexpr (requires { std::string(value.ToString()); }) {
        line.text += value.ToString();
    } else {
        line.text += TypeNameOf(value);
    }
}

template <class T>
void WriteList(TrackingLine& line, const T& list) {
    const std::size_t count = std::size(list);
    line.text += '[';
    if (count <= 30) {
        bool first = true;
        for (const auto& element : list) {
            if (!first) line.text += ',';
            first = false;
            WriteElement(line, element);
        }
    } else {
        line.text += Quillon::TypeName<T>();
    }
    line.text += ']';
}

// Writes one untyped value through the registry (std::any properties); defined in the .cpp.
void WriteAny(TrackingLine& line, const std::any& value, bool topLevel);
// Expands the object of the given run-time type (its most derived address) with that type's
// registered writer; false, after a debug-build warning, when the type is not registered.
bool ExpandAs(TrackingLine& line, const std::type_info& type, const void* object);
// The short name of a type object.
std::string TypeIndexName(const std::type_index& type);

// A value by the payload rules; `topLevel` for the payload itself (a record there is always
// expanded and resets the counter).
template <class T>
void WriteValue(TrackingLine& line, const T& value, bool topLevel) {
    if constexpr (IsOptional<T>::value) {
        if (!value)
            line.text += "null";
        else
            WriteValue(line, *value, topLevel);
    } else if constexpr (Text<T>) {
        if constexpr (std::is_pointer_v<T>) {
            if (!value) {
                line.text += "null";
                return;
            }
        }
        line.text += '"';
        line.text += value;
        line.text += '"';
    } else if constexpr (IsSharedPtr<T>::value || std::is_pointer_v<T>) {
        if (!value)
            line.text += "null";
        else
            WriteValue(line, *value, topLevel);
    } else if constexpr (std::is_same_v<T, std::any>) {
        WriteAny(line, value, topLevel);
    } else if constexpr (RawJson<T>) {
        Bracketed(line, Quillon::TypeName<T>());
    } else if constexpr (std::is_enum_v<T>) {
        line.text += Quillon::TypeName<T>();
        line.text += '.';
        WriteEnumName(line, value);
    } else if constexpr (Simple<T>) {
        WriteSimple(line, value);
    } else if constexpr (List<T>) {
        WriteList(line, value);
    } else if constexpr (std::is_same_v<T, std::type_index>) {
        Bracketed(line, TypeIndexName(value));
    } else if constexpr (std::is_same_v<T, Quillon::TypeKey>) {
        Bracketed(line, value.Name());
    } else if constexpr (Enumerable<T> || EngineObject<T>) {
        Bracketed(line, TypeNameOf(value));
    } else if (topLevel) {
        line.depth = 3;
        Expand(line, value);
    } else if (line.depth > 0) {
        --line.depth;
        Expand(line, value);
    } else {
        Bracketed(line, TypeNameOf(value));
    }
}

// What ByteProperties may name: a sized buffer (a text, a byte list), maybe optional or shared.
template <class B>
concept SizedBytes = requires(const B& bytes) {
    { bytes.size() } -> std::convertible_to<std::size_t>;
};
template <class B>
concept ByteHolder = SizedBytes<B> || ((IsOptional<B>::value || IsSharedPtr<B>::value) &&
                                       SizedBytes<std::remove_cvref_t<decltype(*std::declval<B>())>>);

// Raw bytes as their count: "[12,345 bytes]"; "null" when absent.
void WriteByteCountOf(TrackingLine& line, std::size_t count);
template <ByteHolder B>
void WriteByteCount(TrackingLine& line, const B& bytes) {
    if constexpr (SizedBytes<B>) {
        WriteByteCountOf(line, bytes.size());
    } else if (!bytes) {
        line.text += "null";
    } else {
        WriteByteCountOf(line, bytes->size());
    }
}

// One described member of T as a property: "Name:value", a secret masked. A data member is read
// directly; a getter (a const member function taking nothing) is called, and one that raises
// leaves its name and ":" only. Static members and other functions are no properties.
template <class T, class Member>
void WriteProperty(TrackingLine& line, const T& value, const Member& member, bool& first) {
    using Pointer = std::remove_cv_t<decltype(member.pointer)>;
    constexpr bool isData = std::is_member_object_pointer_v<Pointer>;
    constexpr bool isGetter =
        std::is_member_function_pointer_v<Pointer> && std::is_invocable_v<Pointer, const T&>;
    if constexpr ((Member::modifiers & boost::describe::mod_static) == 0 && (isData || isGetter)) {
        if (IsTrackingField<T>(member.name)) return;
        if (!first) line.text += ", ";
        first = false;
        line.text += member.name;
        line.text += ':';
        if (IsTrackingSecret<T>(member.name)) {
            line.text += "***";
            return;
        }
        if constexpr (isData) {
            if constexpr (ByteHolder<std::remove_cvref_t<decltype(value.*member.pointer)>>) {
                if (IsTrackingBytes<T>(member.name)) {
                    WriteByteCount(line, value.*member.pointer);
                    return;
                }
            }
        }
        if constexpr (isData) {
            WriteValue(line, value.*member.pointer, false);
        } else {
            using Result = std::remove_cvref_t<std::invoke_result_t<Pointer, const T&>>;
            if constexpr (!std::is_void_v<Result>) {
                std::optional<Result> read;
                try {
                    read.emplace((value.*member.pointer)());
                } catch (...) {
                    return;
                }
                WriteValue(line, *read, false);
            }
        }
    }
}

// Writes the properties of T's described bases (each base's own first), then T's own, each
// record's in the order its description declares them.
template <class T>
void WriteMembers(TrackingLine& line, const T& value, bool& first) {
    if constexpr (Described<T>) {
        using namespace boost::describe;
        boost::mp11::mp_for_each<describe_bases<T, mod_public>>([&](auto base) {
            using Base = typename decltype(base)::type;
            WriteMembers(line, static_cast<const Base&>(value), first);
        });
        boost::mp11::mp_for_each<describe_members<T, mod_public | mod_any_member>>(
            [&](auto member) { WriteProperty(line, value, member, first); });
    }
}

template <class T>
void ExpandStatic(TrackingLine& line, const T& value) {
    line.text += '{';
    bool first = true;
    WriteMembers(line, value, first);
    line.text += '}';
}

// Expands a record by its run-time type: a record reached through a base (a shared pointer to
// the base, say) writes the derived class's properties when that class is registered.
template <class T>
void Expand(TrackingLine& line, const T& value) {
    if constexpr (std::is_polymorphic_v<T>) {
        if (typeid(value) != typeid(T)) {
            if (ExpandAs(line, typeid(value), dynamic_cast<const void*>(&value))) return;
        }
    }
    ExpandStatic(line, value);
}

}  // namespace TrackingDetail

// The table of tracked payload types and how each is written.
class TrackingRegistry {
public:
    // How one payload type is written.
    struct Writer {
        // Whether the value is a null object (then the notice is logged without payload).
        bool (*isNull)(const void* value);
        std::string (*typeName)(const void* value);
        void (*write)(TrackingLine& line, const void* value, bool topLevel);
        const void* (*fromAny)(const std::any& any);
        // The record itself expanded as this type (the run-time type of a record reached
        // through a base); null for what is no record.
        void (*expand)(TrackingLine& line, const void* value);
    };

    // Registers T (and std::shared_ptr<T> for a class) and T's described bases as payload bases
    // (Quillon::PayloadBases); true. Use ENGINE_TRACKED.
    template <class T>
    static bool Register() {
        Quillon::PayloadBases::RegisterDescribed<T>();
        Add(typeid(T), WriterOf<T>());
        if constexpr (std::is_class_v<T> && !TrackingDetail::IsSharedPtr<T>::value) {
            Add(typeid(std::shared_ptr<T>), WriterOf<std::shared_ptr<T>>());
        }
        return true;
    }
    static const Writer* Find(const std::type_info& type);

private:
    template <class T>
    static Writer WriterOf() {
        return Writer{
            [](const void* value) {
                const T& v = *static_cast<const T*>(value);
                if constexpr (TrackingDetail::IsSharedPtr<T>::value || TrackingDetail::IsOptional<T>::value ||
                              std::is_pointer_v<T>) {
                    return !v;
                } else {
                    (void)v;
                    return false;
                }
            },
            [](const void* value) {
                const T& v = *static_cast<const T*>(value);
                if constexpr (TrackingDetail::IsSharedPtr<T>::value ||
                              (std::is_pointer_v<T> && !TrackingDetail::Text<T>)) {
                    return v ? TrackingDetail::TypeNameOf(*v) : Quillon::TypeName<T>();
                } else if constexpr (TrackingDetail::IsOptional<T>::value) {
                    return v ? TrackingDetail::TypeNameOf(*v) : Quillon::TypeName<T>();
                } else {
                    return TrackingDetail::TypeNameOf(v);
                }
            },
            [](TrackingLine& line, const void* value, bool topLevel) {
                TrackingDetail::WriteValue(line, *static_cast<const T*>(value), topLevel);
            },
            [](const std::any& any) -> const void* { return std::any_cast<T>(&any); },
            ExpandOf<T>(),
        };
    }
    template <class T>
    static auto ExpandOf() -> void (*)(TrackingLine&, const void*) {
        if constexpr (std::is_class_v<T> && TrackingDetail::Described<T>) {
            return [](TrackingLine& line, const void* value) {
                TrackingDetail::ExpandStatic(line, *static_cast<const T*>(value));
            };
        } else {
            return nullptr;
        }
    }
    static void Add(const std::type_info& type, Writer writer);
};

namespace TrackingDetail {
// One registration per type for the whole program, however many files include its header.
template <class T>
struct AutoRegistration {
    static inline const bool done = TrackingRegistry::Register<T>();
};
}  // namespace TrackingDetail

}  // namespace Engine::App

#define ENGINE_TRACKING_CAT_(a, b) a##b
#define ENGINE_TRACKING_CAT(a, b) ENGINE_TRACKING_CAT_(a, b)
// Registers a payload type with the notice tracking (see the top of this file).
#define ENGINE_TRACKED(...)                                                                       \
    [[maybe_unused]] static const bool* const ENGINE_TRACKING_CAT(engine_tracked_, __COUNTER__) = \
        &::Engine::App::TrackingDetail::AutoRegistration<__VA_ARGS__>::done;
