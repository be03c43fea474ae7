// The village finale: one of the two films by the escape taken, the canoe's and the walk's camera phases, the
// police car, the win screen's panels and fades, its buttons, the grandmother's walk to the bench and the
// closing shot.
#include <memory>
#include <sstream>
#include <string>

#include "WorldFixture.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/nav/NavWorld.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"
#include "world/CameraFilm.h"
#include "world/Game2Canoe.h"
#include "world/Game2FinishPromo.h"
#include "world/PromoStart.h"
#include "world/game2FinishTaxi.h"
#include "world/game2WalkFinish.h"

namespace hush::test {
namespace {

using VG = VariblesGlobal;

// The slab is 1 unit thick and centred at y = -0.5, so its top lies at y = 0, the height at which
// the scenes below place their walkers. It reaches from -60 to 60 in x and from -30 to 30 in z,
// which takes in the targets of every walk.
constexpr const char* kFloor =
    R"({"name": "Floor", "position": [0, -0.5, 0], "scale": [120, 1, 60], "collider": {}, "navSurface": {}})";

// Both films on a flat navmesh: the canoe by "SphereCanoe", the walker by "SphereWalk" and the police car.
std::string BothFilms() {
    // The floor entry comes first with no comma before it, because Stage puts its own comma in
    // front of the extra objects.
    return std::string(kFloor) + R"(,
  {"name": "Canoe", "position": [0, 0, 0], "navAgent": {"speed": 2}, "components": [{"type": "Game2Canoe"}]},
  {"name": "SphereCanoe", "position": [30, 0, 0]},
  {"name": "CameraLookCanoe", "position": [40, 2, 10]},
  {"name": "CameraCanoe", "position": [0, 2, -10], "camera": {}},
  {"name": "Walker", "position": [0, 0, 5], "navAgent": {"speed": 1.5}, "components": [{"type": "game2WalkFinish"}]},
  {"name": "SphereWalk", "position": [0, 0, 20]},
  {"name": "CameraLookWalk", "position": [10, 1.5, 25]},
  {"name": "CameraWalk", "position": [5, 2, 12], "camera": {}},
  {"name": "CopCar", "position": [-40, 0, 25], "components": [{"type": "game2FinishTaxi", "Speed": 12}]})";
}

class VillageFinale : public WorldFixture {
protected:
    // The base constructor has already registered the nav components, and the system is added
    // before any scene is staged, so agents and surfaces find it when they load.
    VillageFinale() { engine().AddSystem(std::make_unique<NavWorld>()); }
    // The flag is a global that WorldFixture's constructor does not reset, so a film picked here
    // would otherwise carry over into the next test of the same process.
    ~VillageFinale() override { VG::game2_Final = 0; }

