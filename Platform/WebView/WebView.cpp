#include "Platform/WebView/WebView.h"

#include "Platform/Console/Console.h"

#include <cstdio>

namespace Platform::WebView {
namespace {

// An address from the servers, made safe to write on a terminal.
std::string Printable(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned cast matters where char is signed: UTF-8 bytes from 0x80 up would turn
        // negative and be escaped too. A newline becomes \x0A.
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

void Announce(const OpeningEcho& echo, const std::string& line) {
    Console::Info(line);
    if (echo) echo(line);
}

}  // namespace

void StandInUrlOpener::OpenUrl(std::string_view url) {
    _record.Add("OpenUrl", {std::string(url)});
    _opened.emplace_back(url);
    Announce(_echo, "Opening " + Printable(url));
}

void StandInWebView::Open(std::string_view url) {
    _record.Add("Open", {std::string(url)});
    _opened.emplace_back(url);
    _current = std::string(url);
    Announce(_echo, "Opening " + Printable(url) + " in the web view");
}

void StandInWebView::Close() {
    _record.Add("Close");
    _current.reset();
}

PageOutcome StandInWebView::OutcomeOf(std::string_view url) const {
    if (_outcome) return *_outcome;
    if (url.starts_with("http://") || url.starts_with("https://")) return {};
    return {PageOutcome::Kind::Failed, 0, "Unsupported URL"};
}

void StandInStoreReview::RequestReview(ReviewHandler done) {
    _record.Add("RequestReview");
    // Copies _shows now, so a later SetShowsDialog does not change an answer already queued.
    _answers.Post([shows = _shows, done = std::move(done)] {
        if (done) done(shows);
    });
}

}  // namespace Platform::WebView
