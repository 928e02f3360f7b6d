#pragma once

#include <set>

namespace varmo {

// The chapter backgrounds and arts a chapter can put on the stage, by their positions in the chapter's
// background and art lists. Nodes name theirs when the chapter loads, so the loader decodes only the
// pictures the chapter draws and not every background of the chapters before it.
struct StagePictureIds {
    std::set<int> backgrounds;
    std::set<int> arts;
};

} // namespace varmo
