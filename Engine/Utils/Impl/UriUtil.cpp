/*
 * Builds and takes apart URIs, form data and file paths. Outgoing fields go through
 * GetRequestData, which escapes keys and values, and MakeUri installs that text as the query;
 * GetWebForm passes the same fields on unescaped. Incoming text goes through ForEachQueryPair,
 * which finds and decodes the pairs, and the two query parsers differ in how they treat a repeated
 * key.
 */
#include "Engine/Utils/API/UriUtil.h"

#include <boost/url/encode.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>
#include <boost/url/url.hpp>

#include <filesystem>
#include <stdexcept>

#include "Platform/Text/Unicode.h"

namespace Engine::Utils {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Both digits must lie inside the text, so a trailing "%4" is no escape and is copied as plain
// text.
bool IsEscape(std::string_view text, std::size_t i) {
    return i + 2 < text.size() && text[i] == '%' && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0;
}

}  // namespace

std::string UriUtil::GetFullPath(std::string_view folder, std::string_view fileName) {
    namespace fs = std::filesystem;
    const fs::path file{std::string(fileName)};
    // A rooted file name replaces the folder. Otherwise the two are joined and the dots resolved
    // by text alone, without consulting the disk: "/src/a/b" with "../../" gives "/src/".
    const fs::path joined = file.has_root_directory() ? file : fs::path(std::string(folder)) / file;
    return fs::absolute(joined).lexically_normal().string();
}

std::string UriUtil::EscapeComponent(std::string_view text) {
    // Everything but letters, digits and "-._~" is escaped, so a space becomes "%20", not "+".
    return boost::urls::encode(text, boost::urls::unreserved_chars);
}

std::string UriUtil::UnescapeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (!IsEscape(text, i)) {
            out += text[i++];
            continue;
        }
        // A run of escapes is decoded together, since one character may take several bytes. Each
        // byte that starts no valid UTF-8 sequence keeps its escape; the characters around it are
        // still decoded.
        const std::size_t start = i;
        std::string bytes;
        while (IsEscape(text, i)) {
            bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 3;
        }
        for (std::size_t pos = 0; pos < bytes.size();) {
            const std::size_t at = pos;
            // The replacement character can also be real input, escaped as %EF%BF%BD. Comparing
            // the bytes tells it from a failed decode, so a real one is kept as a character.
            const bool invalid =
                Platform::Unicode::DecodeNext(bytes, pos) == Platform::Unicode::kReplacement &&
                bytes.compare(at, 3, "\xEF\xBF\xBD") != 0;
            if (invalid) {
                // Each byte came from three characters of text, which locates its escape: in
                // "%41%FF" byte 1 starts at offset 3, and the output is "A%FF". Decoding resumes
                // at the very next byte, however far DecodeNext moved.
                out += text.substr(start + at * 3, 3);
                pos = at + 1;
            } else {
                out.append(bytes, at, pos - at);
            }
        }
    }
    return out;
}

std::string UriUtil::GetRequestData(const FormFieldList& fields) {
    std::string out;
    bool first = true;
    for (const auto& [key, value] : fields) {
        if (!first) out += '&';
        first = false;
        out += EscapeComponent(key);
        out += '=';
        // A field without a value still yields "key=", the same as one with an empty value.
        if (value) out += EscapeComponent(*value);
    }
    return out;
}

Platform::Http::FormFields UriUtil::GetWebForm(const FormFieldList& fields) {
    Platform::Http::FormFields form;
    form.reserve(fields.size());
    for (const auto& [key, value] : fields) form.emplace_back(key, value.value_or(std::string()));
    return form;
}

std::string UriUtil::MakeUri(std::string_view address, const FormFieldList& fields) {
    auto parsed = boost::urls::parse_uri(address);
    if (!parsed) throw std::invalid_argument("Invalid URI: " + parsed.error().message());
    boost::urls::url url(*parsed);
    const std::string query = GetRequestData(fields);
    // The fields replace the query the address came with rather than extend it, and an empty list
    // removes it.
    if (query.empty())
        url.remove_query();
    else
        url.set_encoded_query(query);
    return std::string(url.buffer());
}

namespace {

// Calls `pair(key, value)` for every pair of the query, decoded, in order; stops early when it
// answers false.
template <class OnPair>
void ForEachQueryPair(std::string_view text, OnPair&& pair) {
    std::size_t i = 0;
    while (i < text.size()) {
        // A pair opens only at '?' or '&', so a whole URI can be passed in, while a bare "a=1"
        // yields nothing.
        if (text[i] != '?' && text[i] != '&') {
            ++i;
            continue;
        }
        const std::size_t keyStart = i + 1;
        std::size_t keyEnd = keyStart;
        while (keyEnd < text.size() && text[keyEnd] != '&' && text[keyEnd] != '=') ++keyEnd;
        // A pair needs a non-empty key followed by '='. In "?a&b=1" the key "a" ends at '&', so
        // the scan moves on and finds only b.
        if (keyEnd == keyStart || keyEnd >= text.size() || text[keyEnd] != '=') {
            ++i;  // no pair here; look from the next character on
            continue;
        }
        std::size_t valueEnd = keyEnd + 1;
        while (valueEnd < text.size() && text[valueEnd] != '&' && text[valueEnd] != '=' &&
               text[valueEnd] != '#') {
            ++valueEnd;
        }
        if (!pair(UriUtil::UnescapeComponent(text.substr(keyStart, keyEnd - keyStart)),
                  UriUtil::UnescapeComponent(text.substr(keyEnd + 1, valueEnd - keyEnd - 1))))
            return;
        // Left on the delimiter, not past it, so that an '&' ending this value opens the next
        // pair.
        i = valueEnd;
    }
}

}  // namespace

QueryMap UriUtil::ParseQuery(std::string_view text) {
    QueryMap result;
    ForEachQueryPair(text, [&](std::string key, std::string value) {
        // The last value wins: "?a=1&a=2" gives a = 2.
        if (std::string* existing = result.Find(key))
            *existing = std::move(value);
        else
            result.try_emplace(std::move(key), std::move(value));
        return true;
    });
    return result;
}

std::optional<QueryMap> UriUtil::ParseQueryUnique(std::string_view text, std::string* repeatedKey) {
    QueryMap result;
    bool repeated = false;
    ForEachQueryPair(text, [&](std::string key, std::string value) {
        // Keys are compared after decoding, so "a" and "%61" count as a repeat. The first repeat
        // ends the scan and discards the whole result; repeatedKey is written only then and may be
        // null.
        if (result.Find(key)) {
            repeated = true;
            if (repeatedKey) *repeatedKey = std::move(key);
            return false;
        }
        result.try_emplace(std::move(key), std::move(value));
        return true;
    });
    if (repeated) return std::nullopt;
    return result;
}

}  // namespace Engine::Utils
