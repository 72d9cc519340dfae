/*
 * Tests CommandLineParser from option definitions to exit statuses, and QuoteValue, which makes
 * outside text fit for an error line. Options are defined with references to variables; Parse
 * fills those and returns a status, an error line and which options were given. ParseOrExitStatus
 * wraps this for a main function: it prints help, version or the error and returns an exit status,
 * or nothing when the program should go on.
 */
#include "Platform/CommandLine/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using Platform::CommandLineParser;
using Platform::CommandLineStatus;

// The parser writes straight into these fields, so an Options object must outlive the parser made
// for it. The initial values are what remains when an option is not given.
struct Options {
    std::string state;
    std::int64_t port = 0;
    double seconds = 0;
    bool fast = false;
};

// The parser is returned by value but still refers to the caller's o, not to a copy.
CommandLineParser MakeParser(Options& o) {
    CommandLineParser parser("tool", "Does things.");
    parser.AddText("state", "DIR", "Where state lives.", o.state)
        .AddInteger("port", "N", "Port, 0 picks one.", o.port, 0, 65535)
        .AddNumber("seconds", "N", "Seconds to run.", o.seconds)
        .AddFlag("fast", "Run fast.", o.fast);
    return parser;
}

// Takes the arguments without a program name, unlike ParseOrExitStatus, which gets the argv form.
Platform::CommandLineResult ParseArgs(const CommandLineParser& parser, std::vector<std::string_view> args) {
    return parser.Parse(std::span<const std::string_view>(args));
}

TEST(CommandLineParserTest, ReadsEveryKindInBothForms) {
    Options o;
    const auto parser = MakeParser(o);
    const auto result =
        ParseArgs(parser, {"--state", "/tmp/x y", "--port=8080", "--seconds", "2.5", "--fast"});
    ASSERT_EQ(result.status, CommandLineStatus::Run) << result.error;
    EXPECT_EQ(o.state, "/tmp/x y");
    EXPECT_EQ(o.port, 8080);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_TRUE(o.fast);
    // WasGiven tells an option that was passed from one that merely has its default, which the
    // value alone cannot show.
    EXPECT_TRUE(result.WasGiven("port"));

    Options untouched;
    const auto empty = MakeParser(untouched);
    const auto none = ParseArgs(empty, {});
    EXPECT_EQ(none.status, CommandLineStatus::Run);
    EXPECT_FALSE(none.WasGiven("port"));
    EXPECT_FALSE(untouched.fast);
    // A lone "-" is a value (standard input for the client's --input), and the last one wins.
    EXPECT_EQ(ParseArgs(empty, {"--state", "-", "--port", "1", "--port", "2"}).status,
              CommandLineStatus::Run);
    EXPECT_EQ(untouched.state, "-");
    EXPECT_EQ(untouched.port, 2);
}

TEST(CommandLineParserTest, RefusesBadInputWithOneLineNamingTheProblem) {
    // Each row holds only a part of the message. A word starting with two dashes is never taken as
    // a value, so --state --fast lacks one, whereas -1 is taken and then fails the range check.
    // The twenty-digit number does not fit 64 bits and is still reported as out of range. Numbers
    // with an exponent are refused.
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{"--colour"}, R"(unknown option "--colour")"},
        {{"stray"}, R"(unexpected argument "stray")"},
        {{"-p", "1"}, R"(unexpected argument "-p")"},
        {{"--port"}, "option --port needs a value N"},
        {{"--state", "--fast"}, "option --state needs a value DIR"},
        {{"--state="}, "option --state: the value is empty"},
        {{"--port", "80x"}, R"("80x" is not a whole number)"},
        {{"--port", "65536"}, R"("65536" is out of range (0 to 65535))"},
        {{"--port", "-1"}, R"("-1" is out of range)"},
        {{"--port", "99999999999999999999"}, "out of range"},
        {{"--seconds", "-1"}, R"("-1" is not a number of zero or more)"},
        {{"--seconds", "nan"}, "not a number of zero or more"},
        {{"--seconds", "inf"}, "not a number of zero or more"},
        {{"--seconds", "1e3"}, "not a number of zero or more"},
        {{"--fast=yes"}, "option --fast takes no value"},
    };
    for (const auto& [args, expected] : cases) {
        Options o;
        const auto parser = MakeParser(o);
        const auto result = ParseArgs(parser, args);
        EXPECT_EQ(result.status, CommandLineStatus::Error) << expected;
        EXPECT_NE(result.error.find(expected), std::string::npos) << result.error;
        // Checked for every row: the line names the program first and has no line break, so one
        // mistake is one line on the terminal.
        EXPECT_TRUE(result.error.starts_with("tool: ")) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
}

