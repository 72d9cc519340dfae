#pragma once
// The game's own compact JSON text, exact to the character: no white space; strings escape
// quote and backslash, use \b \f \n \r \t, and write every other character outside 0x20-0x7E
// as \u and four lower-case hex digits (UTF-16 units, so the text is pure ASCII: "é" is
// "\u00e9", an emoji two escapes); whole numbers in decimal; floating-point numbers in their
// shortest round-trip form ("0.1", "1E+15"). NaN and the infinities, which JSON cannot hold,
// are written as null.
//
// AsciiJsonWriter streams values (for callers with their own value trees); WriteAsciiJson
// writes a Boost.JSON value.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace boost::json {
class value;
}

namespace Platform {

class AsciiJsonWriter {
public:
    AsciiJsonWriter& Null();
    AsciiJsonWriter& Bool(bool value);
    AsciiJsonWriter& Int(std::int64_t value);
    AsciiJsonWriter& UInt(std::uint64_t value);
    AsciiJsonWriter& Double(double value);
    AsciiJsonWriter& Float(float value);  // shortest form of the 32-bit value ("0.1", not 0.100000001)
    AsciiJsonWriter& String(std::string_view utf8);
    AsciiJsonWriter& BeginArray();
    AsciiJsonWriter& EndArray();
    AsciiJsonWriter& BeginObject();
    AsciiJsonWriter& Key(std::string_view utf8);
    AsciiJsonWriter& EndObject();
    // Writes a Boost.JSON value (object members in their order).
    AsciiJsonWriter& Value(const boost::json::value& value);

    const std::string& Text() const { return _out; }
    std::string Take() { return std::move(_out); }

private:
    void BeforeValue();
    std::string _out;
    std::vector<bool> _needComma;  // one entry per open array or object
    bool _afterKey = false;
};

std::string WriteAsciiJson(const boost::json::value& value);
// Appends `utf8` as a quoted JSON string in the form above.
void AppendAsciiJsonString(std::string& out, std::string_view utf8);

}  // namespace Platform
