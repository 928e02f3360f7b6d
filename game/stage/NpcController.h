#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/model/AccessoryEntry.h"
#include "game/model/EmotionEnum.h"
#include "game/model/MonologueState.h"
#include "game/stage/FaceCrossFade.h"
#include "game/stage/ICustomizable.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace varmo {

struct HairstyleEntry;
struct NpcEntry;
struct NpcVariant;

// The one non-player character on the stage: a plain character of the chapter drawn from its first variant,
// or a customisable one whose variant and hair follow the reader's choices in the user record (or the main
// character's, or another character's). It can stand as a black silhouette, mirrored, and swaps or
// cross-fades its face. Every index it takes from the nodes, the content or the user record is checked: out
// of range is logged and drawn as nothing. The nodes place it on stage; the look editor dresses a
// customisable character through ICustomizable.
class NpcController : public engine::Behaviour, public ICustomizable {
public:
    // What the rig builder sets, as an editor would.
    struct Fields {
        engine::Ref<engine::SpriteRenderer> hairBackImage;
        engine::Ref<engine::SpriteRenderer> skinImage;
        engine::Ref<engine::SpriteRenderer> emotionImage;
        engine::Ref<engine::SpriteRenderer> falseEmotionImage;
        engine::Ref<engine::SpriteRenderer> dressImage;
        engine::Ref<engine::SpriteRenderer> accessoriesImage;
        engine::Ref<engine::SpriteRenderer> hairImage;
    };

    // The rig's world position while the look editor shows it beside the main character (x follows the
    // camera), and after it.
    static constexpr float editorY = -0.48f;
    static constexpr engine::Vector3 stagePose{-1.38f, -0.86f, 0.0f};

    // Builds the rig and its layers under the parent, hidden until a node shows it.
    static NpcController& Create(engine::GameObject& parent);

    NpcController(engine::GameObject& owner, Fields fields);

    // Draws plain character id of the chapter (npcData) from its first variant.
    void SetSprite(int id, int dressId, int hairId, int accessoriesId, EmotionEnum emotionId, bool left,
                   bool outline, MonologueState monologueState);
    // Draws customisable character id (npcCustomizedData) in the variant and hair the user record chooses.
    void SetCustomizedSprite(int id, int dressId, int hairId, int accessoriesId, EmotionEnum emotionId,
                             bool left, bool outline, MonologueState monologueState);
    // The name to show: altName unless it is empty, else the character's content name.
    std::string GetNpcStoryName(int id, const std::string& altName) const;
    std::string GetCustomizedNpcStoryName(int id, const std::string& altName) const;

    // Opaque black over the six visible layers (a silhouette), or their own colours.
    void SetOutline(bool doOutline);
    // Mirrors every layer when the character stands on the left.
    void SetFlip(bool left);
    // Shows the face: blended inside a monologue (its middle and its end), at once otherwise.
    void SetEmotion(MonologueState monologueState, std::shared_ptr<engine::Sprite> face);
    // Sets the five look layers; each is shown exactly when it has a picture.
    void SetSprite(std::shared_ptr<engine::Sprite> hairBack, std::shared_ptr<engine::Sprite> skin,
                   std::shared_ptr<engine::Sprite> dress, const AccessoryEntry* accessory,
                   std::shared_ptr<engine::Sprite> hair);

    int CurrentRace() const { return _currentRace; }
    int CurrentHair() const { return _currentHair; }
    const Fields& Layers() const { return _fields; }

    // ICustomizable.
    void SetCustomizationPosition(bool isStart) override;
    engine::GameObject& GetGameObject() override { return gameObject(); }
    Renderers GetRenderers() override;
    ItemIndexes GetItemSpriteIndexes() const override;
    int GetHairColorIndex() const override { return 0; }
    // The editor writes the choice into the user record itself; the next node draws the character anew.
    void SaveItemsByIndexes(const ItemIndexes& indexes, int hairColorIndex) override;

private:
    // The layers of a drawing: the hair's colour 0, the skin, the dress and the accessory of the lists.
    void DrawLook(const NpcEntry& character, const NpcVariant* variant, const HairstyleEntry* hair,
                  std::shared_ptr<engine::Sprite> skin, int dressId, int accessoriesId, EmotionEnum emotionId,
                  MonologueState monologueState);
    void DrawNothing();

    Fields _fields;
    FaceCrossFade _face;
    engine::Color _tint = engine::Color::White();
    int _currentRace = 0;
    int _currentHair = 0;
};

} // namespace varmo
