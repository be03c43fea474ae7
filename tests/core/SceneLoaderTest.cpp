/*
 * Checks how scene and prefab JSON becomes objects, components and field values, and how loading
 * fails. A test registers its component types, writes a file through the fixture, loads it, and
 * inspects the objects or the error text. LoadSceneNow hands back a Result directly, whereas
 * LoadScene called from an Update is carried out by the running frame and its failure is looked up
 * with ExpectError. A failed load leaves the current scene as it was. The last tests cover prefabs
 * placed in scenes and the values a placement overrides.
 */
#include <gtest/gtest.h>

#include "platform/core/Layers.h"
#include "platform/core/Registry.h"
#include "support/EngineFixture.h"

using namespace hush;

namespace {

// Has one field for each kind of value the tests load: plain values, a vector, an object, a list
// of objects and a component. The initial values matter because a field the scene omits keeps
// them.
class Probe : public Behaviour {
public:
    bool Flag = false;
    int Count = 0;
    float Speed = 1.5f;
    std::string Mode = "walk";
    Vector3 Offset;
    GameObject* Target = nullptr;
    ObjectList Points;
    Probe* Buddy = nullptr;
    // A static is registered like a field and reachable through the registry, but a scene file
    // that sets it is refused.
    static int Shared;
};
int Probe::Shared = 7;

// Registration must happen before a scene mentions "Probe", so the fixture's constructor calls
// this; the local static makes repeated calls harmless. OneOf follows Mode directly because it
// restricts the field added just before it.
void RegisterOnce() {
    static bool done = [] {
        Registry::Instance()
            .Add<Probe>("Probe")
            .Field("Flag", &Probe::Flag)
            .Field("Count", &Probe::Count)
            .Field("Speed", &Probe::Speed)
            .Field("Mode", &Probe::Mode)
            .OneOf({"walk", "run"})
            .Field("Offset", &Probe::Offset)
            .Field("Target", &Probe::Target)
            .Field("Points", &Probe::Points)
            .Field("Buddy", &Probe::Buddy)
            .Static("Shared", &Probe::Shared);
        return true;
    }();
    (void)done;
}

class Loader : public test::EngineFixture {
protected:
    Loader() { RegisterOnce(); }
};

}  // namespace

TEST_F(Loader, ReadsEveryKindOfSceneValueAndTheHierarchy) {
    // P refers to Q and Hidden, which come later in the file, so references can be bound only
    // after the objects exist. Buddy is also written as an object name, and the loader picks the
    // Probe on that object.
    LoadScene(R"({"objects": [
      {"name": "P", "tag": "Bot", "layer": "Bot", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"type": "Probe", "Flag": true, "Count": 4, "Speed": 2, "Mode": "run", "Offset": [1, 0, -1],
                       "Target": "Q", "Points": ["Q", "Hidden"], "Buddy": "Q"}]},
      {"name": "Q", "parent": "P", "position": [0, 0, 1], "components": [{"type": "Probe"}]},
      {"name": "Hidden", "active": false}
    ]})");
    GameObject& p = Get("P");
    Probe* probe = p.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(p.tag, "Bot");
    // The file gives the layer as a name, and the loader turns it into the matching constant; a
    // number in its place is an error.
    EXPECT_EQ(p.layer, Layers::Bot);
    EXPECT_TRUE(probe->Flag);
    EXPECT_EQ(probe->Count, 4);
    // The whole number 2 is accepted for a float field, while the reverse, 1.5 for an int, is
    // refused in the broken cases below.
    EXPECT_FLOAT_EQ(probe->Speed, 2.0f);
    EXPECT_EQ(probe->Mode, "run");
    EXPECT_EQ(probe->Offset, Vector3(1, 0, -1));
    GameObject* q = engine().Find("Q");
    EXPECT_EQ(probe->Target, q);
    ASSERT_EQ(probe->Points.size(), 2u);
    // Hidden is loaded inactive, and a reference to it still binds, so the expected object is
    // fetched with the lookup that includes inactive ones.
    EXPECT_EQ(probe->Points[1], engine().FindIncludingInactive("Hidden"));
    EXPECT_EQ(probe->Buddy, q->GetComponent<Probe>());
    // The parent is named in Q's own entry, so a hierarchy can be written as a flat list as well
    // as with nested children.
    EXPECT_EQ(q->transform.parent(), &p.transform);
    Vector3 qWorld = q->transform.position();  // one metre forward of P, P faces +X and is scaled by 2
    // Q's local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by the yaw of 90 to (2, 0, 0), and
    // moved by P's (1, 2, 3), which gives (3, 2, 3).
    EXPECT_NEAR(qWorld.x, 3.0f, 1e-4f);
    EXPECT_NEAR(qWorld.z, 3.0f, 1e-4f);
}

