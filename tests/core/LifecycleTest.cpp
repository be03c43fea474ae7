/*
 * Pins down the order in which the engine calls component hooks and when its changes take effect.
 * Recorder components append each hook to a shared event list, which tests clear before the step
 * they study and then compare with the exact expected sequence. Small components local to a test
 * act from inside a hook, destroying objects or loading scenes, to show what is put off until the
 * frame or handler ends. Another set writes one letter per step, so a whole frame reads as a short
 * string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "support/EngineFixture.h"

using namespace hush;

namespace {

// Shared by all recorders and outliving each test, so the fixture constructor empties it before a
// test begins.
std::vector<std::string> g_events;

// Records every hook it sees as "<object>.<Hook>".
class Recorder : public Behaviour {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override {
        ++updates;
        // Only the first Update is written down, so tests can run many frames without filling the
        // list; later ones just raise the counter.
        if (updates == 1) Note("Update");
    }
    void LateUpdate() override {
        // The flag is needed besides the count: updates stays at 1 if Update stops running, and
        // LateUpdate would otherwise be noted again.
        if (updates == 1 && !lateNoted) {
            lateNoted = true;
            Note("LateUpdate");
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int updates = 0;
    int fixedSteps = 0;
    bool lateNoted = false;
    GameObject* Partner = nullptr;
    std::string Label;

private:
    // The object's name is read when the hook runs, so events carry the name it has at that
    // moment.
    void Note(const char* hook) { g_events.push_back(gameObject().name + "." + hook); }
};

// Components with only some of the step hooks, writing a letter each time one runs.
std::string g_steps;
class OnlyUpdate : public Behaviour {
public:
    // The letter can be set per instance, so two components of this type can be told apart in the
    // string.
    void Update() override { g_steps += letter; }
    char letter = 'U';
};
class OnlyLate : public Behaviour {
public:
    void LateUpdate() override { g_steps += 'L'; }
};
class OnlyFixed : public Behaviour {
public:
    void FixedUpdate() override { g_steps += 'F'; }
};
// Has no hook at all. It sits among the others to show that such a component does not disturb
// their steps.
class Quiet : public Behaviour {};

void RegisterOnce() {
    // The fixture constructor calls this for each test; the static initialiser runs once per
    // process, so the type is added to the registry a single time.
    static bool done = [] {
        Registry::Instance().Add<Recorder>("Recorder").Field("Partner", &Recorder::Partner).Field("Label", &Recorder::Label);
        return true;
    }();
    (void)done;
}

class Lifecycle : public test::EngineFixture {
protected:
    Lifecycle() {
        RegisterOnce();
        g_events.clear();
    }
};

// A refers to B by name although B comes later in the list and is inactive, so references have to
// be resolved after the objects exist.
const char* kTwoObjects = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder", "Partner": "B"}]},
  {"name": "B", "active": false, "components": [{"type": "Recorder"}]}
]})";

}  // namespace

TEST_F(Lifecycle, SceneLoadRunsAwakeAndEnableThenStartBeforeTheFirstFrame) {
    LoadScene(kTwoObjects);
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));  // B is inactive: not awake yet
    g_events.clear();
    RunFrames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate"}));
    // The reference made by name points at the inactive B itself, which Find would not return.
    EXPECT_EQ(Get("A").GetComponent<Recorder>()->Partner, engine().FindIncludingInactive("B"));
}

TEST_F(Lifecycle, ShowingAndHidingAnObjectEnablesAndDisablesItsSubtree) {
    LoadScene(R"({"objects": [
      {"name": "Root", "components": [{"type": "Recorder"}],
       "children": [{"name": "Child", "components": [{"type": "Recorder"}]}]}
    ]})");
    RunFrames(1);
    g_events.clear();
    GameObject& root = Get("Root");
    root.SetActive(false);
    // The parent is told before its child, both when hiding and when showing.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Root.OnDisable", "Child.OnDisable"}));
    EXPECT_EQ(engine().Find("Child"), nullptr);  // Find sees active objects only
    EXPECT_NE(engine().FindIncludingInactive("Child"), nullptr);
    g_events.clear();
    root.SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Root.OnEnable", "Child.OnEnable"}));  // no second Awake or Start
    RunFrames(1);
    // Each recorder noted its first Update before the list was cleared, so a quiet frame adds
    // nothing. A repeated Start would raise the count above 2.
    EXPECT_EQ(g_events.size(), 2u);
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    LoadScene(kTwoObjects);
    RunFrames(1);
    g_events.clear();

    struct Killer : Behaviour {
        void Update() override {
            engine().Destroy(engine().Find("A"));
            // Looks again in the same Update: the object asked to be destroyed can still be found
            // until the frame ends.
            foundAfterDestroy = engine().Find("A") != nullptr;
        }
        bool foundAfterDestroy = false;
    };
    Killer& k = engine().CreateObject("Killer").AddComponent<Killer>();
    RunFrames(1);
    EXPECT_TRUE(k.foundAfterDestroy);
    EXPECT_EQ(engine().Find("A"), nullptr);
    // A's first Update was noted in the earlier frame, so only the two teardown hooks appear, with
    // OnDisable first.
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(Lifecycle, InstantiateRunsAwakeAtOnceAndKeepsThePrefabLayoutUnderItsParent) {
    WritePrefab("UI/thing", R"({"objects": [
      {"name": "thing", "position": [1, 2, 3], "components": [{"type": "Recorder", "Label": "made"}],
       "children": [{"name": "inner", "position": [0, 1, 0]}]}
    ]})");
    LoadScene(R"({"objects": [{"name": "Canvas", "position": [10, 0, 0], "rotation": [0, 90, 0]}]})");
    GameObject* made = engine().Instantiate("UI/thing", &Get("Canvas").transform);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(g_events, (std::vector<std::string>{"thing.Awake", "thing.OnEnable"}));
    EXPECT_EQ(made->transform.parent(), &Get("Canvas").transform);
    EXPECT_EQ(made->transform.localPosition(), Vector3(1, 2, 3));
    Vector3 world = made->transform.position();  // (1,2,3) turned 90° right around Y, then moved by 10 on X
    // The turn takes (1, 2, 3) to (3, 2, -1); adding 10 on X gives (13, 2, -1).
    EXPECT_NEAR(world.x, 13.0f, 1e-4f);
    EXPECT_NEAR(world.z, -1.0f, 1e-4f);
    EXPECT_EQ(made->prefabPath(), "UI/thing");
    EXPECT_EQ(made->GetComponent<Recorder>()->Label, "made");
    ASSERT_NE(made->transform.Find("inner"), nullptr);
    g_events.clear();
    RunFrames(1);
    // Awake and OnEnable ran inside Instantiate, but Start waits for the next frame and comes
    // before that frame's Update.
    EXPECT_EQ(g_events.front(), "thing.Start");

    EXPECT_EQ(engine().Instantiate("UI/missing"), nullptr);
    EXPECT_TRUE(test::ExpectError("UI/missing"));
    // A path that climbs out of the prefab folder is refused with an error of its own, even though
    // the scene it leads to exists.
    EXPECT_EQ(engine().Instantiate("../scenes/test"), nullptr);
    EXPECT_TRUE(test::ExpectError("not allowed"));
}

TEST_F(Lifecycle, ARecycledCopyIsTheNextInstantiateOfItsPrefab) {
    WritePrefab("Sound/ping", R"({"objects": [
      {"name": "ping", "position": [1, 2, 3], "components": [{"type": "Recorder"}], "children": [{"name": "tail"}]}
    ]})");
    LoadScene(R"({"objects": [{"name": "Canvas", "position": [10, 0, 0]}, {"name": "Plain"}]})");
    GameObject* first = engine().Instantiate("Sound/ping");
    ASSERT_NE(first, nullptr);
    RunFrames(1);
    // Moved away from its prefab position so that the later check of the local position proves a
    // real reset.
    first->transform.SetPosition({50, 50, 50});
    const size_t made = engine().instantiations().size();
    g_events.clear();

    // Parked: switched off at once, not destroyed, not found.
    engine().Recycle(first);
    EXPECT_EQ(g_events, (std::vector<std::string>{"ping.OnDisable"}));
    EXPECT_FALSE(first->isDestroyed());
    EXPECT_EQ(engine().Find("ping"), nullptr);

    // Handed out again under the new parent, in the prefab's layout, switched on; Awake and Start ran once.
    g_events.clear();
    GameObject* again = engine().Instantiate("Sound/ping", &Get("Canvas").transform);
    EXPECT_EQ(again, first);
    EXPECT_EQ(g_events, (std::vector<std::string>{"ping.OnEnable"}));
    EXPECT_EQ(again->transform.parent(), &Get("Canvas").transform);
    EXPECT_EQ(again->transform.localPosition(), Vector3(1, 2, 3));
    EXPECT_NE(again->transform.Find("tail"), nullptr);
    // Handing out a parked copy is recorded as an instantiation like any other, so the list grows
    // by one though no object was built.
    ASSERT_EQ(engine().instantiations().size(), made + 1);
    EXPECT_EQ(engine().instantiations().back().path, "Sound/ping");
    RunFrames(1);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "ping.Start"), 0);

    // Two in use at once: the second is built anew.
    GameObject* second = engine().Instantiate("Sound/ping");
    // The first copy is in use again under Canvas, so none is parked and a new one has to be made.
    EXPECT_NE(second, first);

    // What is not the root of a copy is destroyed, as Destroy would: a scene object, a child of a copy.
    engine().Recycle(&Get("Plain"));
    engine().Recycle(&second->transform.Find("tail")->gameObject());
    // Outside a frame the destruction is complete when Recycle returns, so this can be checked
    // without running a frame.
    EXPECT_EQ(engine().Find("Plain"), nullptr);
    EXPECT_EQ(second->transform.Find("tail"), nullptr);

    // Parked copies go with their scene, or with their parent; the next copy is built anew.
    engine().Recycle(first);
    engine().Destroy(&Get("Canvas"));
    GameObject* fresh = engine().Instantiate("Sound/ping");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(fresh->transform.parent(), nullptr);
    engine().Recycle(fresh);
    LoadScene(R"({"objects": [{"name": "Other"}]})");
    GameObject* afterLoad = engine().Instantiate("Sound/ping");
    ASSERT_NE(afterLoad, nullptr);
    EXPECT_TRUE(afterLoad->activeSelf());
    EXPECT_EQ(engine().Find("ping"), afterLoad);
}

TEST_F(Lifecycle, SceneLoadReplacesTheSceneButKeepsSurvivors) {
    WriteScene("second", R"({"objects": [{"name": "C", "components": [{"type": "Recorder"}]}]})");
    LoadScene(kTwoObjects);
    engine().DontDestroyOnLoad(engine().Find("A"));
    RunFrames(1);

    struct Loader : Behaviour {
        void Update() override {
            // The result of LoadScene ends the asking. The refused "nowhere" leaves asked false,
            // so the component tries again next frame with whatever target holds then.
            if (!asked) asked = engine().LoadScene(target);
        }
        std::string target;
        bool asked = false;
    };
    GameObject& holder = engine().CreateObject("Holder");
    Loader& loader = holder.AddComponent<Loader>();
    loader.target = "nowhere";
    RunFrames(1);
    EXPECT_TRUE(test::ExpectError("no scene \"nowhere\""));
    EXPECT_EQ(engine().activeSceneName(), "test");

    loader.target = "second";
    // The request made in Update is carried out by the end of this frame. Holder goes with the old
    // scene, so holder and loader are dangling references from here on.
    RunFrames(1);
    EXPECT_EQ(engine().activeSceneName(), "second");
    EXPECT_NE(engine().Find("A"), nullptr);        // survived
    EXPECT_EQ(engine().FindIncludingInactive("B"), nullptr);
    EXPECT_EQ(engine().Find("Holder"), nullptr);
    EXPECT_NE(engine().Find("C"), nullptr);
}

TEST_F(Lifecycle, AsyncLoadFinishesOverLaterFrames) {
    WriteScene("second", R"({"objects": [{"name": "C"}]})");
    LoadScene(kTwoObjects);
    auto load = engine().LoadSceneAsync("second");
    ASSERT_NE(load, nullptr);
    RunFrames(1);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(engine().activeSceneName(), "test");
    // The load takes two frames: the old scene is still active after the first, and the switch
    // shows together with isDone after the second.
    RunFrames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(engine().activeSceneName(), "second");
    EXPECT_EQ(engine().LoadSceneAsync("nowhere"), nullptr);
    EXPECT_TRUE(test::ExpectError("nowhere"));
}

TEST_F(Lifecycle, HostMessagesCallTheActionOnTheNamedObjectBetweenFrames) {
    struct Receiver : Behaviour {
        void Reward(const std::string& arg) { got = arg; }
        std::string got = "-";
    };
    static bool registered = [] {
        // Binds the message name "RewardSuccess" to a method with a different name; the host uses
        // the registered one.
        Registry::Instance().Add<Receiver>("TestReceiver").Action("RewardSuccess", &Receiver::Reward);
        return true;
    }();
    (void)registered;
    Receiver& r = engine().CreateObject("Receiver").AddComponent<Receiver>();
    engine().PostHostMessage("Receiver", "RewardSuccess", "video");
    // Posting only queues the message. It is delivered when a frame runs, so the receiver is
    // untouched until then.
    EXPECT_EQ(r.got, "-");
    RunFrames(1);
    EXPECT_EQ(r.got, "video");
    // A message to an object that does not exist costs a warning and nothing more. The argument
    // may be left out.
    engine().PostHostMessage("Nobody", "RewardSuccess");
    RunFrames(1);
    EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "Nobody"));
}

TEST_F(Lifecycle, HooksThatDestroyObjectsOutsideAFrameDoNotPullTheGroundAway) {
    // Awake of the first object destroys the second of the same batch; a press destroys its own object.
    struct Bully : Behaviour {
        // Victim is later in the same scene file, yet Find already sees it here: the objects of a
        // load exist before the first Awake runs.
        void Awake() override { engine().Destroy(engine().Find("Victim")); }
        void OnPointerDown() override { engine().Destroy(&gameObject()); }
    };
    static bool once = [] {
        Registry::Instance().Add<Bully>("TestBully");
        return true;
    }();
    (void)once;
    LoadScene(R"({"objects": [
      {"name": "Bully", "components": [{"type": "TestBully"}, {"type": "Recorder"}]},
      {"name": "Victim", "components": [{"type": "Recorder"}], "children": [{"name": "Leaf"}]}
    ]})");
    EXPECT_EQ(engine().FindIncludingInactive("Victim"), nullptr);
    // The child goes with its parent, although nothing asked for it by name.
    EXPECT_EQ(engine().FindIncludingInactive("Leaf"), nullptr);
    // The handler destroys the object it runs on, while a Recorder follows it on that object. The
    // call has to get through the remaining components before the object is removed.
    engine().SendPointerDown(Get("Bully"));
    EXPECT_EQ(engine().FindIncludingInactive("Bully"), nullptr);
    // Runs the steps once more after the removals, when a leftover entry for a destroyed component
    // would be used.
    RunFrames(2);
}

TEST_F(Lifecycle, ATapThatLoadsASceneOutsideAFrameFinishesBeforeTheSceneIsReplaced) {
    // The release of a tap loads the next scene and goes on using its own object and the components after it.
    struct Leaver : Behaviour {
        void OnPointerUp() override {
            engine().LoadScene("next");
            // Reads its own object after asking for the new scene. This holds because the
            // replacement waits until the whole pointer event has been handled.
            left = gameObject().name;
        }
        std::string left;
    };
    static bool once = [] {
        Registry::Instance().Add<Leaver>("TestLeaver");
        return true;
    }();
    (void)once;
    WriteScene("next", R"({"objects": [{"name": "Arrived"}]})");
    LoadScene(R"({"objects": [{"name": "Door", "components": [{"type": "TestLeaver"}, {"type": "Recorder"}]}]})");
    g_events.clear();
    engine().SendPointerUp(Get("Door"));
    EXPECT_EQ(engine().activeSceneName(), "next");
    EXPECT_NE(engine().Find("Arrived"), nullptr);
    // No frame ran, so Door never received Start, yet it is still disabled and then destroyed in
    // the usual order.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Door.OnDisable", "Door.OnDestroy"}));
}

// The engine stops calling a step a component does not have; each step still reaches exactly the
// components that have it, in scene order, as they come and go.
TEST_F(Lifecycle, EachStepReachesTheComponentsThatHaveItInSceneOrder) {
    GameObject& a = engine().CreateObject("A");
    a.AddComponent<Quiet>();
    a.AddComponent<OnlyLate>();
    a.AddComponent<OnlyUpdate>().letter = 'a';
    RunFrames(3);
    const float step = engine().time().fixedDeltaTime;  // frames of one fixed step each
    g_steps.clear();
    // A frame exactly as long as the fixed step keeps the count of FixedUpdate calls at one per
    // frame, which makes the expected strings exact.
    engine().Frame(step);
    // OnlyLate was added before OnlyUpdate, but the update step goes through the components before
    // the late step begins.
    EXPECT_EQ(g_steps, "aL");

    GameObject& b = engine().CreateObject("B");
    b.AddComponent<OnlyFixed>();
    b.AddComponent<OnlyUpdate>().letter = 'b';
    b.AddComponent<Quiet>();
    g_steps.clear();
    engine().Frame(step);
    engine().Frame(step);
    // Two equal frames, each "FabL": the fixed step of B, then the updates of A and B, then the
    // late step of A.
    EXPECT_EQ(g_steps, "FabLFabL");

    // Destroys one component and leaves its object, so A keeps its late step. With the fixed step
    // of B switched off as well, the frame shrinks to "bL".
    engine().Destroy(a.GetComponent<OnlyUpdate>());
    b.GetComponent<OnlyFixed>()->SetEnabled(false);
    g_steps.clear();
    engine().Frame(step);
    EXPECT_EQ(g_steps, "bL");
    b.GetComponent<OnlyFixed>()->SetEnabled(true);
    a.AddComponent<OnlyUpdate>().letter = 'c';  // after b's in scene order: added last
    g_steps.clear();
    engine().Frame(step);
    // Enabling brings F back, and c follows b although object A is older than B: the order goes by
    // when a component was added, not by its object.
    EXPECT_EQ(g_steps, "FbcL");
}
