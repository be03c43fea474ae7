/*
 * Checks references that turn empty when their object or component is destroyed, instead of
 * dangling. ObjectRef and ComponentRef are tested in C++ code, as scene fields filled from names,
 * and as a static that outlives its scene. The last tests go down to HandleTable, where a released
 * slot can be used again without old handles reaching the new occupant. Destroying during a frame
 * takes effect at the frame's end, while destroying between frames empties references at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/ObjectRef.h"
#include "platform/core/Registry.h"
#include "support/EngineFixture.h"

using namespace hush;

namespace {

class Keeper : public Behaviour {
public:
    ObjectRef Target;
    ObjectRefList Spots;
    ComponentRef<Keeper> Buddy;
    GameObject* Plain = nullptr;  // raw pointer fields still load
    // Belongs to no scene, so it can still hold a reference after the scene it came from is gone.
    static ObjectRef Shared;
};
ObjectRef Keeper::Shared;

// The registry is shared by the whole process while the fixture is built for each test; the local
// static keeps Keeper from being added twice.
void RegisterOnce() {
    static const bool done = [] {
        Registry::Instance()
            .Add<Keeper>("Keeper")
            .Field("Target", &Keeper::Target)
            .Field("Spots", &Keeper::Spots)
            .Field("Buddy", &Keeper::Buddy)
            .Field("Plain", &Keeper::Plain)
            .Static("Shared", &Keeper::Shared);
        return true;
    }();
    (void)done;
}

class References : public test::EngineFixture {
protected:
    References() { RegisterOnce(); }
    // The static would otherwise carry this test's reference into the next one.
    ~References() override { Keeper::Shared.reset(); }

    // A names B before B appears in the file, and also names itself in Spots, so loading has to
    // create the objects before it binds names.
    void LoadPair() {
        LoadScene(R"({"objects": [
          {"name": "A", "components": [{"type": "Keeper", "Target": "B", "Spots": ["B", "A"], "Buddy": "B", "Plain": "B"}]},
          {"name": "B", "components": [{"type": "Keeper"}]}
        ]})");
    }
};

}  // namespace

TEST_F(References, EmptyOnceTheObjectIsDestroyedAtTheEndOfTheFrame) {
    LoadPair();
    GameObject& b = Get("B");
    ObjectRef ref = b;
    ComponentRef<Keeper> keeper = b.GetComponent<Keeper>();
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref.get(), &b);
    EXPECT_EQ(keeper.gameObject(), &b);

    // Destroy waits for the end of the frame, and so does the reference (Find agrees).
    struct Destroyer : Behaviour {
        ObjectRef victim;
        bool seenDuringFrame = false;
        void Update() override {
            // After the frame in which the victim dies this reference is empty, and the guard
            // keeps later updates from destroying it again.
            if (!victim) return;
            engine().Destroy(victim);
            // Read after Destroy but within the same frame, when the victim must still be
            // reachable.
            seenDuringFrame = static_cast<bool>(victim);
        }
    };
    auto& d = Get("A").AddComponent<Destroyer>();
    d.victim = ref;
    RunFrames(1);
    EXPECT_TRUE(d.seenDuringFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(keeper);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(ref == ObjectRef());
}

TEST_F(References, AComponentDestroyedAloneLeavesItsObjectsReferenceWhole) {
    LoadPair();
    GameObject& b = Get("B");
    ObjectRef object = b;
    ComponentRef<Keeper> keeper = b.GetComponent<Keeper>();
    // The reference to the component follows the component, not its object, so only the first of
    // the two becomes empty.
    engine().Destroy(b.GetComponent<Keeper>());
    EXPECT_FALSE(keeper);
    EXPECT_EQ(object.get(), &b);
}

TEST_F(References, SceneFieldsLoadFromNamesAndEmptyWithTheirObject) {
    LoadPair();
    Keeper* a = Get("A").GetComponent<Keeper>();
    GameObject& b = Get("B");
    EXPECT_EQ(a->Target.get(), &b);
    ASSERT_EQ(a->Spots.size(), 2u);
    EXPECT_EQ(a->Spots[0].get(), &b);
    EXPECT_EQ(a->Spots[1].get(), &Get("A"));
    EXPECT_EQ(a->Buddy.get(), b.GetComponent<Keeper>());
    EXPECT_EQ(a->Plain, &b);

    const ClassInfo* cls = Registry::Instance().Find("Keeper");
    // A reference is written as the quoted name of its object, and so is a component reference,
    // which matches how scenes spell them.
    EXPECT_EQ(FormatFieldValue(cls->FindField("Target")->get(a)), "\"B\"");
    EXPECT_EQ(FormatFieldValue(cls->FindField("Buddy")->get(a)), "\"B\"");
    engine().Destroy(&b);
    EXPECT_FALSE(a->Target);
    EXPECT_FALSE(a->Spots[0]);
    EXPECT_FALSE(a->Buddy);
    EXPECT_EQ(FormatFieldValue(cls->FindField("Target")->get(a)), "null");
    // The emptied entry keeps its place in the list, so the index of "A" stays 1.
    EXPECT_EQ(FormatFieldValue(cls->FindField("Spots")->get(a)), "[null, \"A\"]");
    EXPECT_EQ(FormatFieldValue(cls->FindField("Buddy")->get(a)), "null");
}

TEST_F(References, AComponentFieldNamingAnObjectWithoutItFailsTheLoad) {
    WriteScene("bad", R"({"objects": [
      {"name": "A", "components": [{"type": "Keeper", "Buddy": "C"}]},
      {"name": "C"}
    ]})");
    // Object "C" exists, so the name resolves, but it has no Keeper to bind to; the load fails
    // instead of leaving Buddy empty.
    auto r = engine().LoadSceneNow("bad");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("object \"A\", field \"Buddy\": object \"C\" has no Keeper"), std::string::npos) << r.error();
}

TEST_F(References, AStaticOutlivesItsSceneAsAnEmptyReference) {
    LoadPair();
    Keeper::Shared = Get("B");
    ObjectRef callbackTarget = Get("B");
    // The lambda holds its own copy of the reference, as a delayed callback would, and that copy
    // must notice the destruction too.
    std::function<bool()> later = [callbackTarget] { return static_cast<bool>(callbackTarget); };
    LoadScene(R"({"objects": [{"name": "B"}]})", "other");
    // A new "B" may take the old one's slot; the old reference still names nothing.
    EXPECT_FALSE(Keeper::Shared);
    EXPECT_FALSE(later());
    EXPECT_NE(Keeper::Shared.get(), &Get("B"));
}

TEST_F(References, ObjectsThatSurviveTheLoadKeepTheirReferences) {
    LoadPair();
    GameObject& a = Get("A");
    engine().DontDestroyOnLoad(&a);
    ObjectRef ref = a;
    LoadScene(R"({"objects": [{"name": "C"}]})", "other");
    EXPECT_EQ(ref.get(), &a);
}

TEST(HandleTable, AReleasedSlotIsReusedUnderANewGeneration) {
    // The two addresses serve only as distinct targets; their values are never read.
    int first = 0, second = 0;
    Handle h1 = HandleTable::Acquire(&first);
    HandleTable::Release(h1);
    Handle h2 = HandleTable::Acquire(&second);
    EXPECT_EQ(HandleTable::Resolve(h1), nullptr);
    EXPECT_EQ(HandleTable::Resolve(h2), &second);
    EXPECT_EQ(HandleTable::Resolve(Handle{}), nullptr);
    // h1 may share its slot with h2 by now, so Release has to compare generations or it would free
    // an entry that is in use.
    HandleTable::Release(h1);  // a stale release frees nothing
    EXPECT_EQ(HandleTable::Resolve(h2), &second);
    HandleTable::Release(h2);
}

TEST(HandleTable, AReferenceFromAnEngineThatIsGoneNamesNothingInTheNext) {
    // The inner scope destroys the first engine before the second exists, so its slots are free
    // for the new object to take.
    ObjectRef old;
    {
        Engine first;
        old = first.CreateObject("X");
        ASSERT_TRUE(old);
    }
    Engine second;
    GameObject& fresh = second.CreateObject("X");
    EXPECT_FALSE(old);
    EXPECT_NE(old.get(), &fresh);
}