    void StageFilms(int flag) {
        // The flag has to be set before Stage, which loads the scene and runs its first frame at
        // once.
        VG::game2_Final = flag;
        Stage(BothFilms());
    }
    Vector3 At(std::string_view name) { return Get(name).transform.position(); }
    // Whether the camera `camera` faces the object `target`.
    bool Faces(std::string_view camera, std::string_view target) {
        const Transform& c = Get(camera).transform;
        // A dot product of two unit vectors above 0.9999 means the camera is less than about 0.8
        // degrees off the target.
        return Vector3::Dot(c.forward(), (At(target) - c.position()).normalized()) > 0.9999f;
    }
};

TEST_F(VillageFinale, OnlyTheFilmOfTheEscapeTakenStaysWithItsCamera) {
    struct Case {
        int flag;
        bool canoe;
        bool warned;
    };
    // 0 keeps the canoe and 1 the walk. 2 and -1 stand for values outside the pair: they fall back
    // to the canoe and log a warning.
    for (Case c : {Case{0, true, false}, Case{1, false, false}, Case{2, true, true}, Case{-1, true, true}}) {
        SCOPED_TRACE(c.flag);
        // Without this, the warning of an earlier round could be taken for one of this round.
        Log::Clear();
        StageFilms(c.flag);
        RunFrames(1);
        EXPECT_EQ(engine().Find("Canoe") != nullptr, c.canoe);
        EXPECT_EQ(engine().Find("CameraCanoe") != nullptr, c.canoe);
        EXPECT_EQ(engine().Find("Walker") != nullptr, !c.canoe);
        EXPECT_EQ(engine().Find("CameraWalk") != nullptr, !c.canoe);
        EXPECT_EQ(ExpectLog(LogLevel::Warning, "neither the canoe (0) nor the bridge (1)"), c.warned);
        EXPECT_NE(engine().Find("CopCar"), nullptr);  // the road is busy in both
    }
}

TEST_F(VillageFinale, TheCanoeCameraSweepsUpstreamHoldsAndComesBackWhileTheCanoeLeaves) {
    StageFilms(0);
    const Vector3 canoeStart = At("Canoe");
    struct Moment {
        double at;  // seconds after the start
        float x, y;
    };
    // The target starts at (40, 2): 4 s at -40/+1, a 3-second hold, 3 s at +48/-2, then it rests.
    const Moment moments[] = {{2, -40, 4}, {4.5, -120, 6}, {6.5, -120, 6}, {8.5, -48, 3}, {11, 24, 0}, {13, 24, 0}};
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // The moments are absolute while RunSeconds takes a duration, so each round runs only the
        // difference, for example 4.5 - 2 = 2.5 s.
        RunSeconds(m.at - now);
        now = m.at;
        // On the way back one frame moves the target 48 / 60 = 0.8 in x and 2 / 60 = 0.033 in y.
        // The tolerances let one such frame pass but not two.
        EXPECT_NEAR(At("CameraLookCanoe").x, m.x, 1.0f);  // within a frame's move
        EXPECT_NEAR(At("CameraLookCanoe").y, m.y, 0.05f);
        EXPECT_FLOAT_EQ(At("CameraLookCanoe").z, 10);
        EXPECT_TRUE(Faces("CameraCanoe", "CameraLookCanoe"));
    }
    const Game2Canoe* film = Get("Canoe").GetComponent<Game2Canoe>();
    EXPECT_EQ(film->State1, 1);
    EXPECT_EQ(film->State2, 1);
    EXPECT_EQ(film->State3, 0);
    // The canoe starts 30 units from its sphere and at speed 2 covers at most about 26 in 13 s.
    // Asking for 20 leaves room for getting up to speed.
    EXPECT_LT(Vector3::Distance(At("Canoe"), At("SphereCanoe")), Vector3::Distance(canoeStart, At("SphereCanoe")) - 20);
}

TEST_F(VillageFinale, TheWalkCameraLooksUpTheRoadThenFollowsThePoliceCar) {
    StageFilms(1);
    const Vector3 walkerStart = At("Walker");
    RunSeconds(1);
    // The target starts at (10, 1.5), so after one second it has moved 30 units down x and 1 up.
    // The tolerances cover the extra frame that Stage runs, 0.5 in x and 0.017 in y.
    EXPECT_NEAR(At("CameraLookWalk").x, -20, 0.6f);
    EXPECT_NEAR(At("CameraLookWalk").y, 2.5f, 0.03f);
    EXPECT_FLOAT_EQ(At("CameraLookWalk").z, 25);
    EXPECT_TRUE(Faces("CameraWalk", "CameraLookWalk"));
    // This brings the film to 2.1 s, by when the target must have left its sweep and sit on the
    // car. The loop then checks at 2.1, 5.1 and 8.1 s.
    RunSeconds(1.1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The car may move after the walk's step in a frame: the target is at most a frame behind it.
        EXPECT_NEAR(At("CameraLookWalk").x, At("CopCar").x, 12.0f / 60 + 1e-3f);
        EXPECT_TRUE(Faces("CameraWalk", "CopCar"));
        RunSeconds(3);
    }
    // The walker starts 15 units away and has had about 11 s at speed 1.5, enough for the whole
    // way, so being 8 units closer is a loose bound.
    EXPECT_LT(Vector3::Distance(At("Walker"), At("SphereWalk")), Vector3::Distance(walkerStart, At("SphereWalk")) - 8);
}

