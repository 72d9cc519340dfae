/*
 * Turns a round plan into form fields and posts them to a server's test controls, blocking until
 * each answer arrives or its time runs out. Failures come back as text instead of exceptions, and
 * an empty string means success, so a test can compare the result with "". The round goes first,
 * and the clock mode follows only once the round was accepted.
 */
#include "Support/FixedRound.h"

#include "Platform/Http/CurlHttpTransport.h"

#include <chrono>

namespace TestSupport {
namespace {

// The comma goes in only once there is text before it: "1" and "16" give "1,16", and an empty list
// gives "".
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : ",") + part;
    return text;
}

// "" when the control answered 200, else its status and body.
std::string Post(Platform::Http::CurlHttpTransport& transport, std::string url,
                 Platform::Http::FormFields form) {
    Platform::Http::HttpRequest request;
    request.method = Platform::Http::HttpMethod::Post;
    request.url = std::move(url);
    request.form = std::move(form);
    const auto transfer = transport.Send(std::move(request));
    // The 10 s apply to each request separately.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!transfer->IsDone() && std::chrono::steady_clock::now() < deadline) {
        transport.WaitForActivity(std::chrono::milliseconds(20));
        transport.Poll();
    }
    if (!transfer->IsDone()) return "no answer within 10 s";
    const auto& result = transfer->Result();
    if (result.statusCode == 200) return {};
    // With no HTTP status there is no reply body to show, so the transport's own error text is
    // returned.
    if (result.statusCode == 0) return result.errorText;
    return "status " + std::to_string(result.statusCode) + ": " + result.body;
}

}  // namespace

FixedCardCells FixedCard(const std::array<int, 25>& numbers) {
    FixedCardCells cells;
    // Only the number is set; the cell's defaults, booster -1 and item 0, make FixedRoundForm
    // write the bare number.
    for (std::size_t i = 0; i < numbers.size(); ++i) cells[i].value = numbers[i];
    return cells;
}

std::array<int, 25> ColumnCardNumbers(bool upsideDown) {
    std::array<int, 25> numbers{};
    for (int i = 0; i < 25; ++i) {
        // Index 7 is row 1, column 2, hence 2 * 15 + 1 + 1 = 32; upside down its row is 3 and it
        // holds 34. Index 12 is the centre in both cases.
        const int row = upsideDown ? 4 - i / 5 : i / 5;
        numbers[static_cast<std::size_t>(i)] = i == 12 ? 0 : (i % 5) * 15 + row + 1;
    }
    return numbers;
}

Platform::Http::FormFields FixedRoundForm(const FixedRoundPlan& plan) {
    Platform::Http::FormFields form{{"hallId", std::to_string(plan.hallId)}};
    for (const auto& card : plan.cards) {
        std::vector<std::string> cells;
        for (const auto& cell : card) {
            std::string text = std::to_string(cell.value);
            // The parts are told apart by position, so an item without a booster still writes the
            // -1: value 16 with item 7 becomes "16:-1:7", while value 46 with booster 9 is "46:9".
            if (cell.booster != -1 || cell.item != 0) text += ":" + std::to_string(cell.booster);
            if (cell.item != 0) text += ":" + std::to_string(cell.item);
            cells.push_back(std::move(text));
        }
        // The field name repeats, one "card" per card in plan order.
        form.emplace_back("card", Joined(cells));
    }
    std::vector<std::string> balls;
    for (int ball : plan.balls) balls.push_back(std::to_string(ball));
    if (!balls.empty()) form.emplace_back("balls", Joined(balls));
    // Optional values are sent whenever set, so a countdown of 0 differs from none, which leaves
    // the field out.
    if (plan.countdown) form.emplace_back("countdown", std::to_string(*plan.countdown));
    if (plan.secondsPerBall) form.emplace_back("secondsPerBall", std::to_string(*plan.secondsPerBall));
    if (plan.bingoCountToStopRound)
        form.emplace_back("bingoCountToStopRound", std::to_string(*plan.bingoCountToStopRound));
    return form;
}

// The path is appended directly, so `baseUrl` must end with a slash.
std::string PostFixedRound(const std::string& baseUrl, const FixedRoundPlan& plan) {
    Platform::Http::CurlHttpTransport transport;
    if (auto error = Post(transport, baseUrl + "_test/broker/round", FixedRoundForm(plan)); !error.empty())
        return "the round: " + error;
    // Without the flag no clock request is sent, and the server keeps the mode it had.
    if (!plan.clockPerRoomState) return {};
    if (auto error = Post(transport, baseUrl + "_test/broker/clock", {{"mode", "roomState"}}); !error.empty())
        return "the clock: " + error;
    return {};
}

}  // namespace TestSupport
