#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/model/BgSaveEntry.h"
#include "game/stage/BackgroundShowingDirection.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace varmo {

// The stage background: one picture, from the chapter's background list or from the effect fills, that pans
// sideways. Its position is the object's local x, always whole world units (y stays 0). What it shows is kept
// per book in the stored record "background_serialized", so a chapter reopens on the background last shown.
class BackgroundHandler : public engine::Behaviour {
public:
    // What the stage builder sets, as an editor would.
    struct Fields {
        engine::Ref<engine::SpriteRenderer> backgroundRenderer;
        // The effect fills (plain black, plain white, ...), chosen by effect id.
        std::vector<std::shared_ptr<engine::Sprite>> backgroundEffects;
    };

    // The record of a book that has none: effect background 0 at x 0.
    static constexpr std::string_view defaultRecord = "0|1|0|0|1";
    // A pan covers this many world units per second at speed ratio 1.
    static constexpr float panUnitsPerSecond = 6.0f;

    BackgroundHandler(engine::GameObject& owner, Fields fields);

    // Shows background id (of the chapter list, or of the effect fills) at x and, with save, stores it. An id
    // outside its list is logged and shows no picture; the stored record is left as it was. False then.
    bool SetBackground(int id, int xPos, bool isEffects, bool save);
    // Pans to x at 6 / ratio units per second; the target is stored at once, so a chapter closed during the
    // pan reopens there. Completes with the pan (at once when there is nothing to pan).
    engine::Task<> MoveBackground(int xPos, float ratio);
    // Pans to the panorama edge of the background's type that the direction starts from, then to the end
    // point.
    engine::Task<> ShowBackground(int endPoint, float ratio, BackgroundShowingDirection direction);
    void SaveCurrentBackground();
    // Shows the stored record's background without storing it. A malformed record is logged and the default
    // one is shown in its place; false when nothing could be shown.
    bool LoadCurrentBackground();
    // The stored record's id, effect flag and x; the default record in place of a malformed one (logged).
    static BgSaveEntry StoredRecord();
    // Turns the older record (a plain chapter background id) into the current one; nothing when absent.
    static void TakeOverLegacyRecord();

    const BgSaveEntry& currentBg() const { return _currentBg; }
    // The record text of an entry: id, effect flag, x, y and scale.
    static std::string Serialize(const BgSaveEntry& entry);
    // (right edge, left edge) of a panorama of the type; (0, 0) for a type without a row.
    static std::pair<int, int> PanoramaEdges(BackgroundType type);

private:
    void DrawNothing();

    Fields _fields;
    BgSaveEntry _currentBg;
};

} // namespace varmo
