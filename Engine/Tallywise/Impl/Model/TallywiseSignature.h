#pragma once
// The statistics protocol's texts for one parameter set: the signature and the JSON that
// travels compressed.
//
//     SignedText({cid=c, method=user.ping, eid=7}, "salt")  // "cid=ceid=7method=user.pingsalt"
//     Signature(...)                                        // its MD5, 32 lower-case hex digits
//     JsonText(...)                                         // {"cid":"c","method":"user.ping","eid":"7"}
//
// The signed text sorts the keys ordinally (byte order: "device" before "deviceInfoString") and
// joins key=value pairs with nothing between them, then the salt. Values: absent is "", a text as
// it is, an integer in decimal, a float in general form with 7 significant digits (4.99 -> "4.99",
// 1.0000001 -> "1", 16777216 -> "1.677722E+07").
// The JSON keeps the map's order, absent values are null, and the float is in round-trip form:
// 7 significant digits, 9 when 7 do not read back as the same float (1.0000001 -> 1.00000012,
// 16777216 -> 16777216).
// The signed text holds the salt: callers hash it and never log it.
#include "Engine/Tallywise/API/TallywiseEventData.h"

#include <optional>
#include <string>

namespace Engine::Tallywise::TallywiseSignature {

std::string SignedValueText(const TallywiseValue& value);
std::string RoundTripText(float value);
std::string SignedText(const TallywiseFields& parameters, const std::optional<std::string>& salt);
std::string Signature(const TallywiseFields& parameters, const std::optional<std::string>& salt);
std::string JsonText(const TallywiseFields& parameters);

}  // namespace Engine::Tallywise::TallywiseSignature
