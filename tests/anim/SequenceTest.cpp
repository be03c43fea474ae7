#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/Sequence.h"
#include "platform/core/Registry.h"
#include "support/EngineFixture.h"

using namespace hush;

namespace {

// Something for a film to fade and switch.
class Lamp : public Behaviour {
public:
    float intensity = 1;
    Color tint{1, 1, 1, 1};
    std::string label;
    int switched = -1;
    void Switch(int to) { switched = to; }
};

// Awaits a film from a coroutine, noting when it comes back.
class Director : public Behaviour {
public:
    double backAt = -1;
    Coroutine Watch(Sequence& film) {
        co_await film.PlayAndWait();
        backAt = engine().time().time;
    }
};

class Films : public test::EngineFixture {
protected:
    Films() {
        RegisterAnimComponents();
        static const bool registered = [] {
            Registry::Instance()
                .Add<Lamp>("Lamp")
                .Field("intensity", &Lamp::intensity)
                .Field("tint", &Lamp::tint)
                .Field("label", &Lamp::label)
                .Action("Switch", &Lamp::Switch);
            Registry::Instance().Add<Director>("Director");
            return true;
        }();
        (void)registered;
    }
    // A scene of a camera, a marked spot, a lamp, a figure and a film with `steps`.
    void LoadFilm(const std::vector<std::string>& steps) {
        std::string list;
        for (const std::string& s : steps) list += (list.empty() ? "\"" : ", \"") + s + "\"";
        LoadScene(R"({"objects": [
          {"name": "Camera", "position": [0, 2, 0]},
          {"name": "Spot", "position": [10, 4, 0], "rotation": [0, 90, 0]},
          {"name": "P1", "position": [4, 2, 0]},
          {"name": "P2", "position": [4, 2, 4]},
          {"name": "P3", "position": [0, -2, 0]},
          {"name": "Lamp", "components": [{"type": "Lamp"}]},
          {"name": "Granny", "position": [0, 0, 10], "animator": {"rig": "human"}, "children": [
            {"name": "Hips", "position": [0, 0.9, 0], "children": [{"name": "Spine", "position": [0, 0.1, 0]}]}]},
          {"name": "Film", "sequence": {"steps": [)" + list + R"(]}, "components": [{"type": "Director"}]}]})");
        RunFrames(1);
    }
    Sequence& film() { return *Get("Film").GetComponent<Sequence>(); }
    Lamp& lamp() { return *Get("Lamp").GetComponent<Lamp>(); }
    Vector3 CameraAt() { return Get("Camera").transform.position(); }
};

}  // namespace

TEST_F(Films, StepsRunInOrderAndOnTimeAndACoroutineAwaitsTheEnd) {
    LoadFilm({"0 move 2 Camera Spot", "+0.5 flag Granny walk true", "1 fade 1 Lamp Lamp.intensity 0",
              "1 action Lamp Switch 3", "1.5 pose Granny attack", "2.5 event Cut", "3 active Granny false"});
    std::vector<std::pair<std::string, double>> events;
    film().onEvent = [&](const std::string& e) { events.emplace_back(e, engine().time().time); };
    Director& director = *Get("Film").GetComponent<Director>();
    director.StartCoroutine(director.Watch(film()));  // plays it
    const double start = engine().time().time;
    EXPECT_TRUE(film().isPlaying());
    EXPECT_DOUBLE_EQ(film().duration(), 3);

    RunFrames(60);  // 1 s: the move is half done (eased), the flag is up, the lamp not yet touched
    EXPECT_LT(Vector3::Distance(CameraAt(), {5, 3, 0}), 1e-3f);
    EXPECT_TRUE(Get("Granny").GetComponent<Animator>()->GetBool("walk"));
    EXPECT_EQ(lamp().switched, 3);
    EXPECT_NEAR(lamp().intensity, 1, 1e-4f);
    RunFrames(30);  // 1.5 s
    EXPECT_NEAR(lamp().intensity, 0.5f, 1e-3f);
    RunFrames(1);
    EXPECT_EQ(Get("Granny").GetComponent<Animator>()->currentPose(), "attack");
    RunFrames(29);  // 2 s: the camera is there, turned as the spot is, the lamp is out
    EXPECT_LT(Vector3::Distance(CameraAt(), {10, 4, 0}), 1e-4f);
    EXPECT_LT(Quaternion::Angle(Get("Camera").transform.rotation(), Get("Spot").transform.rotation()), 0.1f);
    EXPECT_EQ(lamp().intensity, 0);
    EXPECT_TRUE(events.empty());
    RunFrames(30);  // 2.5 s
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "Cut");
    EXPECT_NEAR(events[0].second - start, 2.5, 1e-6);
    EXPECT_EQ(director.backAt, -1);
    RunFrames(30);  // 3 s: the last step hides her and the film is over
    EXPECT_EQ(engine().Find("Granny"), nullptr);
    EXPECT_FALSE(film().isPlaying());
    RunFrames(1);
    EXPECT_NEAR(director.backAt - start, 3 + 1.0 / 60, 1e-6);  // the coroutine step after the film's end
}

