#pragma once
// Web addresses leaving the game: the platform's URL opener (the browser, or the application that
// owns the address's scheme, such as a store), the in-app web view, and the store's review dialog.
//
// The stand-ins open nothing: they keep what they were asked, and the URL opener and the web view
// write each address on the console ("Opening ...", "Opening ... in the web view"), with control
// characters escaped. The console keeps that line without showing it; SetEcho hands it on as well
// (the client's --log-console writes it to standard error), so a player sees where a button leads.
//
//     opener->SetEcho([](std::string_view line) { std::cerr << line << '\n'; });
#include "Platform/Device/StandIn.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::WebView {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual void OpenUrl(std::string_view url) = 0;
};

// Where the stand-ins' "Opening ..." lines go besides the console; none by default.
using OpeningEcho = std::function<void(std::string_view line)>;

class StandInUrlOpener final : public IUrlOpener {
public:
    void OpenUrl(std::string_view url) override;
    std::vector<std::string> OpenedUrls() const { return _opened; }
    const CallRecord& Record() const { return _record; }
    void SetEcho(OpeningEcho echo) { _echo = std::move(echo); }

private:
    CallRecord _record;
    std::vector<std::string> _opened;
    OpeningEcho _echo;
};

// How a page load ends: finished with an HTTP status, failed with a message, or still loading.
struct PageOutcome {
    enum class Kind { Finished, Failed, Loading };
    Kind kind = Kind::Finished;
    int status = 200;     // Finished
    std::string message;  // Failed
    bool operator==(const PageOutcome&) const = default;
};

// The platform's in-app web view: one page at a time, over the game. The on-screen part is
// InAppWebView (InAppWebView.h), a component of the web view's object; this slot is the SDK
// behind it, which says how each load ends and keeps what it was asked.
class IWebView {
public:
    virtual ~IWebView() = default;
    virtual void Open(std::string_view url) = 0;  // loads the page (replacing the one it shows)
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual std::optional<std::string> CurrentUrl() const = 0;  // unset while closed
    // Asked one frame after Open: how the load of `url` ends.
    virtual PageOutcome OutcomeOf(std::string_view url) const = 0;
};

// An http or https page finishes with status 200; any other address fails ("Unsupported URL").
// SetOutcome makes every later load end as told (a failure, or one that keeps loading).
class StandInWebView final : public IWebView {
public:
    void Open(std::string_view url) override;
    void Close() override;
    bool IsOpen() const override { return _current.has_value(); }
    std::optional<std::string> CurrentUrl() const override { return _current; }
    PageOutcome OutcomeOf(std::string_view url) const override;

    void SetOutcome(std::optional<PageOutcome> outcome) { _outcome = std::move(outcome); }
    std::vector<std::string> OpenedUrls() const { return _opened; }
    const CallRecord& Record() const { return _record; }
    void SetEcho(OpeningEcho echo) { _echo = std::move(echo); }

private:
    CallRecord _record;
    std::vector<std::string> _opened;
    std::optional<std::string> _current;
    std::optional<PageOutcome> _outcome;
    OpeningEcho _echo;
};

// The store's own rating dialog. The store decides whether it shows; the answer says whether it
// did (never what the player rated).
class IStoreReview {
public:
    using ReviewHandler = std::function<void(bool shown)>;
    virtual ~IStoreReview() = default;
    virtual void RequestReview(ReviewHandler done) = 0;
};

class StandInStoreReview final : public IStoreReview {
public:
    void RequestReview(ReviewHandler done) override;

    // Whether the dialog shows (true unless told otherwise).
    void SetShowsDialog(bool shows) { _shows = shows; }
    int Requests() const { return static_cast<int>(_record.Count("RequestReview")); }
    const CallRecord& Record() const { return _record; }
    AnswerQueue& Answers() { return _answers; }

private:
    CallRecord _record;
    AnswerQueue _answers;
    bool _shows = true;
};

using UrlOpenerSlot = PlatformSlot<IUrlOpener, StandInUrlOpener>;
using WebViewSlot = PlatformSlot<IWebView, StandInWebView>;
using StoreReviewSlot = PlatformSlot<IStoreReview, StandInStoreReview>;

}  // namespace Platform::WebView
