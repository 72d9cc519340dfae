#pragma once
// The request and response commands of the statistics call.
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Settings/API/SettingsNoticeKey.h"
#include "Engine/Tallywise/API/TallywiseEventData.h"
#include "Framework/Patterns/Command.h"

namespace Engine::Tallywise {

// A "send" event: "cid", "method", "eid", "gid", "vendor", "rid", "nid", then the event's fields
// (a key already there keeps its place and takes the event's value), then "sig", the signature
// over all of them with the statistics salt (TallywiseSignature.h); posted with "e" = "1".
// An event whose data is not a field map is dropped with a warning, and the queue released.
class TallywiseEventSendRequestCommand : public Quillon::Patterns::CustomCommand<TallywiseEventData> {
public:
    void Execute(const TallywiseEventData& eventData) override;
};

// Any reply, good or not (it is not read): releases the queue.
class TallywiseEventSendResponseCommand : public Quillon::Patterns::CustomCommand<Http::HttpResponsePtr> {
public:
    void Execute(const Http::HttpResponsePtr& response) override;
};

// This run's settings answer has been parsed: tells the queue it may send (ParseSettings; the
// section itself is read by the settings' own parsers).
class TallywiseSettingsAnsweredCommand : public Quillon::Patterns::CustomCommand<Settings::RawSettings> {
public:
    void Execute(const Settings::RawSettings& raw) override;
};

}  // namespace Engine::Tallywise