// One malformed file and the text its error must contain. Positions count from 1: in "syntax" the
// second line is two spaces and then the object, so the closing brace after the trailing comma is
// in column 16. Errors about a missing field point at the start of the object, as in "nameless",
// where the brace is in column 3.
struct BrokenCase {
    const char* name;
    const char* json;
    const char* message;  // the exact error after "<file>:"
};

// The brackets go 100000 deep, far past the limit of 64, so a parser that recursed without a limit
// could exhaust the stack. This string must be defined above the table, since the table stores its
// c_str() pointer during initialization and objects in one file are initialized in order.
const std::string kTooDeep = R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Offset": )" +
                             std::string(100000, '[') + std::string(100000, ']') + "}]}]}";

// Each broken file names where (line:column), the object and the field, and what is wrong.
const BrokenCase kBroken[] = {
    {"syntax", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "2:16: syntax error:"},
    {"no objects", R"({"things": []})", "1:12: unknown key \"things\""},
    {"nameless", "{\"objects\": [\n  {\"tag\": \"x\"}\n]}", "2:3: field \"name\": every object needs"},
    {"unknown field", "{\"objects\": [\n  {\"name\": \"A\", \"colour\": 1}\n]}",
     "2:27: object \"A\", field \"colour\": unknown field"},
    {"unknown type", "{\"objects\": [{\"name\": \"A\",\n \"components\": [{\"type\": \"Nope\"}]}]}",
     "2:26: object \"A\", field \"type\": unknown component type \"Nope\""},
    {"unknown component field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Sped": 2}]}]})",
     "1:69: object \"A\", field \"Sped\": unknown field of Probe"},
    {"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Count": "four"}]}]})",
     "1:70: object \"A\", field \"Count\": expected int, got string"},
    {"float for int", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Count": 1.5}]}]})",
     "field \"Count\": expected int, got float"},
    {"bad vector", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
     "1:40: object \"A\", field \"position\": expected three numbers"},
    {"missing reference", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Target": "Ghost"}]}]})",
     "object \"A\", field \"Target\": missing reference: no object \"Ghost\""},
    {"reference without component", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Buddy": "B"}]}, {"name": "B"}]})",
     "object \"A\", field \"Buddy\": object \"B\" has no Probe"},
    {"not one of", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Mode": "fly"}]}]})",
     "field \"Mode\": \"fly\" is not one of \"walk\", \"run\""},
    {"missing parent", R"({"objects": [{"name": "A", "parent": "Nobody"}]})",
     "object \"A\", field \"parent\": no object \"Nobody\" in this file"},
    {"beyond a double", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Speed": 1e400}]}]})",
     "1:70: number overflow parsing '1e400'"},
    {"beyond a float", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Speed": -1e39}]}]})",
     "1:70: object \"A\", field \"Speed\": expected a finite float"},
    {"beyond an int", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Count": 3000000000}]}]})",
     "field \"Count\": expected an int within 32 bits"},
    {"vector beyond a float", R"({"objects": [{"name": "A", "position": [1, 2, 1e39]}]})",
     "field \"position\": expected three numbers"},
    {"layer by number", R"({"objects": [{"name": "A", "layer": 4294967296}]})", "field \"layer\": expected a layer name, got int"},
    {"nested too deep", kTooDeep.c_str(), "refused: nested deeper than 64 levels"},
    {"static in scene", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Shared": 1}]}]})",
     "field \"Shared\": a shared value of Probe is not a scene value"},
};

TEST_F(Loader, BrokenFilesFailWithFileLineColumnObjectAndField) {
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, so the load has to read it afresh every time.
        WriteScene("broken", c.json);
        Result<void> r = engine().LoadSceneNow("broken");
        ASSERT_FALSE(r.ok());
        std::string file = (assetsRoot() / "scenes" / "broken.json").string();
        // With a start position of 0, rfind can match only at the beginning, so this demands that
        // the error starts with the file path.
        EXPECT_EQ(r.error().rfind(file + ":", 0), 0u) << r.error();
        // This is a substring search, which lets table entries leave out the line and column where
        // only the wording matters.
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
    }
}

