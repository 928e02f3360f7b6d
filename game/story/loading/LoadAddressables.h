#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "platform/content/ContentHandle.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Text;
} // namespace engine

namespace platform {
class ContentBundles;
class SettingsStore;
} // namespace platform

namespace varmo {

class SpriteLibrary;

// The behaviour of the "LoadingChapter" scene, between the home screen and a chapter. It loads by key every
// content asset the current chapter of the current book needs (the book-wide sets, the sets of chapters 0 to
// the current one, the chapter's translations and sub-chapter graphs) and decodes every picture the chapter
// draws (ChapterSprites), all loads started before the first is awaited so that downloads overlap. The result
// is built in a staging copy and handed to the chapter state hub (NodeParser) only when all of it succeeded,
// then "Story" loads. Meanwhile it shows the book's loading picture, a percentage and, after 30 s, a
// please-wait notice; any failure shows the error pop-up, from which the reader tries again or goes home.
class LoadAddressables : public engine::Behaviour {
public:
    static constexpr std::string_view StoryScene = "Story";
    static constexpr float NotificationDelaySeconds = 30.0f;
    // A chapter with more sub-chapter graphs than this is refused: the count comes from the user record, and
    // a damaged entry must not start millions of loads.
    static constexpr int MaxSubchapterGraphs = 100;

    // What the scene builder sets, as an editor would.
    struct Fields {
        // Shows the book's loading picture; off until the picture is decoded.
        engine::Ref<engine::SpriteRenderer> loadingImage;
        // The world area (in world units) that the loading picture is scaled to cover.
        engine::Vector2 loadingImageArea{10.8f, 19.2f};
        engine::Ref<engine::GameObject> notificationParent;
        // Inactive until a failure; its buttons are bound to RestartScene and LoadHomescreen.
        engine::Ref<engine::GameObject> errorPopup;
        // The percentage.
        engine::Ref<engine::Text> text;
    };

    // What the scene is built on; everything outlives the scene.
    struct Services {
        platform::ContentBundles& contentBundles;
        SpriteLibrary& sprites;
        platform::SettingsStore& settings;
    };

    LoadAddressables(engine::GameObject& owner, Fields fields, Services services);
    ~LoadAddressables() override;

    // Loads "LoadingChapter" again (the error pop-up's retry).
    void RestartScene();
    // Loads "Homescreen" (the error pop-up's home button).
    void LoadHomescreen();

    // Takes the current book, shows its loading picture and decides whether the percentage is shown.
    void Awake() override;
    // Starts the loading run.
    void Start() override;
    // Counts the loading time, spawns the please-wait notice once and moves the percentage.
    void Update() override;
    // A run still going lets go of its loads.
    void OnDestroy() override;

    // The share of the percentage that the data loads fill as they finish; the pictures' decoding fills the
    // rest. Local content reports no download progress, so finished loads are what moves the bar.
    static constexpr double DataShareOfPercent = 20.0;

    // The percentage shown; never decreases.
    float Percent() const { return _percent; }
    bool HasFailed() const { return _failed; }
    // The loading run; invalid before Start or when the scene failed before it.
    const engine::Task<>& Loading() const { return _loading; }

private:
    engine::Task<> LoadChapterContent();
    engine::Task<> ShowLoadingImage(std::string key);
    platform::ContentHandle StartLoad(std::string key);
    void UpdatePercent();
    void Fail(std::string_view failure);
    void ReleaseLoads();

    Fields _fields;
    Services _services;
    std::string _bookName;
    float _loadingTime = 0.0f;
    float _percent = 0.0f;
    int _shownPercent = -1;
    bool isNotificationSpawned = false;
    bool _failed = false;
    // Every load of the run, for the percentage; emptied once the hub owns them.
    std::vector<platform::ContentHandle> asyncOperations;
    // The chapter's pictures, decoding; for the percentage too.
    std::vector<engine::Task<std::shared_ptr<engine::Sprite>>> _pictureLoads;
    engine::Task<> _loading;
};

} // namespace varmo
