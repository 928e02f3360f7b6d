#pragma once

// The places the demo books happen in; each is painted as a background at any width.
enum class Scene {
    CityStreet,
    Forest,
    Room,
    SchoolHall,
    SeaShore,
    NightSky,
};