TEST_F(Loader, AnOversizedFileIsRefusedBeforeItIsRead) {
    // The filler alone is 16 << 20 = 16777216 bytes, exactly 16 MiB, and the JSON around it takes
    // the file just over the limit.
    WriteScene("huge", R"({"objects": [{"name": "A", "tag": ")" + std::string(16u << 20, 'x') + "\"}]}");
    Result<void> r = engine().LoadSceneNow("huge");
    ASSERT_FALSE(r.ok());
    // The printed error is cut to 200 characters so that a failure which echoes the file does not
    // flood the test output.
    EXPECT_NE(r.error().find("huge.json: refused:"), std::string::npos) << r.error().substr(0, 200);
    EXPECT_NE(r.error().find("more than the 16 MiB allowed"), std::string::npos);
}

TEST_F(Loader, ABrokenSceneLeavesTheCurrentSceneRunning) {
    LoadScene(R"({"objects": [{"name": "Keep"}]})");
    // "New" is valid and comes before the faulty object, so a loader that added objects to the
    // scene as it read them would leave it behind.
    WriteScene("broken", R"({"objects": [{"name": "New"}, {"name": "Bad", "components": [{"type": "Nope"}]}]})");
    struct Switcher : Behaviour {
        // The request is made in the middle of an update, while the object asking for it still
        // belongs to the running scene.
        void Update() override { engine().LoadScene("broken"); }
    };
    engine().CreateObject("Switch").AddComponent<Switcher>();
    RunFrames(1);
    EXPECT_TRUE(test::ExpectError("unknown component type"));
    // "test" is the name the fixture gives a scene loaded without one; the failed switch must not
    // change it.
    EXPECT_EQ(engine().activeSceneName(), "test");
    EXPECT_NE(engine().Find("Keep"), nullptr);
    EXPECT_EQ(engine().FindIncludingInactive("New"), nullptr);  // nothing half-loaded
}

// A name the new scene lacks must not bind to the outgoing scene's object of that name: that object is
// destroyed when the new scene takes over, and the reference would point at freed memory.
TEST_F(Loader, ASceneReferenceNeverBindsToTheSceneItReplaces) {
    LoadScene(R"({"objects": [{"name": "Lamp"}, {"name": "Keeper"}]})");
    // Keeper is marked as surviving before either load, which is what separates it from Lamp: both
    // are alive when the new file is read, but only Keeper may be named by it.
    engine().DontDestroyOnLoad(engine().Find("Keeper"));
    WriteScene("next", R"({"objects": [{"name": "P", "components": [{"type": "Probe", "Target": "Lamp"}]}]})");
    Result<void> r = engine().LoadSceneNow("next");
    ASSERT_FALSE(r.ok());
    // Lamp still exists at this point, so a plain search of live objects would find it; the loader
    // has to leave out objects that are about to go.
    EXPECT_NE(r.error().find("missing reference: no object \"Lamp\""), std::string::npos) << r.error();
    EXPECT_NE(engine().Find("Lamp"), nullptr) << "the running scene stays";

    // An object that survives scene loads is still there afterwards, so it may be named.
    WriteScene("kept", R"({"objects": [{"name": "P", "components": [{"type": "Probe", "Target": "Keeper"}]}]})");
    ASSERT_TRUE(engine().LoadSceneNow("kept").ok());
    RunFrames(1);
    EXPECT_EQ(Get("P").GetComponent<Probe>()->Target, engine().Find("Keeper"));
}

