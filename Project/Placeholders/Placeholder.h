#pragma once
// PLACEHOLDERS. Every class of namespace Project::Placeholders (this folder) stands in for a
// feature that is built later: it sits under the feature's real name, in the feature's real
// install position, and binds, registers and answers only what the start-up and the application
// core use of that feature. Each is replaced, whole, by the feature when it is built. The README
// lists them under "Not built yet".
//
// What engine code needs of those features (their interfaces, notice keys, notice records, small
// data types, and the UI framework's component catalogue and popup and scene models) stands in the
// engine's feature folders instead (Engine/UI, Engine/Assets, Engine/Facebook), each header
// marked PLACEHOLDER, so the engine never reaches into the game;
// the placeholders here name them with `using`.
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