TEST_F(VillageFinale, TheTaxiDrivesAlongXAtItsOwnSpeed) {
    // Forwards, backwards and standing still: the sign of Speed gives the direction, and zero must
    // leave the car where it was.
    for (float speed : {12.0f, -5.0f, 0.0f}) {
        SCOPED_TRACE(speed);
        std::ostringstream s;
        s << R"({"name": "Taxi", "position": [3, 0.8, -7], "components": [{"type": "game2FinishTaxi", "Speed": )"
          << speed << "}]}";
        Stage(s.str());  // one frame run
        RunSeconds(2);
        const Vector3 p = At("Taxi");
        // Stage's frame counts as driving time too. At 12 the car ends at 3 + 24.2 = 27.2, at -5
        // at about -7.08.
        EXPECT_NEAR(p.x, 3 + speed * (2 + 1.0f / 60), 0.01f);
        EXPECT_FLOAT_EQ(p.y, 0.8f);
        EXPECT_FLOAT_EQ(p.z, -7);
        EXPECT_FLOAT_EQ(Get("Taxi").GetComponent<game2FinishTaxi>()->Xpos, p.x);
    }
}

// The win screen with its texts, two panels and the two ambience sources (either may be left out).
std::string WinScreen(bool finish1 = true, bool finish2 = true) {
    std::string s = R"({"name": "Promo", "components": [{"type": "Game2FinishPromo", "Panel1": "Panel1", "Panel2": "Panel2"}]},
  {"name": "Panel1", "children": [{"name": "FinishText", "text": {"text": "?"}}]},
  {"name": "Panel2", "children": [{"name": "TextRate", "text": {"text": "?"}}, {"name": "TextMain", "text": {"text": "?"}}]})";
    // Each optional entry brings its own leading comma, so the list stays valid JSON whichever of
    // the two is left out. The different volumes make the two fades end at different times.
    if (finish1) s += R"(, {"name": "Finish1", "audio": {"clip": "wind", "loop": true, "volume": 0.8}})";
    if (finish2) s += R"(, {"name": "Finish2", "audio": {"clip": "wind", "loop": true, "volume": 0.5}})";
    return s;
}

TEST_F(VillageFinale, TheWinScreenComesUpAt18And28SecondsAndTheSoundsFadeOnlyBetween) {
    Stage(WinScreen());
    auto volume = [&](const char* name) { return Get(name).GetComponent<AudioSource>()->volume; };
    // Find passes over inactive objects, so null here means the panel is hidden, not that it is
    // absent from the scene.
    EXPECT_EQ(engine().Find("Panel1"), nullptr);
    EXPECT_EQ(engine().Find("Panel2"), nullptr);
    RunSeconds(17.9);
    EXPECT_EQ(engine().Find("Panel1"), nullptr);
    EXPECT_FLOAT_EQ(volume("Finish1"), 0.8f);  // nothing fades before the first panel
    RunSeconds(0.2);
    ASSERT_NE(engine().Find("Panel1"), nullptr);
    EXPECT_EQ(engine().Find("Panel2"), nullptr);
    EXPECT_EQ(DisplayedText(Get("FinishText")), "WIN!");
    RunSeconds(0.3);
    // The steps add up to 18.4 s, which is 0.4 s of fading since the first panel at 18 s.
    EXPECT_NEAR(volume("Finish1"), 0.8f - 0.4f, 0.04f);  // one volume unit per second
    EXPECT_NEAR(volume("Finish2"), 0.5f - 0.4f, 0.04f);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(volume("Finish1"), 0);  // never below silence
    Get("Finish1").GetComponent<AudioSource>()->volume = 1;  // a sound turned up again still fades until 28 s
    RunSeconds(0.5);
    EXPECT_NEAR(volume("Finish1"), 0.5f, 0.04f);
    // The steps add up to 27.9 s here, and Stage's frame adds 1/60 s, so the second panel is still
    // just ahead.
    RunSeconds(8.0);  // 28.0 s
    EXPECT_EQ(engine().Find("Panel2"), nullptr);
    // Now the steps make 28.0 s and Stage's frame carries the clock just past the mark.
    RunSeconds(0.1);
    ASSERT_NE(engine().Find("Panel2"), nullptr);
    EXPECT_NE(engine().Find("Panel1"), nullptr);
    EXPECT_EQ(DisplayedText(Get("TextRate")), "RATE IT!");
    EXPECT_EQ(DisplayedText(Get("TextMain")), "MAIN MENU");
    // Both sounds are silent by now, so one is raised by hand: a fade still running would pull it
    // back down during the next two seconds.
    Get("Finish2").GetComponent<AudioSource>()->volume = 0.6f;
    RunSeconds(2);
    EXPECT_FLOAT_EQ(volume("Finish2"), 0.6f);  // the buttons are up: the fade is over
    EXPECT_EQ(Get("Promo").GetComponent<Game2FinishPromo>()->State, 2);
}

