#pragma once
// A notice kept to be sent later: a key and an optional payload, both read-only. Send it with
// the untyped form: SendNotice(notice.Key(), notice.Body()).
#include <any>
#include <utility>

#include "Framework/Core/NoticeKey.h"

namespace Quillon::Patterns {

class Notice {
public:
    explicit Notice(NoticeKey key) : _key(std::move(key)) {}
    Notice(NoticeKey key, std::any body) : _key(std::move(key)), _body(std::move(body)) {}

    const NoticeKey& Key() const { return _key; }
    // Empty when the notice was made from a key alone.
    const std::any& Body() const { return _body; }

private:
    NoticeKey _key;
    std::any _body;
};

// The record the application facade builds for SendAndCacheNotice; the same two fields.
class CacheableNotice : public Notice {
public:
    using Notice::Notice;
};

}  // namespace Quillon::Patterns
