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

}  // namespace

void StandInUrlOpener::OpenUrl(std::string_view url) {
    record_.Add("OpenUrl", {std::string(url)});
    opened_.emplace_back(url);
    Console::Info("Opening " + Printable(url));
}

void StandInWebView::Open(std::string_view url) {
    record_.Add("Open", {std::string(url)});
    opened_.emplace_back(url);
    current_ = std::string(url);
    Console::Info("Opening " + Printable(url) + " in the web view");
}

void StandInWebView::Close() {
    record_.Add("Close");
    current_.reset();
}

void StandInStoreReview::RequestReview(ReviewHandler done) {
    record_.Add("RequestReview");
    answers_.Post([shows = shows_, done = std::move(done)] {
        if (done) done(shows);
    });
}

}  // namespace Platform::WebView
