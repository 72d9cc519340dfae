#pragma once
// The loose reads of the products' raw values: a value that cannot be taken reads as nothing
// (the reader keeps its field or takes its own default) instead of failing the whole record.
//
//     Loose(raw, Engine::Utils::RawConvert::Int).value_or(0);   // "12", 12 and 12.0 alike
//     Decimal(raw);                                             // "0.25" and 0.25 alike
#include "Engine/Utils/API/RawRead.h"
#include "Platform/Text/Invariant.h"

#include <exception>
#include <optional>

namespace Engine::Products {

// The value converted by `convert`, or nothing when it cannot be taken.
template <class Convert>
auto Loose(const boost::json::value& value, Convert convert) -> std::optional<decltype(convert(value))> {
    try {
        return convert(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Read as text, parsed as an invariant decimal number; nothing when it is not one.
inline std::optional<float> Decimal(const boost::json::value& value) {
    return Platform::Invariant::ParseSingle(Utils::RawConvert::Text(value));
}

}  // namespace Engine::Products
