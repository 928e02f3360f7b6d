#pragma once

#include "Scene.h"

#include <string>
#include <vector>

// The file-name stem and a short description of a scene, for file names and the catalogue.
struct SceneInfo {
    Scene scene;
    std::string name;
    std::string description;

    // Every scene, in enumeration order.
    static const std::vector<SceneInfo>& All();
};
