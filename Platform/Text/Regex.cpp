/*
 * Wraps PCRE2 so that a pattern is compiled once and then run against many subjects. The
 * constructor builds the compiled code and a context carrying the limits; Match is the one place
 * that runs the matcher and turns its offsets into group spans. Matches calls Match again and
 * again along one subject, and Replace builds its output from what Matches found. Matching changes
 * nothing in the Regex, since each call makes its own match data.
 */
#include "Platform/Text/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace Platform {

struct Regex::Impl {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    // Also runs when the Regex constructor throws after a failed step, as _impl is complete by
    // then; both free functions accept null.
    ~Impl() {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

namespace {

std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    const int n = pcre2_get_error_message(code, buffer, sizeof buffer);
    return n < 0 ? "regex error " + std::to_string(code) : std::string(reinterpret_cast<const char*>(buffer));
}

// The length of the UTF-8 character at pos (1 for a stray byte), to step over an empty match.
std::size_t CharLength(std::string_view s, std::size_t pos) {
    if (pos >= s.size()) return 1;
    const auto b = static_cast<unsigned char>(s[pos]);
    std::size_t n = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    for (std::size_t i = 1; i < n; ++i) {
        // Stops at the first byte that is not a continuation, so E2 82 78 gives 2 and the 78 is
        // still tried as a match start.
        if (pos + i >= s.size() || (static_cast<unsigned char>(s[pos + i]) & 0xC0) != 0x80) return i;
    }
    return n;
}

}  // namespace

std::optional<RegexMatch::Span> RegexMatch::GroupSpan(std::size_t index) const {
    return index < _groups.size() ? _groups[index] : std::nullopt;
}

std::string_view RegexMatch::Group(std::size_t index) const {
    const auto span = GroupSpan(index);
    return span ? _subject.substr(span->begin, span->end - span->begin) : std::string_view();
}

Regex::Regex(std::string_view pattern, unsigned flags, RegexLimits limits) : _impl(std::make_unique<Impl>()) {
    std::uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (flags & IgnoreCase) options |= PCRE2_CASELESS;
    if (flags & Multiline) options |= PCRE2_MULTILINE;
    if (flags & DotAll) options |= PCRE2_DOTALL;
    int error = 0;
    PCRE2_SIZE offset = 0;
    _impl->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                                &offset, nullptr);
    if (_impl->code == nullptr) {
        throw std::invalid_argument("Invalid pattern at offset " + std::to_string(offset) + ": " +
                                    ErrorText(error));
    }
    _impl->context = pcre2_match_context_create(nullptr);
    if (_impl->context == nullptr) throw std::bad_alloc();
    pcre2_set_match_limit(_impl->context, limits.match);
    pcre2_set_depth_limit(_impl->context, limits.depth);
}

// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it. A
// moved-from Regex holds no Impl and may only be destroyed or assigned to.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::optional<RegexMatch> Regex::Match(std::string_view subject, std::size_t start) const {
    if (start > subject.size()) return std::nullopt;
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(_impl->code, nullptr), &pcre2_match_data_free);
    if (!data) throw std::bad_alloc();
    // The whole subject is passed with an offset, not a cut-off tail, so lookbehind, \b and ^
    // still see the text before start.
    const int rc = pcre2_match(_impl->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                               start, 0, data.get(), _impl->context);
    // "No match" is a negative code too, so it has to be tested before the general rc < 0.
    if (rc == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT) {
        throw RegexLimitError("The regular expression gave up at its limit: " + ErrorText(rc));
    }
    if (rc < 0) throw std::runtime_error("Regular expression match failed: " + ErrorText(rc));
    const std::uint32_t count = pcre2_get_ovector_count(data.get());
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    RegexMatch match;
    match._subject = subject;
    std::uint32_t groups = 0;
    pcre2_pattern_info(_impl->code, PCRE2_INFO_CAPTURECOUNT, &groups);
    match._groups.resize(groups + 1);
    // For (a)|(b) on "b" there are three slots: group 0 is {0,1}, group 1 stays nullopt and group
    // 2 is {0,1}.
    for (std::uint32_t i = 0; i <= groups && i < count; ++i) {
        if (ovector[2 * i] != PCRE2_UNSET)
            match._groups[i] = RegexMatch::Span{ovector[2 * i], ovector[2 * i + 1]};
    }
    return match;
}

bool Regex::IsMatch(std::string_view subject) const {
    return Match(subject).has_value();
}

std::vector<RegexMatch> Regex::Matches(std::string_view subject) const {
    std::vector<RegexMatch> out;
    std::size_t start = 0;
    while (start <= subject.size()) {
        auto m = Match(subject, start);
        if (!m) break;
        // An empty match must still move start on, or the loop would find it forever. With a* on
        // "ba" the matches are {0,0}, {1,2} and {2,2}; then start becomes 3 and the loop ends.
        start = m->End() > m->Begin() ? m->End() : m->End() + CharLength(subject, m->End());
        out.push_back(std::move(*m));
    }
    return out;
}

std::string Regex::Replace(std::string_view subject,
                           const std::function<std::string(const RegexMatch&)>& replacement,
                           int maxCount) const {
    std::string out;
    std::size_t copied = 0;
    int done = 0;
    // All matches are collected before the first replacement call, so maxCount limits the
    // replacements but not the matching, and a limit error comes before any callback runs.
    for (const RegexMatch& m : Matches(subject)) {
        if (maxCount >= 0 && done >= maxCount) break;
        out.append(subject.substr(copied, m.Begin() - copied));
        out += replacement(m);
        copied = m.End();
        ++done;
    }
    out.append(subject.substr(copied));
    return out;
}

}  // namespace Platform
