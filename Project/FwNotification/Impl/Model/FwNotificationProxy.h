#pragma once
// The notification whose message has been queued and not yet confirmed (0 for none), and the ids
// already reported as impossible to show, so that each is reported once.
#include "Framework/Patterns/Proxy.h"

#include <cstdint>
#include <set>

namespace Project::FwNotification {

class FwNotificationProxy : public Quillon::Patterns::Proxy<std::int32_t> {
public:
    std::int32_t CurrentNotificationId() const { return Data; }
    void SetCurrentNotificationId(std::int32_t id) { Data = id; }
    // True the first time an id is given.
    bool MarkUnshowable(std::int32_t id) { return _unshowable.insert(id).second; }

private:
    std::set<std::int32_t> _unshowable;
};

}  // namespace Project::FwNotification