// Instantiate returns a single object, so a file with two roots has no clear answer. It returns
// null and leaves an error rather than picking the first.
TEST_F(Loader, APrefabNeedsExactlyOneRoot) {
    WritePrefab("two", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    EXPECT_EQ(engine().Instantiate("two"), nullptr);
    EXPECT_TRUE(test::ExpectError("exactly one root object, found 2"));
}

TEST_F(Loader, RegistryReadsAndWritesFieldsAndStatics) {
    const ClassInfo* cls = Registry::Instance().Find("Probe");
    ASSERT_NE(cls, nullptr);
    Probe& p = engine().CreateObject("P").AddComponent<Probe>();
    // The setter takes the owning object and a value of the field's type; 4.25 is exact in binary,
    // so the text read back has no rounding digits.
    cls->FindField("Speed")->set(&p, 4.25f);
    EXPECT_EQ(FormatFieldValue(cls->FindField("Speed")->get(&p)), "4.25");
    // A static has no owning object, so null is passed for the instance.
    cls->FindField("Shared")->set(nullptr, 9);
    EXPECT_EQ(Probe::Shared, 9);
    // Probe does not register "enabled" itself, so the lookup must also reach what it gets from
    // its base, and setting it has to change what enabled() returns.
    cls->FindField("enabled")->set(&p, false);
    EXPECT_FALSE(p.enabled());
    EXPECT_EQ(p.classInfo(), cls);
}

TEST_F(Loader, ScenesPlacePrefabsWithTheirOwnNameAndLayout) {
    // The position (9, 9, 9) is there to be replaced: it would show up in the placed copy if the
    // scene's own position were ignored.
    WritePrefab("Player/Rig", R"({"objects": [
      {"name": "Rig", "tag": "Player", "position": [9, 9, 9],
       "children": [{"name": "Head", "position": [0, 0.8, 0], "components": [{"type": "Probe", "Target": "Rig"}]}]}
    ]})");
    // The placement adds a Probe to a root that has none in the prefab, and "Other" refers to the
    // copy by its name in the scene, not by the prefab's root name.
    LoadScene(R"({"objects": [
      {"name": "FPSController", "prefab": "Player/Rig", "position": [1, 0, 2],
       "components": [{"type": "Probe", "Count": 3}]},
      {"name": "Other", "components": [{"type": "Probe", "Target": "FPSController"}]}
    ]})");
    GameObject& rig = Get("FPSController");
    // The placement says nothing about the tag, so the prefab's value stays.
    EXPECT_EQ(rig.tag, "Player");
    EXPECT_EQ(rig.transform.position(), Vector3(1, 0, 2));
    EXPECT_EQ(rig.GetComponent<Probe>()->Count, 3);
    Transform* head = rig.transform.Find("Head");
    ASSERT_NE(head, nullptr);
    // Head names "Rig", although the root is called FPSController once placed. References inside a
    // prefab are bound within that copy, and renaming the root must not break them.
    EXPECT_EQ(head->gameObject().GetComponent<Probe>()->Target, &rig);
    EXPECT_EQ(Get("Other").GetComponent<Probe>()->Target, &rig);

    WriteScene("bad", R"({"objects": [{"name": "X", "prefab": "Player/None"}]})");
    Result<void> r = engine().LoadSceneNow("bad");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("object \"X\", field \"prefab\": no prefabs resource \"Player/None\""), std::string::npos) << r.error();
    // The prefab contains itself, so expanding it would never end; loading has to stop at a depth
    // limit and return an error.
    WritePrefab("Loop", R"({"objects": [{"name": "L", "children": [{"name": "Again", "prefab": "Loop"}]}]})");
    WriteScene("loop", R"({"objects": [{"name": "X", "prefab": "Loop"}]})");
    r = engine().LoadSceneNow("loop");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("nest too deeply"), std::string::npos) << r.error();
}

namespace {
// Both sizes start at 1, so the values 10, 5 and 7 used below can only come from the files.
class Plate : public Behaviour {
public:
    float Width = 1, Height = 1;
};
}  // namespace

TEST_F(Loader, ASectionOnAPrefabPlacementChangesTheCopysOwnComponent) {
    static bool registered = [] {
        // Section lets an object carry the component under the key "plate" instead of listing it
        // in "components" with a type.
        Registry::Instance().Add<Plate>("Plate").Section("plate").Field("Width", &Plate::Width).Field("Height", &Plate::Height);
        return true;
    }();
    (void)registered;
    // The child's plate is a list, which stands for two components, while the root has a single
    // section that a placement can change.
    WritePrefab("UI/Card", R"({"objects": [{"name": "Card", "plate": {"Width": 10, "Height": 5},
        "children": [{"name": "Layers", "plate": [{"Width": 1}, {"Width": 2}]}]}]})");
    LoadScene(R"({"objects": [{"name": "Tall", "prefab": "UI/Card", "plate": {"Height": 7}},
                              {"name": "Plain", "prefab": "UI/Card"}]})");
    std::vector<Plate*> tall = Get("Tall").GetComponents<Plate>();
    ASSERT_EQ(tall.size(), 1u) << "one plate, changed where the placement says";
    // Height is the only value the placement gives, so Width must keep the prefab's 10; falling
    // back to 1 would mean the component was replaced instead of changed.
    EXPECT_FLOAT_EQ(tall[0]->Width, 10);
    EXPECT_FLOAT_EQ(tall[0]->Height, 7);
    // The override belongs to the "Tall" copy, so another copy of the same prefab still has the
    // height from the file.
    EXPECT_FLOAT_EQ(Get("Plain").GetComponent<Plate>()->Height, 5);
    // Inside a prefab file a list of sections still makes one component each.
    EXPECT_EQ(Get("Tall").transform.Find("Layers")->gameObject().GetComponents<Plate>().size(), 2u);
}
