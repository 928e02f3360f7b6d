/*
 * Holds the table that ties each listed scene value to the text used to name and describe it.
 */
#include "SceneInfo.h"

const std::vector<SceneInfo>& SceneInfo::All() {
    // Built on the first call, even with several threads, then shared; the reference stays valid
    // until static objects are destroyed at exit.
    static const std::vector<SceneInfo> scenes = {
        {Scene::CityStreet, "city_street",
         "city street at dusk: skyline, shop fronts with awnings, street lamps, road"},
        {Scene::Forest, "forest", "sunlit forest: layered trees, a winding path, bushes and light rays"},
        {Scene::Room, "room", "bedroom: window with curtains, bed, desk with a lamp, shelves, rug"},
        {Scene::SchoolHall, "school_hall",
         "school corridor: windows, blue lockers, notice board, tiled floor"},
        {Scene::SeaShore, "sea_shore",
         "sea shore at noon: sky with clouds, sea with waves, sandy beach, palms, rocks"},
        {Scene::NightSky, "night_sky", "starry night: moon, stars, hills with pines and a lit cottage"},
    };
    return scenes;
}
