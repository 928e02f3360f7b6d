/*
 * Runs the loading scene as one coroutine that Update watches from outside. Awake prepares the
 * picture and label, Start launches LoadChapterContent, and that run starts loads, awaits them,
 * parses them into a local staging object, then does the same for sounds and pictures. The two
 * sides share asyncOperations and _pictureLoads: the run fills them and UpdatePercent counts them
 * each frame. Errors are thrown anywhere in the run and meet in one catch, which calls Fail.
 * Success instead moves the handles and content to NodeParser before the story scene is requested.
 */
#include "game/story/loading/LoadAddressables.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "game/backend/NetworkManager.h"
#include "game/content/SpriteLibrary.h"
#include "game/datasets/AccessoriesData.h"
#include "game/datasets/AudioData.h"
#include "game/datasets/BackgroundData.h"
#include "game/datasets/DressData.h"
#include "game/datasets/HairData.h"
#include "game/datasets/InventoryData.h"
#include "game/datasets/MelodyData.h"
#include "game/datasets/NpcData.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/datasets/SkinData.h"
#include "game/datasets/TriggerData.h"
#include "game/extensions/TranslationContext.h"
#include "game/model/ContentDocument.h"
#include "game/model/ContentFormatError.h"
#include "game/stage/BackgroundHandler.h"
#include "game/story/ContentValidator.h"
#include "game/story/NodeParser.h"
#include "game/story/graph/DialogGraphLoader.h"
#include "game/story/loading/ChapterSounds.h"
#include "game/story/loading/ChapterSprites.h"
#include "game/story/loading/NpcMerge.h"
#include "game/story/nodes/ValidationReport.h"
#include "platform/content/ContentBundles.h"
#include "platform/content/ContentError.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <cstddef>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>

