#pragma once

// How a fill meets the pixels already on a canvas.
enum class BlendMode {
    // Painted on top.
    Over,
    // Painted only where the canvas already has paint, keeping its opacity: shading inside a shape.
    Atop,
    // Takes paint away: holes and cut-outs.
    Erase,
};
