/*
 * Puts a picture on the stage's sprite renderer, slides it along x and keeps a text record of what
 * is shown. SetBackground fills _currentBg, and the pans and saves work from that entry, so it
 * comes first. MoveBackground stores its target before it tweens, and ShowBackground chains two
 * such pans. Loading runs the other way: StoredRecord parses the text and SetBackground shows the
 * result with saving off.
 */
#include "game/stage/BackgroundHandler.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/world/SpriteRenderer.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/stage/StageContent.h"
#include "game/story/NodeParser.h"
#include "platform/settings/SettingsStore.h"

#include <cmath>
#include <exception>
#include <fmt/format.h>
#include <map>

namespace varmo {
namespace {

const std::map<BackgroundType, std::pair<int, int>>& PanoramaPositions() {
    static const std::map<BackgroundType, std::pair<int, int>> positions = {
        {BackgroundType::Wide, {8, -8}},
        {BackgroundType::Quadro, {3, -3}},
        {BackgroundType::Short, {1, -1}},
    };
    return positions;
}

} // namespace

BackgroundHandler::BackgroundHandler(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

std::pair<int, int> BackgroundHandler::PanoramaEdges(BackgroundType type) {
    // A type without a row yields 0 for both edges, so the first leg of ShowBackground then goes
    // to x 0.
    auto found = PanoramaPositions().find(type);
    return found == PanoramaPositions().end() ? std::pair<int, int>{0, 0} : found->second;
}

std::string BackgroundHandler::Serialize(const BgSaveEntry& entry) {
    // Chapter background 12 at x -8 becomes "12|0|-8|0|1". The bgType is not written;
    // SetBackground looks it up again from the id on loading.
    return fmt::format("{0}|{1}|{2}|{3}|{4}", entry.id, entry.isEffect ? 1 : 0, entry.xPos, entry.yPos,
                       entry.scale);
}

void BackgroundHandler::DrawNothing() {
    if (engine::SpriteRenderer* renderer = _fields.backgroundRenderer.Get()) {
        renderer->SetSprite(nullptr);
    }
}

bool BackgroundHandler::SetBackground(int id, int xPos, bool isEffects, bool save) {
    engine::SpriteRenderer* renderer = _fields.backgroundRenderer.Get();
    if (!renderer) {
        engine::Log::Error("varmo - the stage has no background layer");
        return false;
    }
    const auto& chapterList = NodeParser::content.backgroundData;
    std::shared_ptr<engine::Sprite> picture;
    BackgroundType type = BackgroundType::Unknown;
    if (isEffects) {
        const auto* effect = StageContent::At(_fields.backgroundEffects, id, "effect background");
        if (!effect) {
            DrawNothing();
            return false;
        }
        picture = *effect;
        // The pan table is keyed by the chapter entry of the same number; an effect beyond the chapter's list
        // pans as a picture of unknown shape.
        if (id < static_cast<int>(chapterList.size())) {
            type = chapterList[static_cast<std::size_t>(id)].bgType;
        } else {
            engine::Log::Warning("varmo - effect background " + std::to_string(id) +
                                 " has no chapter background to take its shape from");
        }
    } else {
        const BackgroundEntry* entry = StageContent::At(chapterList, id, "chapter background");
        if (!entry) {
            DrawNothing();
            return false;
        }
        picture = StageContent::Picture(entry->sprite);
        type = entry->bgType;
    }
    renderer->SetSprite(std::move(picture));
    transform().SetLocalPosition({static_cast<float>(xPos), 0.0f, 0.0f});
    // Has to precede the save, which serializes _currentBg. The type is kept because
    // ShowBackground picks its edges from it.
    _currentBg = BgSaveEntry{id, isEffects, xPos, 0, 1, type};
    if (save) {
        SaveCurrentBackground();
    }
    return true;
}

engine::Task<> BackgroundHandler::MoveBackground(int xPos, float ratio) {
    const float from = transform().LocalPosition().x;
    const float target = static_cast<float>(xPos);
    // From x 8 to -8 at ratio 1 is 16 units in about 2.67 seconds; ratio 2 doubles that, so a
    // larger ratio pans more slowly.
    const double seconds = static_cast<double>(ratio) * std::fabs(from - target) / panUnitsPerSecond;
    _currentBg.xPos = xPos;
    SaveCurrentBackground();
    // The negated test also catches NaN. With no distance, or a ratio of 0 or less, the object
    // jumps to the target, keeping its y and z.
    if (!(seconds > 0.0)) {
        engine::Vector3 position = transform().LocalPosition();
        position.x = target;
        transform().SetLocalPosition(position);
        return engine::Task<>::Completed();
    }
    engine::CompletionSource<> finished;
    // The callback holds its own copy of the completion source, because the local one is gone once
    // this call returns.
    engine::Tweens::LocalMoveX(transform(), target, seconds).OnComplete([finished]() mutable {
        finished.TrySetResult();
    });
    return finished.GetTask();
}

engine::Task<> BackgroundHandler::ShowBackground(int endPoint, float ratio,
                                                 BackgroundShowingDirection direction) {
    // A Wide picture at x 0, shown RightToLeft at ratio 1 with end point -8, reaches 8 in about
    // 1.33 seconds and -8 about 2.67 seconds later. During the first leg the record holds the
    // edge, not the end point.
    const auto [rightEdge, leftEdge] = PanoramaEdges(_currentBg.bgType);
    const int start = direction == BackgroundShowingDirection::RightToLeft ? rightEdge : leftEdge;
    auto toEdge = MoveBackground(start, ratio);
    co_await toEdge;
    auto toEnd = MoveBackground(endPoint, ratio);
    co_await toEnd;
}

void BackgroundHandler::SaveCurrentBackground() {
    PlayerPrefsHandler::Store().SetString(PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR(),
                                          Serialize(_currentBg));
}

void BackgroundHandler::TakeOverLegacyRecord() {
    platform::SettingsStore& store = PlayerPrefsHandler::Store();
    const std::string legacyBackground = PlayerPrefsHandler::CURRENT_BACKGROUND_INT();
    // -1 counts as no older record. Id 7 becomes "7|0|0|0|1", replacing any current record; the
    // old key is deleted after the new text is set.
    if (const int background = store.GetInt(legacyBackground, -1); background != -1) {
        store.SetString(PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR(),
                        std::to_string(background) + "|0|0|0|1");
        store.DeleteKey(legacyBackground);
    }
}

BgSaveEntry BackgroundHandler::StoredRecord() {
    const std::string key = PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR();
    const std::string text = PlayerPrefsHandler::Store().GetString(key, defaultRecord);
    std::vector<int> record;
    try {
        record = DataConvertExtentions::BarredStringToIntArray(text);
    } catch (const std::exception&) {
        // Text that fails to parse becomes an empty record, so the length check below handles both
        // cases.
        record.clear();
    }
    // Three values are enough, since y and scale are not read back: "5|0|8" is accepted.
    if (record.size() < 3) {
        engine::Log::Error("varmo - the stored background record \"" + text +
                           "\" is malformed; showing the default background");
        record = DataConvertExtentions::BarredStringToIntArray(defaultRecord);
    }
    BgSaveEntry entry;
    entry.id = record[0];
    entry.isEffect = record[1] == 1;
    entry.xPos = record[2];
    return entry;
}

bool BackgroundHandler::LoadCurrentBackground() {
    const BgSaveEntry record = StoredRecord();
    return SetBackground(record.id, record.xPos, record.isEffect, false);
}

} // namespace varmo
