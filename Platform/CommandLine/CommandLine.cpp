/*
 * Turns program arguments into typed values written through pointers to the caller's variables,
 * and renders outside text so that it fits on one line of an error message. Options are registered
 * first; each registration pairs a kind with a target of the matching type, and parsing relies on
 * that pair when it casts the pointer back. Parsing goes from left to right and stops at the first
 * help request, version request or error, so targets set by earlier arguments keep their new
 * values. A wrapper turns the outcome into printed text and an exit status.
 */
#include "Platform/CommandLine/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <stdexcept>

namespace Platform {
namespace {

// A bare "--" and a negative number such as "-5" are not option-like, so both can follow an option
// as its value.
bool IsOptionLike(std::string_view arg) {
    return arg.size() > 2 && arg.starts_with("--");
}

std::string Quoted(std::string_view text) {
    return QuoteValue(text);
}

// The length of the UTF-8 sequence at `at` (2 to 4), or 0 when none starts there: overlong
// forms, surrogates and values past U+10FFFF are no UTF-8.
std::size_t Utf8Sequence(std::string_view text, std::size_t at, char32_t& code) {
    // `at` must lie inside the text, as the first byte is read without a check. `code` may be
    // changed even when the result is 0, so callers have to look at the length first.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    std::size_t length = 0;
    // Starting at 0xC2 leaves out 0xC0 and 0xC1, which could only begin overlong forms of ASCII.
    // That is why the range check further down has no case for length 2.
    if (first >= 0xC2 && first <= 0xDF)
        length = 2, code = first & 0x1F;
    else if (first >= 0xE0 && first <= 0xEF)
        length = 3, code = first & 0x0F;
    else if (first >= 0xF0 && first <= 0xF4)
        length = 4, code = first & 0x07;
    else
        return 0;
    // Checked before the loop, so a sequence cut off by the end of the text is not read past it.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Catches what the first byte alone does not show: E0 80 80 decodes to 0, which is below
    // 0x800; ED A0 80 decodes to the surrogate 0xD800; F4 90 80 80 decodes to 0x110000.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

std::string QuoteValue(std::string_view value, std::size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    std::size_t at = 0;
    // `shown` counts characters of the value, not output characters: an escape such as "\x1b" or a
    // four-byte sequence counts as one. Every path through the body has to move `at` forward, or
    // the same character would be written again until the limit.
    for (std::size_t shown = 0; at < value.size() && shown < limit; ++shown) {
        const auto c = static_cast<unsigned char>(value[at]);
        if (c < 0x80) {
            ++at;
            // Each `continue` here goes on with the enclosing loop; `default` falls out to the
            // test for the other control characters.
            switch (c) {
                case '\n':
                    out += "\\n";
                    continue;
                case '\r':
                    out += "\\r";
                    continue;
                case '\t':
                    out += "\\t";
                    continue;
                case '"':
                    out += "\\\"";
                    continue;
                case '\\':
                    out += "\\\\";
                    continue;
                default:
                    break;
            }
            if (c < 0x20 || c == 0x7F) {
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
            continue;
        }
        char32_t code = 0;
        const std::size_t length = Utf8Sequence(value, at, code);
        if (length == 0) {  // a byte that is no UTF-8
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            // Skips just this one byte, so a valid sequence right after a broken one is still
            // recognised.
            ++at;
        } else if (code <= 0x9F || code == 0x2028 || code == 0x2029) {
            // C1 controls (an 8-bit terminal reads U+009B as the start of an escape sequence)
            // and the Unicode line breaks.
            out += "\\u";
            // Four digits are enough, because no code that gets here is above 0x2029: U+0085 gives
            // 0, 0, 8, 5.
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
            at += length;
        } else {
            out.append(value.substr(at, length));
            at += length;
        }
    }
    out += '"';
    // Bytes remain only when the limit ended the loop. For 250 letters and a limit of 200, the
    // mark follows 200 letters and the closing quote and names 250 bytes.
    if (at < value.size()) out += "...(cut, " + std::to_string(value.size()) + " bytes in all)";
    return out;
}

CommandLineParser::CommandLineParser(std::string program, std::string description)
    : _program(std::move(program)), _description(std::move(description)) {}

// A clash is a mistake in the calling program, not in its arguments, so it throws instead of
// giving an error result. "version" stays reserved even when no version is set.
CommandLineParser& CommandLineParser::Add(Option option) {
    if (option.name.empty() || option.name == "help" || option.name == "version" || Find(option.name))
        throw std::invalid_argument("command-line option --" + option.name + " is defined twice or reserved");
    _options.push_back(std::move(option));
    return *this;
}

CommandLineParser& CommandLineParser::SetVersion(std::string version) {
    _version = std::move(version);
    return *this;
}

CommandLineParser& CommandLineParser::AddText(std::string name, std::string valueName, std::string help,
                                              std::string& target) {
    // The target is stored as a bare pointer, so the variable must outlive every parse. The kind
    // given here has to match its type, because Store casts by kind. The limits stay 0 and are not
    // read for text.
    return Add({std::move(name), std::move(valueName), std::move(help), Kind::Text, &target});
}

CommandLineParser& CommandLineParser::AddInteger(std::string name, std::string valueName, std::string help,
                                                 std::int64_t& target, std::int64_t min, std::int64_t max) {
    return Add({std::move(name), std::move(valueName), std::move(help), Kind::Integer, &target, min, max});
}

CommandLineParser& CommandLineParser::AddNumber(std::string name, std::string valueName, std::string help,
                                                double& target) {
    return Add({std::move(name), std::move(valueName), std::move(help), Kind::Number, &target});
}

CommandLineParser& CommandLineParser::AddFlag(std::string name, std::string help, bool& target) {
    return Add({std::move(name), {}, std::move(help), Kind::Flag, &target});
}

const CommandLineParser::Option* CommandLineParser::Find(std::string_view name) const {
    for (const auto& option : _options)
        if (option.name == name) return &option;
    return nullptr;
}

// Returns the error text (without the program prefix) when the value does not fit the option.
std::optional<std::string> CommandLineParser::Store(const Option& option, std::string_view value) const {
    const std::string where = "option --" + option.name + ": ";
    // Besides refusing "--name=", this makes sure that the Number case can read the first
    // character.
    if (value.empty()) return where + "the value is empty";
    const char* first = value.data();
    const char* last = value.data() + value.size();
    switch (option.kind) {
        case Kind::Text:
            *static_cast<std::string*>(option.target) = std::string(value);
            return std::nullopt;
        case Kind::Integer: {
            std::int64_t parsed = 0;
            const auto [end, ec] = std::from_chars(first, last, parsed);
            // Two cases share this message: a number too large for 64 bits, and one that was read
            // whole but lies outside the option's limits. With limits 1 to 10, "11" lands here,
            // while "11x" fails the next test because `end` stops at the "x".
            if (ec == std::errc::result_out_of_range ||
                (ec == std::errc{} && end == last && (parsed < option.min || parsed > option.max)))
                return where + Quoted(value) + " is out of range (" + std::to_string(option.min) + " to " +
                       std::to_string(option.max) + ")";
            // from_chars accepts neither a leading "+" nor spaces, so "+5" and " 5" are refused
            // here.
            if (ec != std::errc{} || end != last) return where + Quoted(value) + " is not a whole number";
            *static_cast<std::int64_t*>(option.target) = parsed;
            return std::nullopt;
        }
        case Kind::Number: {
            double parsed = 0;
            // The fixed format leaves out exponents: "1e3" is read as 1, stops at the "e" and
            // fails the `end` test. "inf" and "nan" do parse, hence isfinite.
            const auto [end, ec] = std::from_chars(first, last, parsed, std::chars_format::fixed);
            // "-0" parses to negative zero, which is not below 0, so the sign is tested
            // separately. The target is written only after all these tests, so a refused value
            // leaves it as it was.
            if (ec != std::errc{} || end != last || !std::isfinite(parsed) || parsed < 0 ||
                value.front() == '-')
                return where + Quoted(value) + " is not a number of zero or more";
            *static_cast<double*>(option.target) = parsed;
            return std::nullopt;
        }
        // Parse sets flags itself and does not send them here.
        case Kind::Flag:
            break;
    }
    return where + "takes no value";
}

CommandLineResult CommandLineParser::Parse(std::span<const std::string_view> args) const {
    CommandLineResult result;
    // Fills in the shared result and returns a copy of it, so that each failing path can be a
    // single return statement.
    const auto fail = [&](std::string message) {
        result.status = CommandLineStatus::Error;
        result.error = _program + ": " + message + " (see --help)";
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.status = CommandLineStatus::Help;
            return result;
        }
        // Without a version set, "--version" goes on to the lookup and is reported as an unknown
        // option.
        if (arg == "--version" && _version) {
            result.status = CommandLineStatus::Version;
            return result;
        }
        if (!IsOptionLike(arg)) return fail("unexpected argument " + Quoted(arg));
        std::string_view name = arg.substr(2);
        std::optional<std::string_view> inlineValue;
        // Splits at the first "=", so "--name=a=b" gives the value "a=b". The optional tells
        // "--name=", an empty value, from "--name", where the value is in the next argument.
        if (const auto eq = name.find('='); eq != std::string_view::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const Option* option = Find(name);
        if (!option) return fail("unknown option " + Quoted(std::string("--") + std::string(name)));
        if (option->kind == Kind::Flag) {
            if (inlineValue) return fail("option --" + option->name + " takes no value");
            *static_cast<bool*>(option->target) = true;
        } else {
            std::string_view value;
            if (inlineValue) {
                value = *inlineValue;
            } else {
                // "--state --seed 3" is a missing value, not a directory named "--seed".
                if (i + 1 >= args.size() || IsOptionLike(args[i + 1]))
                    return fail("option --" + option->name + " needs a value " + option->valueName);
                // Moves past the value, so that the loop does not read it as an argument of its
                // own. A value that looks like an option can still be given as "--name=--value".
                value = args[++i];
            }
            if (auto error = Store(*option, value)) return fail(*error);
        }
        // Reached only once the value is stored, so `given` never names an option whose value was
        // refused.
        result.given.insert(option->name);
    }
    return result;
}

CommandLineResult CommandLineParser::Parse(int argc, const char* const* argv) const {
    std::vector<std::string_view> args;
    // Starts at 1 to leave out the program name. The views point into `argv`; what the result
    // keeps is copied into strings.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(std::span<const std::string_view>(args));
}

std::string CommandLineParser::HelpText() const {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& option : _options)
        rows.emplace_back("--" + option.name + (option.valueName.empty() ? "" : " " + option.valueName),
                          option.help);
    if (_version) rows.emplace_back("--version", "Show the version and exit.");
    rows.emplace_back("--help", "Show this help and exit.");
    std::size_t width = 0;
    // The widest left column sets the indent of all help texts: with "--seed N" (8) and "--help"
    // (6), the padding is 2 and 4 spaces. As `width` is the maximum, the subtraction below cannot
    // go under zero.
    for (const auto& row : rows) width = std::max(width, row.first.size());

    std::string text = "Usage: " + _program + " [options]\n";
    if (!_description.empty()) text += _description + "\n";
    text += "\nOptions:\n";
    for (const auto& [left, help] : rows)
        text += "  " + left + std::string(width - left.size() + 2, ' ') + help + "\n";
    return text;
}

std::optional<int> CommandLineParser::ParseOrExitStatus(int argc, const char* const* argv, std::ostream& out,
                                                        std::ostream& err) const {
    const auto result = Parse(argc, argv);
    switch (result.status) {
        case CommandLineStatus::Run:
            return std::nullopt;
        case CommandLineStatus::Help:
            out << HelpText() << std::flush;
            return 0;
        case CommandLineStatus::Version:
            out << _program << ' ' << _version.value_or("") << std::endl;
            return 0;
        // Leaves the switch for the error output below.
        case CommandLineStatus::Error:
            break;
    }
    err << result.error << std::endl;
    return kCommandLineUsageError;
}

}  // namespace Platform
