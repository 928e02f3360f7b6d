/*
 * Checks the order of behaviour callbacks, destruction and scene changes by letting test
 * components write labelled entries into a shared journal. SetUp points the global at the
 * fixture's own vector, and a test drains it with Take, triggers something, then compares the new
 * entries in exact order. Destroy and Load are requests that a frame carries out, so the tests
 * pump a frame before they check the outcome. Objects that may be gone by then are watched through
 * Ref handles, which turn false when their target dies.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Application;
using engine::GameObject;

// Null between tests, and Note then writes nothing. A global is needed because recorders are built
// inside the engine and scene builders, away from the fixture.
std::vector<std::string>* journal = nullptr;

// Writes every callback it receives, named, into the journal.
class Recorder : public engine::Behaviour {
public:
    Recorder(GameObject& owner, std::string label) : Behaviour(owner), _label(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // The hook runs after the entry is written, so whatever it triggers appears behind this
        // object's own Update.
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }

    std::function<void()> onUpdate;

private:
    void Note(const char* callback) {
        if (journal) {
            journal->push_back(_label + "." + callback);
        }
    }
    std::string _label;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal = &_journal;
        app.Scenes().Register("Empty", [](engine::Scene&) {});
    }
    // Runs before the members are destroyed, so callbacks made while the application is torn down
    // find null and leave no entry.
    void TearDown() override { journal = nullptr; }
    // Hands over the entries and leaves the journal empty, so each comparison covers what happened
    // since the last call.
    std::vector<std::string> Take() { return std::exchange(_journal, {}); }

    std::vector<std::string> _journal;
    Application app;
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, CallbacksFollowActivationAndFrames) {
    GameObject& object = GameObject::Create("a");
    object.AddComponent<Recorder>("a");
    // Both callbacks ran inside AddComponent, before any frame.
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
    app.RunFrames(2);
    // Start comes once, just ahead of the first Update; the second frame adds Update and
    // LateUpdate alone.
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
    app.SetPaused(true);
    app.SetFocus(false);
    EXPECT_EQ(Take(), (Journal{"a.Pause", "a.Blur"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject& object = GameObject::Create("a");
    object.SetActive(false);
    object.AddComponent<Recorder>("a");
    app.RunFrames(1);
    EXPECT_TRUE(Take().empty());
    // Awake was put off while the object was inactive, and now runs inside this call together with
    // OnEnable.
    object.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c", &parent);
    parent.AddComponent<Recorder>("p");
    child.AddComponent<Recorder>("c");
    app.RunFrames(1);
    Take();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child keeps its own flag and loses only its effective activity, which is why it comes
    // back with the parent without a call of its own.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(Take(), (Journal{"p.OnDisable", "c.OnDisable"}));
    app.RunFrames(1);
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateTakesEffectAtEndOfFrame) {
    GameObject& victim = GameObject::Create("victim");
    victim.AddComponent<Recorder>("v");
    GameObject& killer = GameObject::Create("killer");
    auto& recorder = killer.AddComponent<Recorder>("k");
    app.RunFrames(1);
    Take();
    // Can be tested after the object is gone, where the plain reference would dangle.
    engine::Ref<GameObject> handle(victim);
    recorder.onUpdate = [&] {
        GameObject::Destroy(victim);
        EXPECT_TRUE(handle); // still there until the frame ends
        // Lookups by name hide the victim at once, although the object itself lives on.
        EXPECT_EQ(app.Scenes().ActiveScene().Find("victim"), nullptr);
        recorder.onUpdate = nullptr;
    };
    app.RunFrames(1);
    EXPECT_FALSE(handle);
    // Pending destruction, the victim sits out the rest of the frame's callbacks.
    EXPECT_EQ(Take(), (Journal{"v.Update", "k.Update", "k.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectDestroyedBeforeItsTurnDoesNotUpdate) {
    // Created first here, so it updates first: the victim is already pending when its turn comes
    // and gets no Update at all. In the test above the order is reversed and v.Update is still
    // recorded.
    GameObject& killer = GameObject::Create("killer");
    auto& recorder = killer.AddComponent<Recorder>("k");
    GameObject& victim = GameObject::Create("victim");
    victim.AddComponent<Recorder>("v");
    app.RunFrames(1);
    Take();
    recorder.onUpdate = [&] {
        GameObject::Destroy(victim);
        recorder.onUpdate = nullptr;
    };
    app.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"k.Update", "k.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
}

TEST_F(LifecycleTest, NeverWokenBehaviourGetsNoOnDestroy) {
    GameObject& object = GameObject::Create("a");
    object.SetActive(false);
    object.AddComponent<Recorder>("a");
    // The object was inactive when the recorder was added, so Awake never ran, and neither
    // OnDisable nor OnDestroy follows.
    GameObject::Destroy(object);
    app.RunFrames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, LookupsSkipObjectsPendingDestruction) {
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", &root);
    child.AddComponent<Recorder>("c");
    // Both lookups below miss the child at once; the child count is checked after the frame that
    // removes it.
    GameObject::Destroy(child);
    EXPECT_EQ(root.Find("child"), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    app.RunFrames(1);
    EXPECT_EQ(root.ChildCount(), 0);
}

TEST_F(LifecycleTest, SceneLoadDestroysSceneObjectsAndKeepsPersistentOnes) {
    app.Scenes().Register("Next",
                          [](engine::Scene&) { GameObject::Create("built").AddComponent<Recorder>("n"); });
    GameObject& kept = GameObject::Create("kept");
    kept.AddComponent<Recorder>("kept");
    GameObject::DontDestroyOnLoad(kept);
    GameObject& lost = GameObject::Create("lost");
    lost.AddComponent<Recorder>("lost");
    engine::Ref<GameObject> keptHandle(kept);
    engine::Ref<GameObject> lostHandle(lost);
    Take();
    // Records a request: the active name is still empty on the next line and changes during the
    // frame.
    app.Scenes().Load("Next");
    EXPECT_EQ(app.Scenes().ActiveSceneName(), "");
    app.RunFrames(1);
    EXPECT_EQ(app.Scenes().ActiveSceneName(), "Next");
    EXPECT_TRUE(keptHandle);
    EXPECT_FALSE(lostHandle);
    Journal journal = Take();
    // The last four entries are enough, because the frame may have written others for the kept
    // object before them. They show that the old scene's objects are destroyed before the new
    // scene's builder runs. The journal needs at least four entries for this iterator to be valid.
    Journal tail(journal.end() - 4, journal.end());
    EXPECT_EQ(tail, (Journal{"lost.OnDisable", "lost.OnDestroy", "n.Awake", "n.OnEnable"}));
    EXPECT_NE(app.Scenes().ActiveScene().Find("built"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadAskedDuringDestructionHappensAfterwards) {
    app.Scenes().Register("Registration", [](engine::Scene&) { GameObject::Create("registration"); });
    GameObject& singleton = GameObject::Create("singleton");
    auto& recorder = singleton.AddComponent<Recorder>("s");
    // Asks for a scene load from inside OnDestroy, while the engine is in the middle of removing
    // objects.
    struct Loader : engine::Behaviour {
        using Behaviour::Behaviour;
        void OnDestroy() override { engine::SceneManager::LoadScene("Registration"); }
    };
    singleton.AddComponent<Loader>();
    (void)recorder;
    GameObject::Destroy(singleton);
    // A single frame covers both steps: it destroys the singleton, then carries out the load
    // requested on the way.
    app.RunFrames(1);
    EXPECT_EQ(app.Scenes().ActiveSceneName(), "Registration");
    EXPECT_NE(app.Scenes().ActiveScene().Find("registration"), nullptr);
}

TEST_F(LifecycleTest, ReloadingTheActiveSceneRebuildsIt) {
    int builds = 0;
    app.Scenes().Register("Home", [&](engine::Scene&) {
        ++builds;
        GameObject::Create("home");
    });
    app.Scenes().Load("Home");
    app.RunFrames(1);
    engine::Ref<GameObject> first(app.Scenes().ActiveScene().Find("home"));
    // Loading the scene that is already active is not ignored: its builder runs a second time, the
    // old "home" dies and Find returns a new one.
    app.Scenes().Load("Home");
    app.RunFrames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first);
    EXPECT_NE(app.Scenes().ActiveScene().Find("home"), nullptr);
}

TEST_F(LifecycleTest, TemplatesBuildFreshTrees) {
    // The builder attaches the card to the parent it is given and returns the root of the new
    // tree. Two spawns under List therefore give it two children, each with its own Title.
    app.TemplateRegistry().Register("Card", [](GameObject* parent) -> GameObject& {
        GameObject& card = GameObject::Create("Card", parent);
        GameObject::Create("Title", &card);
        return card;
    });
    GameObject& list = GameObject::Create("List");
    GameObject& first = app.TemplateRegistry().Spawn("Card", &list);
    GameObject& second = app.TemplateRegistry().Spawn("Card", &list);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(list.ChildCount(), 2);
    EXPECT_NE(second.Find("Title"), nullptr);
    EXPECT_THROW(app.TemplateRegistry().Spawn("Missing"), std::out_of_range);
}

TEST_F(LifecycleTest, SiblingOrderAndReparentingKeepWorldPosition) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetLocalPosition({10, 20});
    GameObject& a = GameObject::Create("a", &parent);
    GameObject& b = GameObject::Create("b", &parent);
    // Moves b ahead of a, so b takes index 0 and a slides from 0 to 1.
    b.SetAsFirstSibling();
    EXPECT_EQ(&parent.Child(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1);
    a.transform().SetLocalPosition({1, 2});
    // Local (1, 2) under a parent at (10, 20) is (11, 22) in the world. Without a parent local and
    // world are the same, so the local position has to change for a to stay in place.
    a.SetParent(nullptr);
    EXPECT_EQ(a.transform().LocalPosition(), (engine::Vector3{11, 22}));
    // b is a child of parent, so this would close a loop in the hierarchy; it is refused with an
    // exception.
    EXPECT_THROW(parent.SetParent(&b), std::invalid_argument);
}

} // namespace