TEST_F(VillageFinale, WithoutItsSoundsTheWinScreenStillComesUp) {
    // The test above covers both sounds present; these are the other three combinations.
    for (auto [one, two] : {std::pair{false, true}, std::pair{true, false}, std::pair{false, false}}) {
        SCOPED_TRACE(std::to_string(one) + std::to_string(two));
        Log::Clear();
        Stage(WinScreen(one, two));
        // Long enough to pass both panel times, and the fade needs less than a second after 18 s
        // to bring either sound to zero.
        RunSeconds(30);
        EXPECT_NE(engine().Find("Panel1"), nullptr);
        EXPECT_NE(engine().Find("Panel2"), nullptr);
        if (one) {
            EXPECT_FLOAT_EQ(Get("Finish1").GetComponent<AudioSource>()->volume, 0);
        }
        if (two) {
            EXPECT_FLOAT_EQ(Get("Finish2").GetComponent<AudioSource>()->volume, 0);
        }
        // A missing sound is an accepted setup, so not even a warning may be logged for it.
        for (const LogEntry& e : Log::Entries()) EXPECT_EQ(e.level, LogLevel::Info) << e.text;
    }
}

TEST_F(VillageFinale, AFinaleObjectWithoutWhatItNeedsIsALoadErrorNamingObjectAndField) {
    struct Case {
        const char* object;
        const char* field;
    };
    // Every broken object is called "Promo", so one check on the quoted name serves all the cases,
    // and only the field text differs.
    const Case cases[] = {
        {R"({"name": "Promo", "components": [{"type": "Game2FinishPromo", "Panel2": "Panel2"}]})", "Panel1 is not set"},
        {R"({"name": "Promo", "components": [{"type": "Game2FinishPromo", "Panel1": "Panel1"}]})", "Panel2 is not set"},
        {R"({"name": "Promo", "components": [{"type": "Game2Canoe"}]})", "navMeshAgent: the canoe"},
        {R"({"name": "Promo", "components": [{"type": "game2WalkFinish"}]})", "navMeshAgent: the walker"},
        {R"({"name": "Promo", "components": [{"type": "PromoStart"}]})", "navMeshAgent: the figure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Both panels exist in the scene, so the first two cases fail because the field is unset
        // and not because its object is missing.
        WriteScene("broken", std::string(R"({"objects": [{"name": "Panel1"}, {"name": "Panel2"}, )") + c.object + "]}");
        // The scene is loaded directly instead of through Stage, because the failure itself is the
        // result to be looked at.
        Result<void> r = engine().LoadSceneNow("broken");
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find("\"Promo\""), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(c.field), std::string::npos) << r.error();
    }
}

TEST_F(VillageFinale, TheButtonsOpenTheStorePageAndLoadTheMainMenu) {
    Stage(WinScreen());
    std::string opened;
    // The opener holds a reference to the local string, so it has to be taken out again before
    // this test returns. It also keeps a real store page from opening.
    Application::SetUrlOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    // The actions are looked up by name in the registry, so the test also fails if either is no
    // longer registered.
    const ClassInfo* cls = Registry::Instance().Find("Game2FinishPromo");
    Behaviour* promo = Get("Promo").GetComponent<Game2FinishPromo>();
    CallAction(*cls->FindAction("RateGame"), promo, "");
    Application::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, "market://details?id=" + Application::identifier());
    EXPECT_EQ(engine().activeSceneName(), "test");  // the finale goes on behind the store page

    WriteScene("main", R"({"objects": [{"name": "MenuMarker"}]})");
    // Taken after the first action, so only panels made by the menu button are counted.
    size_t mark = Mark();
    CallAction(*cls->FindAction("ButtonMainMenu"), promo, "");
    RunFrames(1);
    EXPECT_EQ(Made("UI/PanelLoad", mark), 1);  // the loading panel covers the switch
    EXPECT_EQ(engine().activeSceneName(), "main");
}

