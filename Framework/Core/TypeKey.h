#pragma once
// Type keys and display names.
//
// A TypeKey identifies a class or interface (participants are registered and found under exactly
// one). Every key carries the type's display name, written the way the game's logs and error
// messages write types: a class by its own name without namespace or enclosing class, the
// built-ins and containers by their runtime names (Int32, String, List<Int32>,
// Dictionary<String, Object>), class templates as Name<Arg, Arg>.
//
// TypeName<T>() is the one function producing display names. It is extensible: specialise
// Quillon::DisplayName<T> (fully or partially) with `static std::string Get()` to name a type or a
// template of your own, for example
//
//     template <class T> struct Quillon::DisplayName<MyBox<T>> {
//         static std::string Get() { return "Box<" + Quillon::TypeName<T>() + ">"; }
//     };
//
// Class templates whose parameters are all types need nothing: they print as Name<Args...>.
#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace boost::json {
class object;
class array;
class value;
}  // namespace boost::json

namespace Quillon {

namespace Detail {
// Short name of a runtime type: demangled, namespaces and enclosing classes removed, template
// arguments kept as the compiler writes them.
std::string ShortTypeName(const std::type_info& type);
// Short name of a template's definition: ShortTypeName with the argument list cut off.
std::string ShortTemplateName(const std::type_info& instance);
// Whether a name follows the interface convention (I followed by a capital letter).
bool LooksLikeInterfaceName(std::string_view shortName);
}  // namespace Detail

template <class T>
struct DisplayName;

// The display name of T (see the top of this file).
template <class T>
std::string TypeName() {
    return DisplayName<std::remove_cv_t<T>>::Get();
}

template <class... T>
std::string TypeNameList() {
    std::string out;
    ((out += (out.empty() ? "" : ", "), out += TypeName<T>()), ...);
    return out;
}

// Primary: a plain class, enum or other type by its short name.
template <class T>
struct DisplayName {
    static std::string Get() { return Detail::ShortTypeName(typeid(T)); }
};

// Any class template with type parameters: Name<Arg1, Arg2>.
template <template <class...> class Tpl, class... A>
struct DisplayName<Tpl<A...>> {
    static std::string Get() {
        return Detail::ShortTemplateName(typeid(Tpl<A...>)) + "<" + TypeNameList<A...>() + ">";
    }
};

#define QUILLON_DISPLAY_NAME(Type, Text)          \
    template <>                                   \
    struct DisplayName<Type> {                    \
        static std::string Get() { return Text; } \
    }

QUILLON_DISPLAY_NAME(void, "Void");
QUILLON_DISPLAY_NAME(bool, "Boolean");
QUILLON_DISPLAY_NAME(char, "Char");
QUILLON_DISPLAY_NAME(char16_t, "Char");
QUILLON_DISPLAY_NAME(signed char, "SByte");
QUILLON_DISPLAY_NAME(unsigned char, "Byte");
QUILLON_DISPLAY_NAME(short, "Int16");
QUILLON_DISPLAY_NAME(unsigned short, "UInt16");
QUILLON_DISPLAY_NAME(int, "Int32");
QUILLON_DISPLAY_NAME(unsigned int, "UInt32");
QUILLON_DISPLAY_NAME(long, "Int64");
QUILLON_DISPLAY_NAME(unsigned long, "UInt64");
QUILLON_DISPLAY_NAME(long long, "Int64");
QUILLON_DISPLAY_NAME(unsigned long long, "UInt64");
// The raw server dictionaries, written as the game's logs name them. Declared here (not where
// Boost.JSON is included) so every file that makes a type key sees the same names.
QUILLON_DISPLAY_NAME(boost::json::object, "Dictionary<String, Object>");
QUILLON_DISPLAY_NAME(boost::json::array, "List<Object>");
QUILLON_DISPLAY_NAME(boost::json::value, "Object");
QUILLON_DISPLAY_NAME(float, "Single");
QUILLON_DISPLAY_NAME(double, "Double");
QUILLON_DISPLAY_NAME(long double, "Double");
QUILLON_DISPLAY_NAME(std::string, "String");
QUILLON_DISPLAY_NAME(std::string_view, "String");
QUILLON_DISPLAY_NAME(const char*, "String");
QUILLON_DISPLAY_NAME(std::any, "Object");
QUILLON_DISPLAY_NAME(std::nullptr_t, "Object");
QUILLON_DISPLAY_NAME(std::type_index, "Type");

// Handler types: a handler without payload is an Action, one taking a T an Action<T>.
template <class... T>
struct Action {};
QUILLON_DISPLAY_NAME(Action<>, "Action");

// Objects shared by pointer are named by what they point to.
template <class T>
struct DisplayName<std::shared_ptr<T>> {
    static std::string Get() { return TypeName<T>(); }
};
template <class T, class D>
struct DisplayName<std::unique_ptr<T, D>> {
    static std::string Get() { return TypeName<T>(); }
};
template <class T>
struct DisplayName<T*> {
    static std::string Get() { return TypeName<T>(); }
};
// An optional number or enum is a Nullable; an optional text or record is the type itself.
template <class T>
struct DisplayName<std::optional<T>> {
    static std::string Get() {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            return "Nullable<" + TypeName<T>() + ">";
        } else {
            return TypeName<T>();
        }
    }
};
template <class T, class A>
struct DisplayName<std::vector<T, A>> {
    static std::string Get() { return "List<" + TypeName<T>() + ">"; }
};
template <class T, std::size_t N>
struct DisplayName<std::array<T, N>> {
    static std::string Get() { return TypeName<T>() + "[]"; }
};
template <class T>
struct DisplayName<T[]> {
    static std::string Get() { return TypeName<T>() + "[]"; }
};
template <class T, std::size_t N>
struct DisplayName<T[N]> {
    static std::string Get() { return TypeName<T>() + "[]"; }
};
template <class K, class V, class H, class E, class A>
struct DisplayName<std::unordered_map<K, V, H, E, A>> {
    static std::string Get() { return "Dictionary<" + TypeNameList<K, V>() + ">"; }
};
template <class K, class V, class C, class A>
struct DisplayName<std::map<K, V, C, A>> {
    static std::string Get() { return "SortedDictionary<" + TypeNameList<K, V>() + ">"; }
};
template <class K, class H, class E, class A>
struct DisplayName<std::unordered_set<K, H, E, A>> {
    static std::string Get() { return "HashSet<" + TypeName<K>() + ">"; }
};
template <class K, class C, class A>
struct DisplayName<std::set<K, C, A>> {
    static std::string Get() { return "SortedSet<" + TypeName<K>() + ">"; }
};
template <class A, class B>
struct DisplayName<std::pair<A, B>> {
    static std::string Get() { return "KeyValuePair<" + TypeNameList<A, B>() + ">"; }
};
template <class... A>
struct DisplayName<std::tuple<A...>> {
    static std::string Get() { return "Tuple<" + TypeNameList<A...>() + ">"; }
};
template <class... A>
struct DisplayName<std::function<void(A...)>> {
    static std::string Get() { return TypeName<Action<std::remove_cvref_t<A>...>>(); }
};
template <class R, class... A>
struct DisplayName<std::function<R(A...)>> {
    static std::string Get() { return "Func<" + TypeNameList<std::remove_cvref_t<A>..., R>() + ">"; }
};

