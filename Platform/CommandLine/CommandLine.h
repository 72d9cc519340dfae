#pragma once
// The one option parser of the client and the local servers: long options only ("--name value"
// or "--name=value"), typed values written straight into the caller's variables, a generated
// "--help" text, and a one-line error with exit status 2 for anything it does not understand.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Exit status of a program whose command line was refused.
inline constexpr int kCommandLineUsageError = 2;

// The longest part of an outside value that an error line shows, in characters.
inline constexpr std::size_t kQuotedValueLimit = 200;

// An outside value (an argument, a script line, a path) as an error line shows it: in double
// quotes, with control characters, quotes, backslashes and bytes that are no UTF-8 escaped
// (\n, \t, \r, \", \\, \xNN, \u0085), and cut after `limit` characters with the mark
// "...(cut, N bytes in all)" after the closing quote. The result is one line of printable text.
std::string QuoteValue(std::string_view value, std::size_t limit = kQuotedValueLimit);

enum class CommandLineStatus {
    Run,    // options read: the program goes on
    Help,     // "--help" or "-h" was given: print the help text, exit 0
    Version,  // "--version" was given (a parser with a version): print it, exit 0
    Error,  // unknown option, missing or bad value: print the error line, exit 2
};

struct CommandLineResult {
    CommandLineStatus status = CommandLineStatus::Run;
    std::string error;            // one line, starting with the program name (status Error)
    std::set<std::string> given;  // names (without "--") of the options that were present

    bool WasGiven(std::string_view name) const { return given.contains(std::string(name)); }
};

class CommandLineParser {
public:
    CommandLineParser(std::string program, std::string description);

    // Makes "--version" print "<program> <version>" and exit 0, as command-line programs do.
    CommandLineParser& SetVersion(std::string version);

    // A text value; an empty text is refused.
    CommandLineParser& AddText(std::string name, std::string valueName, std::string help,
                               std::string& target);
    // A whole number in [min, max] (decimal, optional leading "-").
    CommandLineParser& AddInteger(std::string name, std::string valueName, std::string help,
                                  std::int64_t& target,
                                  std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                                  std::int64_t max = std::numeric_limits<std::int64_t>::max());
    // A finite number >= 0, with or without fraction ("2", "0.5").
    CommandLineParser& AddNumber(std::string name, std::string valueName, std::string help, double& target);
    // Present or not; "--name=value" is refused.
    CommandLineParser& AddFlag(std::string name, std::string help, bool& target);

    // `args` excludes the program name. Later occurrences of an option replace earlier ones.
    CommandLineResult Parse(std::span<const std::string_view> args) const;
    CommandLineResult Parse(int argc, const char* const* argv) const;

    std::string HelpText() const;

    // Parses; prints the help or the version to `out`, or the error line to `err`. Returns the exit
    // status the program should leave with (0 after help or version, 2 after an error), or nothing
    // when it should run.
    std::optional<int> ParseOrExitStatus(int argc, const char* const* argv, std::ostream& out,
                                         std::ostream& err) const;

private:
    enum class Kind { Text, Integer, Number, Flag };
    struct Option {
        std::string name;
        std::string valueName;
        std::string help;
        Kind kind;
        void* target;
        std::int64_t min = 0;
        std::int64_t max = 0;
    };

    CommandLineParser& Add(Option option);
    const Option* Find(std::string_view name) const;
    std::optional<std::string> Store(const Option& option, std::string_view value) const;

    std::string _program;
    std::string _description;
    std::optional<std::string> _version;
    std::vector<Option> _options;
};

}  // namespace Platform
