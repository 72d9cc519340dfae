#pragma once
// The on-screen part of the in-app web view: a component on the web view's object (behaviour
// class "InAppWebView") that offers what a platform web view offers (a loading spinner, a
// toolbar with a done button, load, frame, show and hide with a duration, cache clearing,
// immersive mode) and raises its three events: page finished (address and HTTP status), page
// error (message), and close requested (the done button or the back key; the view closes when
// the handler agrees).
//
// The page itself is the SDK's (WebViewSlot): a load asks it one frame later how the load ends,
// so an http(s) page of the stand-in finishes one frame after Load with status 200. The view's
// own parts draw the stand-in: "toolbar" (with "txtAddress" and "btnDone"), "page" (with
// "spinner" and "txtPage"); a missing part is skipped. The address shown leaves out the query
// and the fragment, which may carry a session key.
//
//     auto web = object->GetComponent<Platform::WebView::InAppWebView>();
//     web->OnPageFinished.Add([](const std::string& url, int status) { ... });
//     web->Load("https://example.com/faq");
//
// Every operation is kept in Record() for tests.
#include "Platform/Device/StandIn.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::WebView {

enum class WebViewEdge { None, Top, Left, Bottom, Right };

class InAppWebView : public UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "InAppWebView";

    UI::Event<const std::string&, int> OnPageFinished;
    UI::Event<const std::string&> OnPageErrorReceived;
    // Asked when the player asks to close the page; true lets the web view close.
    std::function<bool()> OnShouldClose;

    void SetShowSpinnerWhileLoading(bool show);
    void SetShowToolbar(bool show, bool animated, bool onTop, bool adjustInset);
    void SetToolbarDoneButtonText(const std::string& text);
    void Load(std::string_view url);
    void SetFrame(float x, float y, float width, float height);
    void Show(bool fade, WebViewEdge edge, float duration);
    void Hide(bool fade, WebViewEdge edge, float duration);
    void CleanCache();
    void SetImmersiveMode(bool enabled);
    // The done button's press (also reached by the back key while the view shows).
    void RequestClose();

    bool IsShowing() const { return _showing; }
    bool IsLoading() const { return _loading; }
    const CallRecord& Record() const { return _record; }

    void WireParts(const UI::PartBinder& parts) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Close();

    CallRecord _record;
    std::shared_ptr<SceneObject> _toolbar;
    std::shared_ptr<SceneObject> _spinner;
    std::shared_ptr<UI::Text> _txtAddress;
    std::shared_ptr<UI::Button> _btnDone;
    std::shared_ptr<UI::Text> _txtDone;
    std::uint64_t _doneListener = 0;
    std::string _url;
    std::optional<std::int64_t> _loadFrame;  // the frame of a load still waiting for its outcome
    bool _loading = false;
    bool _spinnerWhileLoading = false;
    bool _showing = false;
};

// The address as the view shows it: without its query and fragment.
std::string ShownAddress(std::string_view url);

}  // namespace Platform::WebView
