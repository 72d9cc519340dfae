#pragma once
// The support call's two commands. The request builds the record fresh from the player, device,
// settings and the tail of the client log, in the record's fixed key order, and hands it to
// SupportApiService; the reply becomes one Result of SupportResponseNoticeKey per reply.
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Support/API/SupportApiConfig.h"
#include "Framework/Patterns/Command.h"

#include <boost/json/fwd.hpp>

#include <cstddef>

namespace Engine::Support {

// An empty (or absent) message logs an error and sends nothing; spaces alone are sent unchanged.
class SupportRequestCommand final : public Quillon::Patterns::CustomCommand<SupportNotice> {
public:
    // The most log text a request carries: its newest whole lines. The log files of a long-time
    // player hold up to about twice the file logger's size limit, and a request that fails is kept
    // until it is sent again, so the upload is bounded on its own.
    static constexpr std::size_t MaxLogBytes = 1048576;

    void Execute(const SupportNotice& notice) override;

    // The 19 keys of the record in order: all texts but "data" (the tail of the log, at most
    // MaxLogBytes, null without a log sink). Missing proxies leave their values empty.
    boost::json::object BuildRecord(const SupportNotice& notice);
};

// A body and no error code: success. No body: "Response is null", failure with no code. An error
// code: its text as a warning, failure with the code.
class SupportResponseCommand final : public Quillon::Patterns::CustomCommand<Http::HttpResponsePtr> {
public:
    void Execute(const Http::HttpResponsePtr& response) override;
};

// "active_payer" for ActivePayer, "not_active_payer" for NotActivePayer, "not_payer" otherwise.
const char* PayerStatusText(std::int32_t status);

}  // namespace Engine::Support
