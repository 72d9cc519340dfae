/*
 * Tracks the living spies through one static pointer: each new spy saves the one before it and
 * puts it back on destruction, so nested spies must end in reverse order of creation.
 */
#include "Support/NoticeSpy.h"

#include <gtest/gtest.h>

namespace TestSupport {
namespace {
NoticeSpy* current = nullptr;
}  // namespace

NoticeSpy::NoticeSpy() : _previous(current) {
    current = this;
}
NoticeSpy::~NoticeSpy() {
    current = _previous;
}

NoticeSpy* NoticeSpy::Current() {
    // ADD_FAILURE does not leave the function, so callers still get the null and must check it.
    if (!current) ADD_FAILURE() << "a spy command ran while no NoticeSpy was alive";
    return current;
}

std::vector<std::string> NoticeSpy::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_notices.size());
    for (const auto& notice : _notices) keys.push_back(notice.key);
    return keys;
}

}  // namespace TestSupport
