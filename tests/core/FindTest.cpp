#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "support/EngineFixture.h"

using namespace hush;

namespace {

class FindByName : public test::EngineFixture {
protected:
    void SetUp() override {
        LoadScene(R"({"objects": [
          {"name": "Spot", "position": [1, 0, 0]},
          {"name": "Hidden", "active": false, "children": [{"name": "Spot", "position": [2, 0, 0]}]},
          {"name": "Spot", "position": [3, 0, 0]},
          {"name": "Other"}
        ]})");
    }
    float XOf(std::string_view name) {
        GameObject* o = engine().Find(name);
        return o ? o->transform.position().x : -1;
    }
};

}  // namespace

TEST_F(FindByName, TheEarliestActiveObjectOfTheNameWins) {
    EXPECT_EQ(XOf("Spot"), 1);
    Get("Spot").SetActive(false);
    EXPECT_EQ(XOf("Spot"), 3);  // the one under "Hidden" is not active
    engine().FindIncludingInactive("Hidden")->SetActive(true);
    EXPECT_EQ(XOf("Spot"), 2);
    EXPECT_EQ(engine().FindIncludingInactive("Spot")->transform.position().x, 1);
    EXPECT_EQ(engine().Find("spot"), nullptr);  // exact names only
}

TEST_F(FindByName, RenamesAndDestroysKeepTheIndexTrue) {
    GameObject& other = Get("Other");
    other.name = "Spot";  // the last made: found only after the others
    EXPECT_EQ(engine().Find("Other"), nullptr);
    EXPECT_EQ(XOf("Spot"), 1);
    engine().Destroy(&Get("Spot"));
    EXPECT_EQ(XOf("Spot"), 3);
    engine().Destroy(&Get("Spot"));
    EXPECT_EQ(engine().Find("Spot"), &other);

    // The first "Spot" renamed back and forth keeps its place before newer objects.
    GameObject& made = engine().CreateObject("Late");
    made.name = "Spot";
    other.name = "Away";
    other.name = "Spot";
    EXPECT_EQ(engine().Find("Spot"), &other);

    // A copy of a name is plain text: changing it renames nothing.
    std::string copy = other.name;
    ObjectName detached = other.name;
    detached = "Elsewhere";
    EXPECT_EQ(copy, "Spot");
    EXPECT_EQ(engine().Find("Elsewhere"), nullptr);
    EXPECT_EQ(other.name, "Spot");
}

TEST_F(FindByName, AnInstantiatedObjectIsFoundUnderTheNameItIsGivenAtOnce) {
    WritePrefab("UI/box", R"({"objects": [{"name": "box"}]})");
    GameObject* box = engine().Instantiate("UI/box");
    ASSERT_NE(box, nullptr);
    box->name = "infobox";
    EXPECT_EQ(engine().Find("infobox"), box);
    EXPECT_EQ(engine().Find("box"), nullptr);
}

// Find by tag reads an index: after each change, what it finds must be what a scan of every live object finds.
TEST_F(FindByName, TheTagIndexStaysTrueThroughCreateRetagDestroyAndUnload) {
    Get("Other").tag = "Mark";
    auto scan = [this](std::string_view tag) {
        std::vector<GameObject*> out;
        for (const auto& o : engine().objects())
            if (o->activeInHierarchy() && !o->isDestroyed() && o->tag == tag) out.push_back(o.get());
        return out;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<float> marks;  // the x of every object tagged "Mark", in the order found
    };
    GameObject* late = nullptr;
    const std::vector<Case> cases = {
        {"created", [&] { late = &engine().CreateObject("Late"); late->tag = "Mark"; late->transform.SetPosition({9, 0, 0}); }, {0, 9}},
        {"retagged, earliest first", [&] { engine().FindIncludingInactive("Spot")->tag = "Mark"; }, {1, 0, 9}},
        {"retagged away", [&] { Get("Other").tag = "Untagged"; }, {1, 9}},
        {"retagged back keeps its place", [&] { Get("Other").tag = "Mark"; }, {1, 0, 9}},
        {"hidden", [&] { Get("Spot").SetActive(false); }, {0, 9}},
        {"child shown with its parent", [&] { engine().FindIncludingInactive("Hidden")->SetActive(true);
                                              Get("Spot").tag = "Mark"; }, {2, 0, 9}},
        {"destroyed with its parent", [&] { engine().Destroy(engine().Find("Hidden")); }, {0, 9}},
        {"destroyed", [&] { engine().Destroy(late); }, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        std::vector<float> found;
        for (GameObject* o : engine().FindAllWithTag("Mark")) found.push_back(o->transform.position().x);
        EXPECT_EQ(found, c.marks);
        EXPECT_EQ(engine().FindAllWithTag("Mark"), scan("Mark"));
        EXPECT_EQ(engine().FindWithTag("Mark"), c.marks.empty() ? nullptr : engine().FindAllWithTag("Mark").front());
    }
    // Unloaded with its scene: nothing of the old scene is found, the new scene's tags are.
    GameObject& survivor = engine().CreateObject("Survivor");
    survivor.tag = "Mark";
    engine().DontDestroyOnLoad(&survivor);
    LoadScene(R"({"objects": [{"name": "New", "tag": "Mark", "position": [5, 0, 0]}, {"name": "Plain"}]})", "next");
    EXPECT_EQ(engine().FindAllWithTag("Mark"), scan("Mark"));
    ASSERT_EQ(engine().FindAllWithTag("Mark").size(), 2u);
    EXPECT_EQ(engine().FindWithTag("Mark"), &survivor);
    EXPECT_EQ(engine().FindAllWithTag("Mark")[1]->name, "New");
    EXPECT_EQ(engine().FindWithTag("Untagged"), &Get("Plain"));
}
