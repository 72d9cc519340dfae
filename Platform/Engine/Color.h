#pragma once
// A colour with float components 0..1, as the engine's console and UI take them.
namespace Platform {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

}  // namespace Platform
