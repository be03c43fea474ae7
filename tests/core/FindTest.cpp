#include <gtest/gtest.h>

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
