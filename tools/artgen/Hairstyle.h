#pragma once

// The hairstyles the generator can draw; each has a front part (over the face) and a back part
// (behind the body).
enum class Hairstyle {
    Long,
    Bob,
    Ponytail,
    Curly,
    // Festive bun with flowers, the event hairstyle.
    Updo,
    Short,
    Spiky,
    Swept,
};