namespace varmo {
namespace {

using AssetPointer = std::shared_ptr<const platform::ContentAsset>;

// One started load and, once awaited, what it yielded.
struct PendingAsset {
    // The asset stays null until the awaiting loop fills it; parsing may dereference it only after
    // that loop has ended.
    platform::ContentHandle handle;
    AssetPointer asset;
};

// The loads of one chapter j of the run.
struct ChapterLoads {
    PendingAsset dataTranslate;
    PendingAsset art;
    PendingAsset background;
    PendingAsset dress;
    PendingAsset hair;
    PendingAsset accessories;
    PendingAsset npc;
    PendingAsset npcCustomized;
    PendingAsset trigger;
    PendingAsset inventory;
};

// The per-chapter kinds in the order they are awaited (the graphs come between triggers and inventory).
constexpr PendingAsset ChapterLoads::*AwaitedBeforeGraphs[] = {
    &ChapterLoads::art,     &ChapterLoads::dataTranslate, &ChapterLoads::background,
    &ChapterLoads::dress,   &ChapterLoads::hair,          &ChapterLoads::accessories,
    &ChapterLoads::npc,     &ChapterLoads::npcCustomized, &ChapterLoads::trigger,
};

// Throws instead of returning null, so callers inside a try block need no check of their own and a
// missing manager ends in Fail like other errors. Update has no try block and therefore asks NM()
// itself.
NetworkManager& Facade() {
    NetworkManager* manager = NetworkManager::NM();
    if (!manager) {
        throw std::logic_error("no NetworkManager is published");
    }
    return *manager;
}

// Puts the content key in front of the text when the error carries one, so the log tells which
// asset failed: key "A" with text "b" gives "A: b".
std::string MessageOf(const std::exception& error) {
    if (const auto* content = dynamic_cast<const platform::ContentError*>(&error)) {
        return content->Key().empty() ? content->what() : content->Key() + ": " + content->what();
    }
    return error.what();
}

// Both the type and the exact file count are checked, because the readers below take
// files.front(), which is undefined on an empty list.
void RequireBundle(const platform::ContentAsset& asset, platform::ContentType type) {
    if (asset.type != type || asset.files.size() != 1) {
        throw ContentFormatError(fmt::format("{0}: expected a {1} bundle of one file", asset.key,
                                             platform::ContentTypeName(type)));
    }
}

// The asset key goes along to the parser beside the bytes. ReadText differs only in the bundle
// type it demands.
template <class T> T ReadDataSet(const platform::ContentAsset& asset) {
    RequireBundle(asset, platform::ContentType::DataSet);
    return ContentDocument::Parse<T>(asset.files.front().data, asset.key);
}

template <class T> T ReadText(const platform::ContentAsset& asset) {
    RequireBundle(asset, platform::ContentType::Text);
    return ContentDocument::Parse<T>(asset.files.front().data, asset.key);
}

// Moves the elements to the end of the target and keeps their order. The source keeps its size but
// holds moved-from elements, so it must not be read afterwards.
template <class T> void Append(std::vector<T>&& from, std::vector<T>& to) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

} // namespace

LoadAddressables::LoadAddressables(engine::GameObject& owner, Fields fields, Services services)
    : engine::Behaviour(owner), _fields(std::move(fields)), _services(services) {}

LoadAddressables::~LoadAddressables() = default;

void LoadAddressables::RestartScene() {
    engine::SceneManager::LoadScene(std::string(NetworkManager::LoadingChapterScene));
}

void LoadAddressables::LoadHomescreen() {
    engine::SceneManager::LoadScene(std::string(NetworkManager::HomescreenScene));
}

void LoadAddressables::Awake() {
    // Set before the try block, so the label has its starting text even if the book cannot be
    // determined.
    if (engine::Text* label = _fields.text.Get()) {
        label->SetText("0 %");
    }
    try {
        NetworkManager& facade = Facade();
        _bookName = facade.GetBookName();
        // The returned task is not kept: the picture loads beside the chapter, and its coroutine
        // catches its own standard exceptions, so a bad picture does not reach the catch below.
        ShowLoadingImage(facade.GetLoadingImage());
        // The percentage is for a chapter read from its start; a resumed chapter shows only the picture.
        const int node = _services.settings.GetInt(std::string(PlayerPrefsHandler::NODE_INT) + _bookName, 0);
        if (engine::Text* label = _fields.text.Get()) {
            label->gameObject().SetActive(node == 0);
        }
    } catch (const std::exception& error) {
        // Sets _failed, which makes Start skip the run; the book name may not have been read, and
        // without it no key can be built.
        Fail(MessageOf(error));
    }
}

void LoadAddressables::Start() {
    if (!_failed) {
        // The task is kept in a member so that Loading() can show the state of the run.
        _loading = LoadChapterContent();
    }
}

void LoadAddressables::Update() {
    _loadingTime += static_cast<float>(engine::Time::DeltaTime());
    // The notice asks the reader to wait; over the error pop-up it would say the opposite of the truth.
    if (_loadingTime > NotificationDelaySeconds && !isNotificationSpawned && !_failed) {
        // Set before the manager is looked up, so the notice is attempted once even when no
        // manager exists, not again on each following frame.
        isNotificationSpawned = true;
        if (NetworkManager* facade = NetworkManager::NM()) {
            facade->SpawnNotification(NotificationType::LoadingWait);
        }
    }
    UpdatePercent();
}

void LoadAddressables::OnDestroy() {
    ReleaseLoads();
}

// Takes the best of three figures: the percentage so far, the mean download progress of the
// unfinished loads, and the share of finished work. Taking the maximum keeps the display from
// going back when the sound loads join the list: 40 of 40 finished gives 20 percent, and 10 more
// pending loads would lower that share to 16.
void LoadAddressables::UpdatePercent() {
    // The list is empty before the run starts its first load and again after the hand-over, so
    // this also prevents a division by zero below.
    if (_failed || asyncOperations.empty()) {
        return;
    }
    double sum = 0.0;
    int pending = 0;
    int finished = 0;
    for (const platform::ContentHandle& handle : asyncOperations) {
        // A handle that is no longer valid counts as finished, since it will report no further
        // progress.
        if (handle.IsValid() && !handle.IsDone()) {
            sum += handle.DownloadedFraction() * 100.0;
            ++pending;
        } else {
            ++finished;
        }
    }
    if (pending > 0) {
        _percent = std::max(_percent, static_cast<float>(sum / pending));
    }
    const auto decoded = std::count_if(_pictureLoads.begin(), _pictureLoads.end(),
                                       [](const auto& picture) { return picture.IsCompleted(); });
    // Stays at 0 until the picture loads are created, which holds the finished-work share at 20 at
    // most while data and sounds are loading.
    const double pictureShare =
        _pictureLoads.empty() ? 0.0 : static_cast<double>(decoded) / static_cast<double>(_pictureLoads.size());
    // For chapter 2 with 3 graphs there are 7 + 3 * 10 + 3 = 40 loads before the sounds. With 10
    // finished the share is 20 * 10 / 40 = 5. Once all loads are finished and half of the pictures
    // are decoded, it is 20 + 80 * 0.5 = 60.
    const double finishedShare = DataShareOfPercent * finished / static_cast<double>(asyncOperations.size()) +
                                 (100.0 - DataShareOfPercent) * pictureShare;
    _percent = std::max(_percent, static_cast<float>(finishedShare));
    // The cast cuts off the fraction, so 59.9 shows as 59. The label is rewritten only when the
    // whole number changes; _shownPercent starts at -1, so the first 0 also counts as a change.
    const int shown = static_cast<int>(_percent);
    if (shown != _shownPercent) {
        _shownPercent = shown;
        if (engine::Text* label = _fields.text.Get()) {
            label->SetText(std::to_string(shown) + " %");
        }
    }
}

// The flag goes up first: it stops the percentage and holds back the please-wait notice. The loads
// are released before the pop-up appears, so a retry from there does not start while this run
// still lists its own.
void LoadAddressables::Fail(std::string_view failure) {
    _failed = true;
    engine::Log::Error(fmt::format("varmo - chapter loading failed: {0}", failure));
    ReleaseLoads();
    if (engine::GameObject* popup = _fields.errorPopup.Get()) {
        popup->SetActive(true);
    }
}

// Releases what asyncOperations still lists. After a successful run the list has been moved to the
// hub, so the call from OnDestroy finds nothing and leaves the chapter's content alone.
void LoadAddressables::ReleaseLoads() {
    for (platform::ContentHandle& handle : asyncOperations) {
        handle.Release();
    }
    asyncOperations.clear();
}

// Each load of the run goes through here, so each one is listed for the percentage and for
// release. If a later key throws, the loads already started are in the list and Fail lets go of
// them.
platform::ContentHandle LoadAddressables::StartLoad(std::string key) {
    platform::ContentHandle handle = _services.contentBundles.Load(key);
    if (!handle.IsValid()) {
        throw platform::ContentError(key, "the content bundles gave no load");
    }
    asyncOperations.push_back(handle);
    return handle;
}

// The key is taken by value because the coroutine outlives the call: a reference to the caller's
// temporary would dangle after the first suspension.
engine::Task<> LoadAddressables::ShowLoadingImage(std::string key) {
    if (key.empty()) {
        co_return;
    }
    try {
        auto loading = _services.sprites.Load(key);
        std::shared_ptr<engine::Sprite> sprite = co_await loading;
        // Looked up after the await, not before it, because the Ref may have become empty while
        // the picture was being decoded.
        engine::SpriteRenderer* renderer = _fields.loadingImage.Get();
        if (!renderer) {
            co_return;
        }
        // Cover the whole area, cropping the picture's overhang rather than leaving bars.
        const engine::Vector2 size = sprite->WorldSize();
        // A picture without width or height would divide by zero, so it keeps the scale it has.
        if (size.x > 0.0f && size.y > 0.0f) {
            // The larger ratio wins. For the default area of 10.8 by 19.2, a picture of 5.4 by
            // 19.2 gives ratios 2 and 1, so it is doubled to 10.8 by 38.4 and the extra height
            // hangs over.
            const float scale =
                std::max(_fields.loadingImageArea.x / size.x, _fields.loadingImageArea.y / size.y);
            renderer->transform().SetLocalScale({scale, scale, 1.0f});
        }
        renderer->SetSprite(std::move(sprite));
        renderer->SetEnabled(true);
    } catch (const std::exception& error) {
        // The picture only decorates the wait; the chapter loads without it.
        engine::Log::Warning(fmt::format("varmo - no loading picture {0}: {1}", key, MessageOf(error)));
    }
}

// The steps must keep their order: check the user record, start all data loads, await them, parse,
// validate, merge, then sounds, then pictures, then hand over. Sound and picture keys can be
// gathered only from parsed content, which is why they form later waves of loading.
engine::Task<> LoadAddressables::LoadChapterContent() {
    const std::string& book = _bookName;
    try {
        // Content released by the last chapter is freed as its last holder lets go, so there is nothing
        // left over to unload before this run.
        NetworkManager& facade = Facade();
        int chapter = 0;
        facade.GetDatabaseEntry(book + "chapter", chapter);
        std::vector<int> subchapters;
        facade.GetDatabaseEntry(book + "subchapters", subchapters);
        // Chapters count from 0, so chapter 2 needs a list of at least 3 elements. The sign is
        // tested before the cast, which would turn a negative number into a huge one.
        if (chapter < 0 || static_cast<std::size_t>(chapter) >= subchapters.size()) {
            throw std::out_of_range(fmt::format("the book's chapter {0} has no element in its subchapters list "
                                                "of {1}",
                                                chapter, subchapters.size()));
        }
        // At least one graph is required, and the upper limit is tested before the count sizes a
        // vector or starts a load.
        const int graphCount = subchapters[static_cast<std::size_t>(chapter)];
        if (graphCount < 1 || graphCount > MaxSubchapterGraphs) {
            throw std::out_of_range(fmt::format("chapter {0} is listed with {1} sub-chapter graphs (1 to {2})",
                                                chapter, graphCount, MaxSubchapterGraphs));
        }
        const std::string c = std::to_string(chapter);

        // These seven are loaded once per run. The position of the chapter number differs between
        // keys: for a book "X" at chapter 2, the translation is "X2translate", a per-chapter set
        // is "XDressData2" and the first graph is "X2Rus0".
        PendingAsset melody{StartLoad(book + "MelodyData"), nullptr};
        PendingAsset skin{StartLoad(book + "SkinData"), nullptr};
        PendingAsset dressShop{StartLoad(book + "DressDataShop"), nullptr};
        PendingAsset hairShop{StartLoad(book + "HairDataShop"), nullptr};
        PendingAsset accessoriesShop{StartLoad(book + "AccessoriesDataShop"), nullptr};
        PendingAsset audio{StartLoad("AudioData"), nullptr};
        PendingAsset translate{StartLoad(book + c + "translate"), nullptr};

        // One element more than the chapter number, because chapter 0 counts: at chapter 2 the
        // sets of 0, 1 and 2 are loaded.
        std::vector<ChapterLoads> chapters(static_cast<std::size_t>(chapter) + 1);
        for (std::size_t j = 0; j < chapters.size(); ++j) {
            const std::string number = std::to_string(j);
            ChapterLoads& loads = chapters[j];
            loads.dataTranslate.handle = StartLoad(book + "DataTranslate" + number);
            loads.art.handle = StartLoad(book + "ArtData" + number);
            loads.background.handle = StartLoad(book + "BackgroundData" + number);
            loads.dress.handle = StartLoad(book + "DressData" + number);
            loads.hair.handle = StartLoad(book + "HairData" + number);
            loads.accessories.handle = StartLoad(book + "AccessoriesData" + number);
            loads.npc.handle = StartLoad(book + "NpcData" + number);
            loads.npcCustomized.handle = StartLoad(book + "NpcCustomizedData" + number);
            loads.trigger.handle = StartLoad(book + "Trigger" + number);
            loads.inventory.handle = StartLoad(book + "InventoryData" + number);
        }
        // Sized once and never grown afterwards, like the chapters vector, because the awaiting
        // list below keeps pointers to the elements.
        std::vector<PendingAsset> graphs(static_cast<std::size_t>(graphCount));
        for (std::size_t i = 0; i < graphs.size(); ++i) {
            graphs[i].handle = StartLoad(book + c + "Rus" + std::to_string(i));
        }

        // The awaiting order only decides which failure is met first.
        std::vector<PendingAsset*> order{&melody, &skin, &dressShop, &hairShop, &accessoriesShop, &audio, &translate};
        // Goes kind by kind and not chapter by chapter: at chapter 1 this gives art 0, art 1,
        // dataTranslate 0, dataTranslate 1 and so on.
        for (PendingAsset ChapterLoads::*kind : AwaitedBeforeGraphs) {
            for (ChapterLoads& loads : chapters) {
                order.push_back(&(loads.*kind));
            }
        }
        for (PendingAsset& graph : graphs) {
            order.push_back(&graph);
        }
        for (ChapterLoads& loads : chapters) {
            order.push_back(&loads.inventory);
        }
        for (PendingAsset* load : order) {
            // A handle released in the meantime gives no valid task, so this is tested before the
            // await and reported with the key.
            auto task = load->handle.GetTask();
            if (!task.IsValid()) {
                throw platform::ContentError(load->handle.Key(), "the load was released");
            }
            load->asset = co_await task;
            // After this loop each listed asset is non-null, which the dereferences during parsing
            // rely on.
            if (!load->asset) {
                throw platform::ContentError(load->handle.Key(), "the load yielded nothing");
            }
        }

        // Staging: the hub is touched only once everything below has succeeded, so a failure leaves it as it
        // was and a retry starts from the authored content.
        NodeParser::ChapterContent staging;
        // A member of a temporary is itself an rvalue, so it binds to Append's parameter and the
        // entries are moved without a named local.
        Append(ReadDataSet<MelodyData>(*melody.asset).melodySet, staging.melodyData);
        Append(ReadDataSet<SkinData>(*skin.asset).skinsSet, staging.skinData);
        Append(ReadDataSet<DressData>(*dressShop.asset).dressesSet, staging.dressDataShop);
        Append(ReadDataSet<HairData>(*hairShop.asset).hairsSet, staging.hairDataShop);
        Append(ReadDataSet<AccessoriesData>(*accessoriesShop.asset).accessoriesSet, staging.accessoryDataShop);
        staging.audioData = ReadDataSet<AudioData>(*audio.asset);
        TranslateChapterClass translation = ReadText<TranslateChapterClass>(*translate.asset);
        // Ascending order matters, because art and background ids are positions in the joined
        // lists. If chapter 0 brings 4 backgrounds, the first one of chapter 1 has id 4; another
        // order would make the ids point at other pictures.
        for (ChapterLoads& loads : chapters) {
            auto regularText = ReadText<std::vector<TranslateLine>>(*loads.dataTranslate.asset);
            Append(std::move(regularText), translation.regularText);
            // The older art list is carried by the bundles but read by nothing.
            RequireBundle(*loads.art.asset, platform::ContentType::DataSet);
            // Only the bundle's shape is checked. The customized characters themselves come from
            // cnpcSet in the NpcData asset below.
            RequireBundle(*loads.npcCustomized.asset, platform::ContentType::DataSet);
            auto backgrounds = ReadDataSet<BackgroundData>(*loads.background.asset);
            Append(std::move(backgrounds.artSet), staging.artData);
            Append(std::move(backgrounds.backgroundSet), staging.backgroundData);
            // Kept in a local because two lists are taken from it, the plain entries here and the
            // event entries further down. Each move empties a different member.
            auto dresses = ReadDataSet<DressData>(*loads.dress.asset);
            Append(std::move(dresses.dressesSet), staging.dressData);
            auto hairs = ReadDataSet<HairData>(*loads.hair.asset);
            Append(std::move(hairs.hairsSet), staging.hairData);
            auto accessories = ReadDataSet<AccessoriesData>(*loads.accessories.asset);
            Append(std::move(accessories.accessoriesSet), staging.accessoryData);
            Append(std::move(dresses.eDressesSet), staging.eventDressData);
            Append(std::move(accessories.eAccessoriesSet), staging.eventAccessoryData);
            Append(std::move(hairs.eHairsSet), staging.eventHairData);
            auto npcs = ReadDataSet<NpcData>(*loads.npc.asset);
            Append(std::move(npcs.npcSet), staging.npcData);
            Append(std::move(npcs.cnpcSet), staging.npcCustomizedData);
            Append(ReadDataSet<TriggerData>(*loads.trigger.asset).triggerSet, staging.triggerData);
            auto inventory = ReadDataSet<InventoryData>(*loads.inventory.asset);
            Append(std::move(inventory.inventoryItems), staging.inventoryData);
            Append(std::move(inventory.knowledgeEntryItems), staging.knowledgeData);
            Append(std::move(inventory.itemShowItems), staging.itemShowData);
        }
        for (PendingAsset& graph : graphs) {
            // Appended in number order, so a graph's position in subChapters equals the number at
            // the end of its key.
            staging.subChapters.push_back(std::make_unique<ChapterGraph>(DialogGraphLoader::Load(*graph.asset)));
        }
        // A chapter that would resume in the wrong graph or run into a missing seam mid-play does not open.
        ValidationReport report;
        // The validator writes into a report instead of stopping the run itself, so the error
        // below can list all its messages in one text.
        ContentValidator::ValidateChapter(staging.subChapters, report);
        if (!report.Empty()) {
            throw ContentFormatError(
                fmt::format("the chapter's graphs are not playable: {}", fmt::join(report.Messages(), "; ")));
        }
        // Placed after the last chapter's characters are appended, so that it gets the complete
        // lists, and before the picture keys are gathered, so that those come from the merged
        // result.
        NpcMerge::Run(staging.npcData, staging.npcCustomizedData);

        // Every sound too, so that a sound node never waits for a file.
        const std::vector<std::string> soundKeys = ChapterSounds::Keys(staging);
        std::vector<platform::ContentHandle> sounds;
        sounds.reserve(soundKeys.size());
        // All sounds are started before the first is awaited. StartLoad also adds them to
        // asyncOperations, so they count in the percentage and pass to the hub with the data
        // loads.
        for (const std::string& key : soundKeys) {
            sounds.push_back(StartLoad(key));
        }
        for (platform::ContentHandle& sound : sounds) {
            auto task = sound.GetTask();
            if (!task.IsValid()) {
                throw platform::ContentError(sound.Key(), "the load was released");
            }
            const auto asset = co_await task;
            if (!asset) {
                throw platform::ContentError(sound.Key(), "the load yielded nothing");
            }
            RequireBundle(*asset, platform::ContentType::Audio);
            // A reference into the asset, and the span below is a view of the same bytes; both are
            // valid only while the local asset pointer is held, which is until the end of this
            // iteration.
            const std::string& bytes = asset->files.front().data;
            const std::span<const unsigned char> data(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                      bytes.size());
            // Emplace would ignore a second clip under the same key, but ChapterSounds::Keys
            // returns each key once.
            staging.clips.emplace(sound.Key(), engine::AudioClip::FromBytes(data, sound.Key()));
        }

        // Every picture the chapter draws at once, so that the stage and the rigs never wait for one while
        // the chapter plays: of the stage's backgrounds and arts, those the nodes name and the one a resumed
        // chapter reopens on, and the first background: the look editor opened from the navigation bar shows
        // it in any chapter.
        StagePictureIds stage = ChapterSprites::NamedByNodes(staging);
        stage.backgrounds.insert(0);
        BackgroundHandler::TakeOverLegacyRecord();
        // An effect record adds no background. A stored id outside the background list adds no key
        // either, because Keys checks the range.
        if (const BgSaveEntry resumed = BackgroundHandler::StoredRecord(); !resumed.isEffect) {
            stage.backgrounds.insert(resumed.id);
        }
        const std::vector<std::string> keys = ChapterSprites::Keys(staging, stage, facade.GetCurrentBook());
        // The tasks live in a member so that UpdatePercent can count the completed ones while this
        // coroutine is suspended.
        _pictureLoads.reserve(keys.size());
        for (const std::string& key : keys) {
            _pictureLoads.push_back(_services.sprites.Load(key));
        }
        for (std::size_t position = 0; position < keys.size(); ++position) {
            // Awaits a copy, so the vector keeps its own entry for the percentage and for the
            // catch block. Position links each task to its key, as both vectors were filled in the
            // same order.
            auto picture = _pictureLoads[position];
            std::shared_ptr<engine::Sprite> sprite = co_await picture;
            staging.sprites.emplace(keys[position], std::move(sprite));
        }

        const float loadingTime = _loadingTime;
        engine::Log::Info("_loadingTime " + fmt::format("{}", loadingTime));
        facade.SendAnalyticEvent(AnalyticEventType::LoadingTime, {fmt::format("{}", loadingTime)});
        engine::Log::Info(fmt::format("varmo - chapter loads: {0}", asyncOperations.size()));

        // Whatever an earlier chapter left in the hub goes before this one is handed over.
        NodeParser::ClearContent();
        // The handles move with the content, which leaves the hub to hold the loads. The explicit
        // clear matters because a moved-from vector has no guaranteed contents, and OnDestroy
        // would release anything left in it.
        staging.handles = std::move(asyncOperations);
        asyncOperations.clear();
        NodeParser::content = std::move(staging);
        TranslationContext::SetChapterTranslation(std::move(translation));
        // Requested last, when content and translation are both in place for the new scene to
        // read.
        engine::SceneManager::LoadScene(std::string(StoryScene));
    } catch (const std::exception& error) {
        for (const auto& picture : _pictureLoads) {
            // The run is over: a picture that fails after this must not be reported a second time.
            picture.MarkObserved();
        }
        // The staging object was local to the try block and is already destroyed here, so nothing
        // half-built is left behind.
        Fail(MessageOf(error));
    }
}

} // namespace varmo
