#pragma once
// Regular expressions (PCRE2, UTF-8 with Unicode character classes: \w and \d take letters and
// digits of every script) with lookahead, lookbehind and conditional groups. A conditional on
// a pattern is written (?(?=x)yes|no).
//
// Instead of a time-out every match runs under a match limit and a depth limit; a match that
// hits one raises RegexLimitError, so a hostile subject can never make a match hang. Compiled
// patterns are immutable and may be shared between threads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A match gave up at its limit (the pattern's answer is unknown).
class RegexLimitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RegexLimits {
    std::uint32_t match = 1'000'000;  // backtracking steps
    std::uint32_t depth = 10'000;     // nested backtracking frames
};

class RegexMatch {
public:
    // Byte range of a group; nullopt when the group took no part in the match. Group 0 is the
    // whole match.
    struct Span {
        std::size_t begin;
        std::size_t end;
    };
    std::size_t GroupCount() const { return _groups.size(); }
    std::optional<Span> GroupSpan(std::size_t index) const;
    // The group's text ("" when it took no part); a view into the subject passed to the match.
    std::string_view Group(std::size_t index) const;
    std::size_t Begin() const { return _groups[0]->begin; }
    std::size_t End() const { return _groups[0]->end; }

private:
    friend class Regex;
    std::string_view _subject;
    std::vector<std::optional<Span>> _groups;
};

class Regex {
public:
    enum Flags : unsigned { None = 0, IgnoreCase = 1, Multiline = 2, DotAll = 4 };

    // Raises std::invalid_argument for a pattern that does not compile (with PCRE2's message).
    explicit Regex(std::string_view pattern, unsigned flags = None, RegexLimits limits = {});
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    // All of these raise RegexLimitError when a limit is hit. Subjects need not be valid UTF-8.
    bool IsMatch(std::string_view subject) const;
    std::optional<RegexMatch> Match(std::string_view subject, std::size_t start = 0) const;
    std::vector<RegexMatch> Matches(std::string_view subject) const;
    // Every match (at most maxCount; negative for all) replaced by what `replacement` gives.
    std::string Replace(std::string_view subject,
                        const std::function<std::string(const RegexMatch&)>& replacement,
                        int maxCount = -1) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