TEST_F(Films, APathEasesThroughItsPointsWhileALookKeepsFacingItsTarget) {
    LoadFilm({"0 path 2 Camera P1 P2", "0 look 0 Camera Granny", "0 path 2 Lamp P1 P2", "0 path 2 P3 P1 linear",
              "2.5 look 0 Camera none"});
    film().Play();
    auto facesGranny = [&] {
        const Transform& cam = Get("Camera").transform;
        const Vector3 towards = (Get("Granny").transform.position() - cam.position()).normalized();
        return Vector3::Dot(cam.forward(), towards) > 0.9999f;
    };
    EXPECT_TRUE(facesGranny());  // a turn of no duration is at once
    RunFrames(30);  // a quarter of the time: the eased camera has come 0.156 of its 8 m, the even one a quarter
    EXPECT_LT(Vector3::Distance(CameraAt(), {1.25f, 2, 0}), 1e-3f);
    EXPECT_LT(Vector3::Distance(Get("P3").transform.position(), {1, -1, 0}), 1e-3f);
    RunFrames(30);  // half the time, eased: half of the 8 m, which is the first point
    EXPECT_LT(Vector3::Distance(CameraAt(), {4, 2, 0}), 1e-3f);
    EXPECT_TRUE(facesGranny());
    // Without a look, the walker turns to the way it goes: along +X on the first stretch.
    EXPECT_GT(Vector3::Dot(Get("Lamp").transform.forward(), Vector3::right()), 0.999f);
    RunFrames(60);
    EXPECT_GT(Vector3::Dot(Get("Lamp").transform.forward(), Vector3::forward()), 0.999f);
    EXPECT_NEAR(Get("Lamp").transform.up().y, 1, 1e-4f);
    EXPECT_LT(Vector3::Distance(CameraAt(), {4, 2, 4}), 1e-4f);
    EXPECT_TRUE(facesGranny());
    EXPECT_TRUE(film().isPlaying());  // till its last step
    RunFrames(30);
    EXPECT_FALSE(film().isPlaying());
    // Let go: moving the figure no longer turns the camera.
    Get("Granny").transform.SetPosition({-10, 0, 0});
    RunFrames(2);
    EXPECT_FALSE(facesGranny());
}

TEST_F(Films, StoppingLeavesThingsWhereTheyAreAndEndsTheWait) {
    WritePrefab("Bang", R"({"objects": [{"name": "Bang"}]})");
    LoadFilm({"0 move 2 Camera Spot", "1.5 action Lamp Switch 7", "1.5 spawn Bang Spot"});
    Director& director = *Get("Film").GetComponent<Director>();
    director.StartCoroutine(director.Watch(film()));
    RunFrames(60);
    film().Stop();
    const Vector3 stoppedAt = CameraAt();
    RunFrames(90);
    EXPECT_EQ(CameraAt(), stoppedAt);
    EXPECT_EQ(lamp().switched, -1);
    EXPECT_EQ(engine().Find("Bang"), nullptr);
    EXPECT_GT(director.backAt, 0);
    // Played again, it starts over from where the camera is now.
    film().Play();
    RunFrames(120);
    EXPECT_LT(Vector3::Distance(CameraAt(), {10, 4, 0}), 1e-4f);
    EXPECT_EQ(lamp().switched, 7);
    ASSERT_NE(engine().Find("Bang"), nullptr);
    EXPECT_EQ(engine().Find("Bang")->transform.position(), (Vector3{10, 4, 0}));
    // A missing object is reported with the step, and the rest of the film goes on.
    film().steps = {"0 move 1 Ghost Spot", "0.5 fade 0 Lamp Lamp.tint 1 0 0 1"};
    film().Play();
    EXPECT_TRUE(test::ExpectError("'Ghost' not found (from 'Sequence on Film, step 1')"));
    RunFrames(31);
    EXPECT_EQ(lamp().tint, (Color{1, 0, 0, 1}));
}

// A wait on a film held elsewhere ends when the film goes, however it goes, and reads nothing freed.
TEST_F(Films, AWaitOnAFilmEndsWhenTheFilmOrItsObjectIsDestroyedOrItIsPlayedAgain) {
    enum class End { DestroyComponent, DestroyObject, PlayAgain };
    for (End end : {End::DestroyComponent, End::DestroyObject, End::PlayAgain}) {
        SCOPED_TRACE(static_cast<int>(end));
        LoadFilm({"0 move 5 Camera Spot", "5 event Done"});
        Director& director = engine().CreateObject("Watcher").AddComponent<Director>();
        director.StartCoroutine(director.Watch(film()));
        RunFrames(30);
        ASSERT_TRUE(film().isPlaying());
        ASSERT_LT(director.backAt, 0);
        if (end == End::DestroyComponent) engine().Destroy(&film());
        if (end == End::DestroyObject) engine().Destroy(&Get("Film"));
        if (end == End::PlayAgain) film().Play();
        RunFrames(2);
        EXPECT_GT(director.backAt, 0);
        if (end == End::PlayAgain) EXPECT_TRUE(film().isPlaying());  // the new play goes on
        else EXPECT_EQ(engine().Find("Film") ? engine().Find("Film")->GetComponent<Sequence>() : nullptr, nullptr);
    }
}