// Whether a type key names an interface rather than a class (error texts differ). By default an
// abstract class whose name follows the interface convention (IPlayerProxy, ICustomCommand<T>);
// specialise to decide otherwise.
template <class T>
struct InterfaceTrait {
    static constexpr bool declared = false;
    static constexpr bool value = false;
};

class TypeKey {
public:
    struct Info {
        std::type_index index;
        std::string name;
        bool isInterface = false;
        bool isGeneric = false;
        std::size_t hash = 0;
    };

    // The key of a type known at compile time.
    template <class T>
    static TypeKey Of() {
        static const Info* const info = Intern(typeid(T), &NameOf<T>, InterfaceOf<T>());
        return TypeKey(info);
    }

    // The key of a type known only at run time (for example the most derived class of an object,
    // typeid(*object)). Same key as Of<T>() for that type; if Of<T>() was never used for it the
    // display name falls back to the demangled short name.
    static TypeKey OfDynamic(const std::type_info& type);
    template <class T>
    static TypeKey OfObject(const T& object) {
        (void)Of<T>();
        return OfDynamic(typeid(object));
    }

    const std::string& Name() const { return _info->name; }
    bool IsInterface() const { return _info->isInterface; }
    // Whether the type is a template instance (its display name carries angle brackets).
    bool IsGeneric() const { return _info->isGeneric; }
    std::type_index Index() const { return _info->index; }
    std::size_t Hash() const { return _info->hash; }

    // One Info exists per type, so identity is pointer identity.
    friend bool operator==(const TypeKey& a, const TypeKey& b) { return a._info == b._info; }

private:
    explicit TypeKey(const Info* info) : _info(info) {}

    template <class T>
    static std::string NameOf() {
        return TypeName<T>();
    }
    template <class T>
    static int InterfaceOf() {
        if constexpr (InterfaceTrait<T>::declared) {
            return InterfaceTrait<T>::value ? 1 : 0;
        } else if constexpr (std::is_class_v<T> && std::is_abstract_v<T>) {
            return -1;  // decided by the name
        } else {
            return 0;
        }
    }
    // interfaceMode: 1 interface, 0 class, -1 interface when the name follows the convention.
    static const Info* Intern(const std::type_info& type, std::string (*name)(), int interfaceMode);

    const Info* _info;
};

}  // namespace Quillon

template <>
struct std::hash<Quillon::TypeKey> {
    std::size_t operator()(const Quillon::TypeKey& key) const noexcept { return key.Hash(); }
};
