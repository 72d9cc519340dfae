#pragma once
// The renderer's painter: paints one element (its images' fills and textures, its texts, their
// outlines) through the masks and scroll views above it, and keeps between pictures what costs
// more to make again than to draw: the text lines laid out, the textures as tinted surfaces, and
// for the picture being drawn each element's local space in device pixels. Renderer.h tells what
// is drawn and how; only Renderer.cpp paints with it.
//
// Cairo's header stays in the .cpp files that wrap it, so the one Cairo handle named here is
// declared as cairo.h itself declares it.
#include "Platform/Screen/Renderer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace Platform::UI {
class Camera;
}

namespace Platform::Screen {

class Painter {
public:
    Painter();
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Starts a picture drawn into `cr` through `camera` (none: world units are pixels) on a screen
    // `screenHeight` pixels high; the placements of the last picture are forgotten.
    void Begin(cairo_t* cr, const SpriteLookup& sprites, const UI::Camera* camera, int screenHeight);
    // Paints into another picture of the same size from now on, the placements kept.
    void Retarget(cairo_t* cr);
    // The device pixels the element's rect (grown by `grow` local units each way) may touch: the
    // bounding box of its corners, one pixel wider each side for the antialiased edges; empty when
    // its placement is degenerate.
    PixelRect DeviceBox(const SceneObject& object, float grow);
    // Paints the element's graphics at `groupAlpha`, clipped by `clips` (the masks and scroll
    // viewports above it, outermost first).
    void Paint(const SceneObject& object, float groupAlpha, const std::vector<const SceneObject*>& clips);
    // The device pixels that painting the element (as Paint would) leaves in its own opaque
    // colour whatever lay under them; none when it cannot tell (translucent, clipped, turned, a
    // picture).
    std::optional<PixelRect> OpaqueInside(const SceneObject& object, float groupAlpha,
                                          const std::vector<const SceneObject*>& clips);
    // Drops the textures' surfaces (their pixels were replaced in place).
    void ForgetTextures();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// How many of `text`'s glyphs no installed font draws, laid out as the painter lays out a text
// of `fontSize` pixels (0: every character has a glyph).
int UnknownGlyphCount(const std::string& text, float fontSize);

}  // namespace Platform::Screen
