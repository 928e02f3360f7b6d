#pragma once

#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace varmo {

class AchievementPopUp;
class AudioSorceManager;
class CameraController;
class CustomizationController;
class CustomizationPlayButton;
class ItemGivingPopUp;
class ItemShowPopUp;
class KnowledgeShowPopUp;
class PlayerSetUpStart;
class NpcController;
class PlayerController;
class RewardText;
class SpeechTextController;
class TextOnBackground;

// The references of one "Story" scene that nodes and chapter widgets reach through the chapter state hub.
// The scene builder fills them; a reference whose widget the scene does not have stays empty, and every
// user checks before use. Plain data apart from the player name cache.
struct ParseEntry {
    engine::Ref<engine::GameObject> gameUI;
    engine::Ref<engine::Image> inputZone;
    engine::Ref<engine::GameObject> visualUI;
    engine::Ref<engine::GameObject> navBar;
    engine::Ref<engine::GameObject> loadingTransparent;
    engine::Ref<TextOnBackground> textOnBG;
    engine::Ref<engine::GameObject> choicePrefab;
    // A RectTransform: a plain Transform has no lifetime a checked handle could follow.
    engine::Ref<engine::RectTransform> choicePlace;
    engine::Ref<engine::GameObject> balance;
    engine::Ref<engine::GameObject> timer;
    engine::Ref<engine::GameObject> reactionSnackBar;
    engine::Ref<engine::Text> debugIndex;
    engine::Ref<NpcController> npc;
    engine::Ref<PlayerController> player;
    engine::Ref<CameraController> camera;
    engine::Ref<AudioSorceManager> audioSorceManager;
    engine::Ref<engine::GameObject> storytellerPoint;
    engine::Ref<engine::GameObject> characterSpeakPoint;
    engine::Ref<engine::GameObject> characterMindPoint;
    engine::Ref<engine::GameObject> npcMindPoint;
    engine::Ref<engine::GameObject> npcPoint;
    engine::Ref<engine::Text> nameText;
    engine::Ref<SpeechTextController> speechTextController;
    engine::Ref<engine::GameObject> crystalPopUp;
    engine::Ref<engine::GameObject> chapterFinishedPanel;
    engine::Ref<RewardText> rewardText;
    engine::Ref<PlayerSetUpStart> characterSettingPanel;
    engine::Ref<ItemGivingPopUp> itemGivingPopUp;
    engine::Ref<engine::GameObject> itemGivingErrorPopUp;
    engine::Ref<ItemShowPopUp> itemShowPopUp;
    engine::Ref<KnowledgeShowPopUp> knowledgeShowPopUp;
    engine::Ref<AchievementPopUp> achievementPopUp;
    // The look editor and its play button.
    engine::Ref<CustomizationController> customizationController;
    engine::Ref<CustomizationPlayButton> customizationPlayButton;
    // The ad break's pop-ups: the sponsors' thanks with its go-on and watch-video buttons, and the ad error.
    engine::Ref<engine::GameObject> sponsorsThanksPopUp;
    engine::Ref<engine::Button> sponsorThanksButton;
    engine::Ref<engine::Button> sponsorBoosterButton;
    engine::Ref<engine::GameObject> adErrorPopUp;

    // The main character's chosen name: the first read in a scene asks the user record (the book's
    // "playerName" entry) and keeps the answer for the rest of the scene. Until the reader chooses one, it
    // is the book's hero name.
    const std::string& PlayerName();
    // Forgets the cached name (a new scene, or the name was just chosen).
    void ResetPlayerName() { playerName.reset(); }

private:
    std::optional<std::string> playerName;
};

} // namespace varmo
