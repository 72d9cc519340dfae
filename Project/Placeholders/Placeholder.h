#pragma once
// PLACEHOLDERS. Every class of namespace Project::Placeholders (this folder, and nowhere else)
// stands in for a feature that is built later: it sits under the feature's real name, in the
// feature's real install position, and binds, registers and answers only what the start-up and
// the application core use of that feature. Each is replaced, whole, by the feature when it is
// built. The README lists them under "Not built yet".
//
// The base class marks them: every placeholder extension derives from PlaceholderExtension, so
// tests and code reviews can tell a stand-in from a feature.
#include "Framework/Patterns/Extension.h"

namespace Project::Placeholders {

class PlaceholderExtension : public Quillon::Patterns::Extension {
protected:
    PlaceholderExtension() = default;
};

// An extension whose feature uses nothing of it yet: installs and removes nothing.
template <class Self>
class EmptyPlaceholderExtension : public PlaceholderExtension {};

}  // namespace Project::Placeholders