TEST_F(Films, AFadeWhoseComponentIsDestroyedMidwayEnds) {
    LoadFilm({"0 fade 2 Lamp Lamp.intensity 0", "3 event Done"});
    film().Play();
    RunFrames(30);
    ASSERT_LT(lamp().intensity, 1.0f);
    engine().Destroy(&lamp());
    RunFrames(30);  // the fade's target is gone: the fade ends, the film goes on
    EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "'Lamp' is gone; its fade ends"));
    RunFrames(120);
    EXPECT_FALSE(film().isPlaying());
}

TEST_F(Films, BadStepsAreLoadErrorsThatNameTheStep) {
    struct Case {
        const char* step;
        const char* message;
    };
    const Case cases[] = {
        {"1 dance Granny", R"(step 2 "1 dance Granny": unknown verb "dance")"},
        {"0.5 event Early", "at 0.5 s it comes before the step before it (1 s)"},
        {"soon event X", R"(the time "soon" is not a number)"},
        {"2 move Camera Spot", "usage: move SECONDS OBJECT TARGET"},
        {"2 flag Granny walk maybe", "usage: flag OBJECT FLAG true|false"},
        {"2 fade 1 Lamp Bulb.intensity 0", R"(no class "Bulb")"},
        {"2 fade 1 Lamp Lamp.label 0", R"(field "Lamp.label" is a string; only numbers, vectors and colours fade)"},
        {"2 fade 1 Lamp Lamp.tint 1 0", R"(field "Lamp.tint" needs 4 numbers)"},
        {"2 spawn sound/Nowhere", R"(step 2 "2 spawn sound/Nowhere": )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        WriteScene("bad", std::string(R"({"objects": [{"name": "Film", "sequence": {"steps": ["1 event Start", ")") + c.step +
                              R"("]}}]})");
        Result<void> r = engine().LoadSceneNow("bad");
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
        EXPECT_NE(r.error().find("object \"Film\""), std::string::npos) << r.error();
    }
}

TEST_F(Films, AFilmPlayedBeforeItsObjectIsThereStartsWhenItIs) {
    // Set playing in the scene file: it starts as the scene goes live, with every object there to find.
    LoadScene(R"({"objects": [
      {"name": "Film", "sequence": {"playing": true, "steps": ["0 action Lamp Switch 1", "0 action \"Old Lamp\" Switch 5"]}},
      {"name": "Lamp", "components": [{"type": "Lamp"}]},
      {"name": "Old Lamp", "components": [{"type": "Lamp"}]},
      {"name": "Later", "active": false, "sequence": {"steps": ["0 action Lamp Switch 2", "1 event Done"]}}]})");
    EXPECT_EQ(lamp().switched, 1);
    EXPECT_EQ(Get("Old Lamp").GetComponent<Lamp>()->switched, 5);  // a quoted name with a space
    // Played while hidden: it waits until shown.
    Sequence& later = *engine().FindIncludingInactive("Later")->GetComponent<Sequence>();
    later.onEvent = [](const std::string&) {};
    later.Play();
    EXPECT_FALSE(later.isPlaying());
    RunFrames(10);
    EXPECT_EQ(lamp().switched, 1);
    engine().FindIncludingInactive("Later")->SetActive(true);
    EXPECT_TRUE(later.isPlaying());
    EXPECT_EQ(lamp().switched, 2);
    // Hidden while it plays: it stops and stays stopped when shown again.
    Get("Later").SetActive(false);
    engine().FindIncludingInactive("Later")->SetActive(true);
    EXPECT_FALSE(later.isPlaying());
}

TEST_F(Films, APausedGameHoldsAFilmUnlessItRunsOnRealTime) {
    LoadScene(R"({"objects": [
      {"name": "Lamp", "components": [{"type": "Lamp"}]},
      {"name": "GameFilm", "sequence": {"steps": ["0.5 action Lamp Switch 1"]}},
      {"name": "MenuFilm", "sequence": {"unscaledTime": true, "steps": ["1 action Lamp Switch 2"]}}]})");
    Get("GameFilm").GetComponent<Sequence>()->Play();
    Get("MenuFilm").GetComponent<Sequence>()->Play();
    engine().SetTimeScale(0);
    RunSeconds(1.1);
    EXPECT_EQ(lamp().switched, 2);  // the menu's film went on; the game's waits
    EXPECT_NEAR(Get("GameFilm").GetComponent<Sequence>()->time(), 0, 1e-9);
    engine().SetTimeScale(1);
    RunSeconds(0.6);
    EXPECT_EQ(lamp().switched, 1);
}