TEST(CommandLineParserTest, HelpAndExitStatuses) {
    Options o;
    const auto parser = MakeParser(o);
    // The help request comes after a valid option and still wins. Help goes to out with status 0;
    // errors go to err.
    const char* helpArgs[] = {"tool", "--port", "3", "--help"};
    std::ostringstream out, err;
    EXPECT_EQ(parser.ParseOrExitStatus(4, helpArgs, out, err), 0);
    EXPECT_TRUE(err.str().empty());
    const std::string help = out.str();
    EXPECT_TRUE(help.starts_with("Usage: tool [options]\nDoes things.\n"));
    // Descriptions line up two spaces after the longest option text: "--state DIR" has 11
    // characters, so "--fast" with its 6 is followed by 7 spaces.
    for (const char* line : {"  --state DIR  Where state lives.\n", "  --fast       Run fast.\n",
                             "  --help       Show this help and exit.\n"})
        EXPECT_NE(help.find(line), std::string::npos) << help;

    const char* badArgs[] = {"tool", "--nope"};
    std::ostringstream out2, err2;
    EXPECT_EQ(parser.ParseOrExitStatus(2, badArgs, out2, err2), Platform::kCommandLineUsageError);
    EXPECT_TRUE(out2.str().empty());
    EXPECT_EQ(err2.str(), "tool: unknown option \"--nope\" (see --help)\n");

    const char* goodArgs[] = {"tool", "--fast"};
    // An empty result means the program should carry on; any value is the status to exit with.
    EXPECT_EQ(parser.ParseOrExitStatus(2, goodArgs, out2, err2), std::nullopt);
}

// "--version" prints the program and its version and ends with 0, wherever it stands; a parser
// without a version refuses it as any unknown option.
TEST(CommandLineParserTest, VersionPrintsAndExitsZeroOnlyWhenTheProgramHasOne) {
    Options o;
    auto parser = MakeParser(o);
    // Both parsers get the same arguments. Without a version, --version is the first unknown
    // option and is the one reported. With one, parsing ends there and --nope is never complained
    // about.
    const char* args[] = {"tool", "--fast", "--version", "--nope"};
    std::ostringstream none, noneErr;
    EXPECT_EQ(parser.ParseOrExitStatus(3, args, none, noneErr), Platform::kCommandLineUsageError);
    EXPECT_EQ(noneErr.str(), "tool: unknown option \"--version\" (see --help)\n");
    EXPECT_EQ(parser.HelpText().find("--version"), std::string::npos);

    parser.SetVersion("1.0.0");
    std::ostringstream out, err;
    EXPECT_EQ(parser.ParseOrExitStatus(4, args, out, err), 0);
    EXPECT_EQ(out.str(), "tool 1.0.0\n");
    EXPECT_TRUE(err.str().empty());
    EXPECT_NE(parser.HelpText().find("  --version    Show the version and exit.\n"), std::string::npos)
        << parser.HelpText();
    // Like a flag, --version takes no value.
    EXPECT_EQ(ParseArgs(parser, {"--version=2"}).status, CommandLineStatus::Error);
}

TEST(CommandLineParserTest, DefiningAnOptionTwiceIsAProgrammingError) {
    bool flag = false;
    CommandLineParser parser("tool", "");
    parser.AddFlag("fast", "", flag);
    EXPECT_THROW(parser.AddFlag("fast", "", flag), std::invalid_argument);
    // The names help and version are reserved from the start, even though this parser has had no
    // version set.
    EXPECT_THROW(parser.AddFlag("help", "", flag), std::invalid_argument);
    EXPECT_THROW(parser.AddFlag("version", "", flag), std::invalid_argument);
}

TEST(QuoteValueTest, ErrorLinesShowOutsideValuesEscapedAndCut) {
    using Platform::QuoteValue;
    // Expected texts are mostly raw strings, so a backslash in them is a real character of the
    // output. The row with a NUL gives its length, 8, because the string would otherwise end at
    // the NUL. The C1 row is split in two literals because the hex escape would swallow the
    // following 2.
    const struct {
        std::string value;
        std::string shown;
    } cases[] = {
        {"plain words", R"("plain words")"},
        {"tab\tline\nreturn\r", R"("tab\tline\nreturn\r")"},
        {"\x1b[31mred\x1b[0m", R"("\x1b[31mred\x1b[0m")"},  // no escape sequence reaches the terminal
        {"quote \" and \\", R"("quote \" and \\")"},
        {std::string("nul\0del\x7f", 8), R"("nul\x00del\x7f")"},
        {"caf\xc3\xa9 \xe2\x82\xac", "\"caf\xc3\xa9 \xe2\x82\xac\""},  // UTF-8 text stays as it is
        {"\xc2\x9b"
         "2J",
         R"("\u009b2J")"},                      // a C1 control
        {"bad \xff\xc3", R"("bad \xff\xc3")"},  // bytes that are no UTF-8
        {"\xed\xa0\x80", R"("\xed\xa0\x80")"},  // a surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(QuoteValue(c.value), c.shown) << c.shown;

    const std::string big(10 * 1024 * 1024, 'a');
    // 10 * 1024 * 1024 is 10485760, the full size in bytes; only the first 200 characters are
    // shown, so a huge value cannot fill the log.
    EXPECT_EQ(QuoteValue(big), "\"" + std::string(200, 'a') + "\"...(cut, 10485760 bytes in all)");
    // Exactly 200 characters is still within the limit and is shown whole, without the note.
    EXPECT_EQ(QuoteValue(std::string(200, 'b')), "\"" + std::string(200, 'b') + "\"");
    // The limit counts characters, so a cut never splits one.
    std::string accents;
    // 201 characters of two bytes each make 402 bytes. The cut keeps 200 characters, which are 400
    // bytes, while the note counts bytes.
    for (int i = 0; i < 201; ++i) accents += "\xc3\xa9";
    EXPECT_EQ(QuoteValue(accents), "\"" + accents.substr(0, 400) + "\"...(cut, 402 bytes in all)");
}

}  // namespace
