#include "Platform/Text/AsciiJson.h"

#include <boost/json/value.hpp>

#include <cmath>

#include "Platform/Text/Invariant.h"
#include "Platform/Text/Unicode.h"

namespace Platform {
namespace {

void AppendUnit(std::string& out, unsigned unit) {
    static constexpr char hex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(unit >> shift) & 0xF];
}

}  // namespace

void AppendAsciiJsonString(std::string& out, std::string_view utf8) {
    out += '"';
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = Unicode::DecodeNext(utf8, pos);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c >= 0x20 && c <= 0x7E) {
                    out += static_cast<char>(c);
                } else if (c >= 0x10000) {
                    const char32_t v = c - 0x10000;
                    AppendUnit(out, 0xD800 + static_cast<unsigned>(v >> 10));
                    AppendUnit(out, 0xDC00 + static_cast<unsigned>(v & 0x3FF));
                } else {
                    AppendUnit(out, static_cast<unsigned>(c));
                }
        }
    }
    out += '"';
}

void AsciiJsonWriter::BeforeValue() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (!_needComma.empty()) {
        if (_needComma.back()) _out += ',';
        _needComma.back() = true;
    }
}

AsciiJsonWriter& AsciiJsonWriter::Null() {
    BeforeValue();
    _out += "null";
    return *this;
}

AsciiJsonWriter& AsciiJsonWriter::Bool(bool value) {
    BeforeValue();
    _out += value ? "true" : "false";
    return *this;
}

AsciiJsonWriter& AsciiJsonWriter::Int(std::int64_t value) {
    BeforeValue();
    _out += Invariant::ToString(value);
    return *this;
}

AsciiJsonWriter& AsciiJsonWriter::UInt(std::uint64_t value) {
    BeforeValue();
    _out += Invariant::ToString(value);
    return *this;
}

AsciiJsonWriter& AsciiJsonWriter::Double(double value) {
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    _out += Invariant::ToString(value);
    return *this;
}

AsciiJsonWriter& AsciiJsonWriter::Float(float value) {
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    _out += Invariant::ToString(value);
    return *this;
}

AsciiJsonWriter& AsciiJsonWriter::String(std::string_view utf8) {
    BeforeValue();
    AppendAsciiJsonString(_out, utf8);
    return *this;
}

AsciiJsonWriter& AsciiJsonWriter::BeginArray() {
    BeforeValue();
    _out += '[';
    _needComma.push_back(false);
    return *this;
}

AsciiJsonWriter& AsciiJsonWriter::EndArray() {
    _out += ']';
    if (!_needComma.empty()) _needComma.pop_back();
    return *this;
}

AsciiJsonWriter& AsciiJsonWriter::BeginObject() {
    BeforeValue();
    _out += '{';
    _needComma.push_back(false);
    return *this;
}

AsciiJsonWriter& AsciiJsonWriter::Key(std::string_view utf8) {
    BeforeValue();
    AppendAsciiJsonString(_out, utf8);
    _out += ':';
    _afterKey = true;
    return *this;
}

AsciiJsonWriter& AsciiJsonWriter::EndObject() {
    _out += '}';
    if (!_needComma.empty()) _needComma.pop_back();
    return *this;
}

AsciiJsonWriter& AsciiJsonWriter::Value(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::null:
            return Null();
        case boost::json::kind::bool_:
            return Bool(value.get_bool());
        case boost::json::kind::int64:
            return Int(value.get_int64());
        case boost::json::kind::uint64:
            return UInt(value.get_uint64());
        case boost::json::kind::double_:
            return Double(value.get_double());
        case boost::json::kind::string: {
            const auto& s = value.get_string();
            return String(std::string_view(s.data(), s.size()));
        }
        case boost::json::kind::array:
            BeginArray();
            for (const auto& item : value.get_array()) Value(item);
            return EndArray();
        case boost::json::kind::object:
            BeginObject();
            for (const auto& member : value.get_object()) {
                Key(std::string_view(member.key().data(), member.key().size()));
                Value(member.value());
            }
            return EndObject();
    }
    return *this;
}

std::string WriteAsciiJson(const boost::json::value& value) {
    AsciiJsonWriter writer;
    writer.Value(value);
    return writer.Take();
}

}  // namespace Platform
