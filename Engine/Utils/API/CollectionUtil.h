#pragma once
// Small generic helpers for values, arrays and sorted tables. All static; they raise errors to
// their callers and never log.
//
//     CompareUtil::AreTheSame(std::vector{1, 1, 2}, std::vector{1, 2, 2});  // true: compared as sets
//     ArrayUtil::ConvertToInt32Array("3, 5,7");                             // {3, 5, 7}
//     SortedListUtil::ToSortedList(cards, [](auto& c) { return c.Id; });   // std::map by id
#include "Framework/Core/TypeKey.h"
#include "Framework/Exceptions/Exceptions.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Utils {

namespace CollectionDetail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace CollectionDetail

class CompareUtil {
public:
    CompareUtil() = delete;

    // Whether every field is zero or empty: none for a pointer or an optional; for a record
    // described with Boost.Describe, every described field, its described bases' included, its
    // own type's default in turn (each compared by its own equality), whatever defaults the
    // record's declaration gives; a record without a description equals a value-made T, so its
    // declared member defaults are what it is compared against; anything else equals T{}
    // (a number zero, a text or list empty, a DateTime zero ticks whatever its kind).
    template <class T>
    static bool IsDefault(const T& value) {
        if constexpr (std::is_pointer_v<T> || CollectionDetail::IsSharedPtr<T>::value) {
            return value == nullptr;
        } else if constexpr (CollectionDetail::IsOptional<T>::value) {
            return !value.has_value();
        } else if constexpr (boost::describe::has_describe_members<T>::value) {
            using Members = boost::describe::describe_members<T, boost::describe::mod_any_access |
                                                                     boost::describe::mod_inherited>;
            bool all = true;
            boost::mp11::mp_for_each<Members>(
                [&](auto member) { all = all && IsDefault(value.*member.pointer); });
            return all;
        } else {
            return value == T{};
        }
    }

    // Whether the lists hold the same elements, as sets, with the same count: {1, 1, 2} and
    // {1, 2, 2} are the same, {1, 2} and {1, 3} are not.
    template <class T>
    static bool AreTheSame(const std::vector<T>& x, const std::vector<T>& y) {
        if (x.size() != y.size()) return false;
        auto within = [](const std::vector<T>& all, const T& element) {
            return std::find(all.begin(), all.end(), element) != all.end();
        };
        for (const auto& element : x)
            if (!within(y, element)) return false;
        for (const auto& element : y)
            if (!within(x, element)) return false;
        return true;
    }

    // When destination equals source: false, nothing changes; else destination takes source, true.
    template <class T>
    static bool SetIfNotEqual(T& destination, const T& source) {
        if (destination == source) return false;
        destination = source;
        return true;
    }
};

class ArrayUtil {
public:
    ArrayUtil() = delete;

    // `length` slots of `value` (the type's default when none is given). A negative length
    // raises std::invalid_argument "Parameter [length] must be positive".
    template <class T>
    static std::vector<T> CreateArray(std::int32_t length, const std::optional<T>& value = std::nullopt) {
        if (length < 0) throw std::invalid_argument("Parameter [length] must be positive");
        return std::vector<T>(static_cast<std::size_t>(length), value ? *value : T{});
    }
    // `rows` arrays of CreateArray(columns, value); rows are checked first.
    template <class T>
    static std::vector<std::vector<T>> CreateArray2D(std::int32_t rows, std::int32_t columns,
                                                     const std::optional<T>& value = std::nullopt) {
        if (rows < 0) throw std::invalid_argument("Parameter [rows] must be positive");
        if (columns < 0) throw std::invalid_argument("Parameter [columns] must be positive");
        std::vector<std::vector<T>> result;
        result.reserve(static_cast<std::size_t>(rows));
        for (std::int32_t row = 0; row < rows; ++row) result.push_back(CreateArray<T>(columns, value));
        return result;
    }

    // The same elements, in order, as the base type.
    template <class TBase, class TDerived>
    static std::vector<std::shared_ptr<TBase>> UpCast(const std::vector<std::shared_ptr<TDerived>>& source) {
        static_assert(std::is_base_of_v<TBase, TDerived>, "UpCast goes from a derived type to its base");
        return std::vector<std::shared_ptr<TBase>>(source.begin(), source.end());
    }
    // The same elements, in order, as the derived type; none stays none. An element of another
    // type raises Quillon::Exceptions::InvalidCastError.
    template <class TDerived, class TBase>
    static std::vector<std::shared_ptr<TDerived>> DownCast(
        const std::vector<std::shared_ptr<TBase>>& source) {
        std::vector<std::shared_ptr<TDerived>> result;
        result.reserve(source.size());
        for (const auto& element : source) {
            if (!element) {
                result.push_back(nullptr);
                continue;
            }
            auto cast = std::dynamic_pointer_cast<TDerived>(element);
            if (!cast) {
                const TBase& actual = *element;
                throw Quillon::Exceptions::InvalidCastError(
                    "Unable to cast object of type '" + Quillon::TypeKey::OfDynamic(typeid(actual)).Name() +
                    "' to type '" + Quillon::TypeName<TDerived>() + "'.");
            }
            result.push_back(std::move(cast));
        }
        return result;
    }

    // A new array: the elements, then the new one.
    template <class T>
    static std::vector<T> Concat(const std::vector<T>& source, const T& element) {
        std::vector<T> result;
        result.reserve(source.size() + 1);
        result.insert(result.end(), source.begin(), source.end());
        result.push_back(element);
        return result;
    }
    // A new array: the first array's elements, then the second's.
    template <class T>
    static std::vector<T> Concat(const std::vector<T>& first, const std::vector<T>& second) {
        std::vector<T> result;
        result.reserve(first.size() + second.size());
        result.insert(result.end(), first.begin(), first.end());
        result.insert(result.end(), second.begin(), second.end());
        return result;
    }

    // The whole numbers of a comma-separated text ("3, 5,7"); none or empty gives none. Each piece
    // may have white space around it and a leading sign; an empty, non-numeric or out-of-range
    // piece raises std::invalid_argument.
    static std::vector<std::int32_t> ConvertToInt32Array(const std::optional<std::string>& text);
    static std::vector<std::int64_t> ConvertToInt64Array(const std::optional<std::string>& text);
};

class SortedListUtil {
public:
    SortedListUtil() = delete;

    // A table ordered by key (the key type's natural order), filled in sequence order with
    // keySelector(element) -> valueSelector(element). A key met twice raises
    // std::invalid_argument.
    template <class Source, class KeySelector, class ValueSelector>
    static auto ToSortedList(const Source& source, KeySelector keySelector, ValueSelector valueSelector) {
        using Element = decltype(*std::begin(source));
        using Key = std::decay_t<std::invoke_result_t<KeySelector&, Element>>;
        using Value = std::decay_t<std::invoke_result_t<ValueSelector&, Element>>;
        std::map<Key, Value> result;
        for (const auto& element : source) {
            if (!result.try_emplace(keySelector(element), valueSelector(element)).second) {
                throw std::invalid_argument("An entry with the same key already exists.");
            }
        }
        return result;
    }
    // The same with the elements themselves as values.
    template <class Source, class KeySelector>
    static auto ToSortedList(const Source& source, KeySelector keySelector) {
        return ToSortedList(source, keySelector, [](const auto& element) { return element; });
    }
};

}  // namespace Engine::Utils
