/*
 * Renders one parameter set in two forms: a key-sorted text that is hashed together with the salt,
 * and JSON in the map's own order. The two write floats by different rules, so one value can show
 * different digits in each. No state is kept between calls.
 */
#include "Engine/Tallywise/Impl/Model/TallywiseSignature.h"

#include "Engine/Utils/API/ConvertUtil.h"
#include "Platform/Text/AsciiJson.h"
#include "Platform/Text/Invariant.h"

#include <algorithm>
#include <vector>

namespace Engine::Tallywise::TallywiseSignature {
namespace {

// Gathers the call operators of several lambdas in one object, so that std::visit picks the one
// for the type the value holds.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

std::string SignedValueText(const TallywiseValue& value) {
    return std::visit(Overloaded{[](std::monostate) { return std::string(); },
                                 [](const std::string& text) { return text; },
                                 [](std::int32_t number) { return Platform::Invariant::ToString(number); },
                                 [](float number) { return Platform::Invariant::Format(number, "G7"); }},
                      value);
}

// For 16777216 the seven-digit text reads back as 16777220, so nine digits are used; 4.99 reads
// back unchanged and stays short.
std::string RoundTripText(float value) {
    std::string text = Platform::Invariant::Format(value, "G7");
    const auto back = Platform::Invariant::ParseSingle(text);
    if (back && *back == value) return text;
    return Platform::Invariant::Format(value, "G9");
}

std::string SignedText(const TallywiseFields& parameters, const std::optional<std::string>& salt) {
    // Pointers are sorted instead of the map, whose own order JsonText relies on, and no value is
    // copied.
    std::vector<const TallywiseFields::value_type*> entries;
    entries.reserve(parameters.size());
    for (const auto& entry : parameters) entries.push_back(&entry);
    // std::string compares by unsigned bytes: the ordinal order.
    std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    std::string text;
    for (const auto* entry : entries) {
        text += entry->first;
        text += '=';
        text += SignedValueText(entry->second);
    }
    // An absent salt gives the same text as an empty one.
    if (salt) text += *salt;
    return text;
}

std::string Signature(const TallywiseFields& parameters, const std::optional<std::string>& salt) {
    return Utils::ConvertUtil::GetMd5Hash(SignedText(parameters, salt));
}

std::string JsonText(const TallywiseFields& parameters) {
    Platform::AsciiJsonWriter writer;
    writer.BeginObject();
    for (const auto& [key, value] : parameters) {
        writer.Key(key);
        std::visit(Overloaded{[&](std::monostate) { writer.Null(); },
                              [&](const std::string& text) { writer.String(text); },
                              [&](std::int32_t number) { writer.Int(number); },
                              // The round-trip text read as a double: the writer's shortest form
                              // of that double is the same digits.
                              [&](float number) {
                                  // Widening the float directly would expose its binary error:
                                  // 0.1f would be written as 0.10000000149011612. Going through
                                  // the text "0.1" gives the double 0.1, which is written as 0.1.
                                  writer.Double(Platform::Invariant::ParseDouble(RoundTripText(number))
                                                    .value_or(static_cast<double>(number)));
                              }},
                   value);
    }
    writer.EndObject();
    return writer.Take();
}

}  // namespace Engine::Tallywise::TallywiseSignature