// A figure that walks to the bench under the cover "Bands".
std::string BenchWalk(bool navmesh = true) {
    // Without a navmesh the floor is a bare object with neither collider nor surface, which leaves
    // the figure nothing to walk on.
    return std::string(navmesh ? kFloor : R"({"name": "Floor"})") + R"(,
  {"name": "Bands", "canvas": {}},
  {"name": "benchCushion782q1", "position": [10, 0.4, 0]},
  {"name": "Grandma", "position": [-4, 0, 0], "navAgent": {"speed": 2},
   "components": [{"type": "PromoStart", "mCanvasBlack": "Bands"}]})";
}

TEST_F(VillageFinale, TheWalkToTheBenchKeepsTheCoverUntilTheFigureArrives) {
    // WorldFixture does not reset this global, so it is cleared here to show that the walk itself
    // raises it.
    VG::tCanvasBlood = 0;
    Stage(BenchWalk());
    EXPECT_EQ(VG::tCanvasBlood, 1);
    EXPECT_FLOAT_EQ(Get("Grandma").GetComponent<PromoStart>()->toPos.x, 10);
    RunSeconds(4);  // 2 units per second over 14 units, less the last two: about 6 s
    EXPECT_EQ(VG::tCanvasBlood, 1);
    EXPECT_NE(engine().Find("Bands"), nullptr);
    // The checks at 4 s and 8 s lie on either side of the arrival at about 6 s.
    RunSeconds(4);
    EXPECT_EQ(VG::tCanvasBlood, 0);
    EXPECT_EQ(engine().Find("Bands"), nullptr);
    EXPECT_EQ(Get("Grandma").GetComponent<PromoStart>(), nullptr);  // the walk is over, the figure stays
    EXPECT_LE(Vector3::Distance(At("Grandma"), {10, 0.4f, 0}), PromoStart::kArrived + 0.1f);
}

TEST_F(VillageFinale, AWalkThatCannotStartOrIsCutOffLeavesNoCoverAndNoOverlay) {
    Log::Clear();
    Stage(BenchWalk(false));
    EXPECT_TRUE(ExpectLog(LogLevel::Warning, "'Grandma' has no walk to 'benchCushion782q1'"));
    EXPECT_EQ(VG::tCanvasBlood, 0);
    EXPECT_EQ(engine().Find("Bands"), nullptr);

    Stage(BenchWalk());
    EXPECT_EQ(VG::tCanvasBlood, 1);
    // Loading another scene takes the figure away in mid-walk. The flag is global and outlives the
    // scene, so it must be lowered on the way out.
    Stage(R"({"name": "Elsewhere"})");  // the player leaves before she arrives
    EXPECT_EQ(VG::tCanvasBlood, 0);
}

TEST_F(VillageFinale, TheClosingShotRisesTowardsTheMoonWhichDriftsOnlyAfterTimer1) {
    Stage(R"({"name": "PromoSphere", "position": [20, 30, 40]},
  {"name": "Shot", "position": [0, 2, 0], "camera": {}, "components": [{"type": "CameraFilm", "Timer1": 3}]})");
    // The camera's own starting height, from which the rise is measured.
    EXPECT_FLOAT_EQ(Get("Shot").GetComponent<CameraFilm>()->StartPos, 2);
    RunSeconds(2.9);
    // The shot rises 0.1 units per second from the first frame, so it stands at about 2.29 here,
    // while the moon waits for Timer1.
    EXPECT_NEAR(At("Shot").y, 2 + 0.1f * (2.9f + 1.0f / 60), 0.002f);
    EXPECT_FLOAT_EQ(At("PromoSphere").x, 20);
    EXPECT_TRUE(Faces("Shot", "PromoSphere"));
    RunSeconds(10.1);  // 13 s: the moon has drifted for 10 s
    EXPECT_NEAR(At("PromoSphere").x, 21, 0.01f);
    EXPECT_NEAR(At("PromoSphere").y, 31, 0.01f);
    EXPECT_FLOAT_EQ(At("PromoSphere").z, 40);
    // The rise runs on unbroken past Timer1: 13 s and Stage's frame give about 3.30.
    EXPECT_NEAR(At("Shot").y, 2 + 0.1f * (13 + 1.0f / 60), 0.002f);
    EXPECT_TRUE(Faces("Shot", "PromoSphere"));
}

}  // namespace
}  // namespace hush::test
