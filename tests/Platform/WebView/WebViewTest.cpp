/*
 * Exercises the test doubles for opening links, showing web pages and asking for a store review.
 * Each double records what it was asked to do, and the tests read those records back. The first
 * two also write a line to the console and, once an echo is set, pass the same line to it. The
 * console's record is shared by the whole process, so the tests that read it reset it before and
 * after.
 */
#include "Platform/WebView/WebView.h"

#include "Platform/Console/Console.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform::WebView;

// The opener keeps the address exactly as given, while the console line shows the escape character
// as the four visible characters \x1B. Printed raw, it would start a terminal control sequence,
// here one that clears the screen.
TEST(UrlOpenerTest, RecordsEachAddressAndWritesItSafelyOnTheConsole) {
    Platform::Console::Reset();
    StandInUrlOpener opener;
    opener.OpenUrl("market://details?id=com.heathmoor.bingo");
    opener.OpenUrl("https://example.org/\x1b[2Jfaq");
    EXPECT_EQ(opener.OpenedUrls(), (std::vector<std::string>{"market://details?id=com.heathmoor.bingo",
                                                             "https://example.org/\x1b[2Jfaq"}));
    const auto lines = Platform::Console::Recorded();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Opening market://details?id=com.heathmoor.bingo");
    EXPECT_EQ(lines[1].text, "Opening https://example.org/\\x1B[2Jfaq");
    Platform::Console::Reset();
}

TEST(UrlOpenerTest, TheEchoGetsTheConsolesLinesOfBothStandIns) {
    Platform::Console::Reset();
    std::vector<std::string> echoed;
    StandInUrlOpener opener;
    StandInWebView view;
    opener.OpenUrl("https://example.org/before");  // no echo yet: the console alone
    opener.SetEcho([&](std::string_view line) { echoed.emplace_back(line); });
    view.SetEcho([&](std::string_view line) { echoed.emplace_back(line); });
    opener.OpenUrl("https://example.org/\x1b[2Jfaq");
    view.Open("https://example.org/page");
    EXPECT_EQ(echoed, (std::vector<std::string>{"Opening https://example.org/\\x1B[2Jfaq",
                                                "Opening https://example.org/page in the web view"}));
    // Three lines against two echoed: the address opened before SetEcho reached the console but is
    // not replayed to the echo later.
    EXPECT_EQ(Platform::Console::Recorded().size(), 3u);
    Platform::Console::Reset();
}

TEST(WebViewTest, ShowsOnePageAtATime) {
    StandInWebView view;
    EXPECT_FALSE(view.IsOpen());
    view.Open("https://example.org/a");
    view.Open("https://example.org/b");
    EXPECT_EQ(view.CurrentUrl(), "https://example.org/b");
    view.Close();
    EXPECT_FALSE(view.IsOpen());
    // The current address is an optional that is empty while nothing is shown. Closing clears it
    // but keeps the history, so both pages still count below.
    EXPECT_FALSE(view.CurrentUrl());
    EXPECT_EQ(view.OpenedUrls().size(), 2u);
}

TEST(StoreReviewTest, AnswersWhetherTheDialogShowed) {
    StandInStoreReview review;
    std::vector<bool> answers;
    review.RequestReview([&](bool shown) { answers.push_back(shown); });
    review.SetShowsDialog(false);
    // From here an answer waits until DeliverPending(). The first request was answered within its
    // own call, which is why one answer is already there, and a held request still counts in
    // Requests().
    review.Answers().SetHoldAnswers(true);
    review.RequestReview([&](bool shown) { answers.push_back(shown); });
    EXPECT_EQ(answers, std::vector<bool>{true});
    review.Answers().DeliverPending();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(review.Requests(), 2);
}

}  // namespace
