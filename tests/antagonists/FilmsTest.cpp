// The two bad endings of "badend" and the character gallery "infocharacter", played in the shipped scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "antagonists/AntagonistsBehaviours.h"
#include "antagonists/ChInfoDog.h"
#include "antagonists/ChInfoMa.h"
#include "antagonists/ChInfoMain.h"
#include "antagonists/ChInfoPa.h"
#include "antagonists/FilmCaption.h"
#include "antagonists/chapter1dog2.h"
#include "antagonists/chapter1grandpa1.h"
#include "antagonists/chapter1grandpa1grandpa.h"
#include "antagonists/chapter1granny1.h"
#include "antagonists/chapter1granny1granny.h"
#include "main/GameSetup.h"
#include "main/ScenarioRunner.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/app/Preferences.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "publisher/StandInHost.h"
#include "player/PlayerSeams.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"
#include "support/EngineFixture.h"

namespace hush {
namespace {

namespace fs = std::filesystem;
using VG = VariblesGlobal;

// Runs the whole game headless, one fresh engine and data directory per test. A test sets the
// static state it depends on, calls Load, then moves through the film with PlayTo, whose times are
// absolute seconds since that Load and not durations. The statics in VariblesGlobal and in the
// film classes outlive both the scene and the engine, so a value set by one test is still there
// for the next unless something resets it.
class Films : public testing::Test {
protected:
    // The random number in the directory name keeps test processes that run at the same time out
    // of each other's data. The directory is set before the first preference is written.
    Films() {
        std::random_device rd;
        dataDir_ = fs::temp_directory_path() / ("hush-films-" + std::to_string(rd()));
        Application::SetDataDir(dataDir_);
        RegisterAllClasses();
        LaunchOptions options;
        options.headless = true;
        InstallSystems(engine_, options);
        PlayerPrefs::SetString("lang", "en");
    }
    ~Films() override {
        // The error_code overload reports a failed removal instead of throwing, and an exception
        // leaving a destructor would end the whole test run. The engine is still alive here,
        // because members are destroyed only after this body.
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
    // A failed load ends only this helper, not the calling test, which goes on with the old clock
    // value.
    void Load(const char* scene) {
        Result<void> r = engine_.LoadSceneNow(scene);
        ASSERT_TRUE(r.ok()) << (r.ok() ? "" : r.error());
        elapsed_ = 0;
    }
    // Plays on to `seconds` after the scene was loaded.
    void PlayTo(double seconds) {
        // Adding 1/60 over and over drifts from the exact sum, so the small tolerance keeps a
        // rounding error from costing one extra frame: PlayTo(10) should stop after 600 frames,
        // not 601. A time that has already passed runs no frames. The count holds only while
        // RunFrames uses its usual frame of 1/60 s.
        while (elapsed_ + 1e-9 < seconds) {
            engine_.RunFrames(1);
            elapsed_ += 1.0 / 60.0;
        }
    }
    // Sees only active objects. An absent name records a failure but does not stop the test; use
    // Shown for objects that may rightly be absent, and FindIncludingInactive for hidden ones.
    GameObject& Get(const char* name) {
        GameObject* o = engine_.Find(name);
        if (!o) ADD_FAILURE() << "no active '" << name << "'";
        static GameObject none(engine_, "none");
        return o ? *o : none;
    }
    bool Shown(const char* name) { return engine_.Find(name) != nullptr; }
    // Searches the engine's record of what was instantiated, not the live objects, so it answers
    // for short-lived sounds that may already be gone.
    bool Spawned(const std::string& path) {
        const auto& all = engine_.instantiations();
        return std::any_of(all.begin(), all.end(), [&](const auto& i) { return i.path == path; });
    }
    // How far the camera's view is off the direction to its look target, in degrees.
    double LookError(const char* camera, const char* target) {
        Vector3 to = (Get(target).transform.position() - Get(camera).transform.position()).normalized();
        float dot = Vector3::Dot(Get(camera).transform.forward(), to);
        // Rounding can push the dot product of two unit vectors slightly past 1, for example to
        // 1.0000001, where acos gives NaN and every comparison with the result fails. The clamp
        // turns that into an error of 0 degrees.
        return std::acos(std::clamp(dot, -1.0f, 1.0f)) * 180 / 3.14159265;
    }

    fs::path dataDir_;
    Engine engine_;
    double elapsed_ = 0;
};

TEST_F(Films, BadEndNumberKeepsOneEndingAndQuietsTheDogsAndCuesLeftFromBefore) {
    struct Case {
        int number;
        const char* camera;
        const char* figure;
        const char* removedCamera;
        const char* removedFigure;
    };
    // Each row names what must stay and what must go for one ending. The second row is the first
    // one mirrored, so a film that ignored the number would fail one of them.
    for (const Case& c : {Case{0, "CameraFilmMa", "GrannyFilm", "CameraFilmPa", "GrandpaFilm"},
                          Case{1, "CameraFilmPa", "GrandpaFilm", "CameraFilmMa", "GrannyFilm"}}) {
        SCOPED_TRACE(c.number);
        VG::BadEndNumber = c.number;
        VG::BadEndDog1 = 1;  // left over from an earlier film
        // Both cues are raised before each load, so a 0 afterwards can only come from a reset
        // during the load or the first frames.
        chapter1granny1granny::Action = 1;
        chapter1grandpa1grandpa::Action = 1;
        Load("badend");
        PlayTo(0.1);
        EXPECT_TRUE(Shown(c.camera));
        EXPECT_TRUE(Shown(c.figure));
        // Looks among inactive objects too: the other ending's camera and figure must be gone, and
        // merely switching them off would fail here.
        EXPECT_EQ(engine_.FindIncludingInactive(c.removedCamera), nullptr);
        EXPECT_EQ(engine_.FindIncludingInactive(c.removedFigure), nullptr);
        EXPECT_EQ(VG::BadEndDog1, 0);
        EXPECT_EQ(chapter1grandpa1grandpa::Action, 0);
        // His cue comes back to 0 in both endings, but hers keeps the 1 set above when her figure
        // has been removed.
        EXPECT_EQ(chapter1granny1granny::Action, c.number == 0 ? 0 : 1) << "only her own figure resets her cue";
        for (const char* dog : {"Dog1", "Dog2", "Dog3"}) EXPECT_TRUE(Shown(dog)) << dog;
    }
}

// Walks through one film in time order. Where an event's moment matters, one check just before it
// and one just after it bracket the event, so changing a step's length usually means moving the
// PlayTo times that follow.
TEST_F(Films, TheGrandmothersFilmWalksLooksStrikesFallsAndEndsOnTheDeathPanel) {
    VG::BadEndNumber = 0;
    Load("badend");
    PlayTo(0.05);
    const Vector3 start = Get("CameraFilmMa").transform.position();
    const Vector3 dogStart = Get("Dog2").transform.position();
    auto& film = *Get("CameraFilmMa").GetComponent<chapter1granny1>();
    // Asks a newly built object, so the length cannot depend on how far the playing film has got.
    EXPECT_NEAR(chapter1granny1().Length(), 23.34f, 1e-4f);

    PlayTo(10);
    Vector3 at = Get("CameraFilmMa").transform.position();
    // The start was taken at 0.05 s, which leaves 9.95 s of walking: 2 * 9.95 = 19.9 units. The
    // tolerance of 0.1 is three frames of movement at that speed.
    EXPECT_NEAR(at.x - start.x, 2 * 9.95, 0.1) << "the camera walks 2 units a second along x";
    EXPECT_NEAR(at.z, start.z, 1e-4);
    EXPECT_EQ(film.StateLook, 3);
    EXPECT_LT(LookError("CameraFilmMa", "LookCamera1"), 1.0);
    EXPECT_GT(Get("LookCamera1").transform.position().x, at.x + 2) << "the target keeps ahead of the camera";
    // Zero is the bands' place over the picture, and the absolute value lets one check serve both,
    // whichever side a band comes from.
    for (const char* band : {"BandTop", "BandBottom"})
        EXPECT_LE(std::fabs(Get(band).GetComponent<ui::RectTransform>()->anchoredPosition.y), 4.0f)
            << band << " has slid in over the picture";

    // The cue must still be 0 at 19.0 s and be 1 at 19.35 s, which pins the start of the strike to
    // a window of 21 frames.
    PlayTo(19.0);
    EXPECT_EQ(chapter1granny1granny::Action, 0);
    PlayTo(19.35);
    EXPECT_EQ(chapter1granny1granny::Action, 1) << "she strikes at step 9";
    PlayTo(19.5);
    // The film raises the static cue and the figure answers it with her own animation. At 19.5 s
    // the swing has begun but the blow has not landed, so there is no body on the camera and no
    // kick sound yet.
    EXPECT_EQ(Get("GrannyFilm").GetComponent<chapter1granny1granny>()->AnimT2, "attack");
    EXPECT_EQ(Get("CameraFilmMa").GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(Spawned("sound/kickSound"));

    // 0.31 s after the blow, about 18 frames, which leaves room for the step to begin and its
    // sounds to be made.
    PlayTo(20.45);
    EXPECT_NE(Get("CameraFilmMa").GetComponent<Rigidbody>(), nullptr) << "the blow at 20.14 s lets the camera go";
    EXPECT_TRUE(Spawned("sound/kickSound"));
    EXPECT_TRUE(Spawned("soundHuman/SoundGrannyLaught2"));
    EXPECT_FLOAT_EQ(Get("CameraFilmMa").GetComponent<AudioSource>()->volume, 0);
    PlayTo(22.2);
    // The camera has had about two seconds to fall since it got its Rigidbody at the blow.
    EXPECT_LT(Get("CameraFilmMa").transform.position().y, 0.5f) << "the camera lies on the floor";
    EXPECT_FALSE(Shown("mPanelDead"));

    PlayTo(22.7);
    // Fatal, because the next check reads the panel's parent.
    ASSERT_TRUE(Shown("mPanelDead"));
    EXPECT_EQ(Get("mPanelDead").transform.parent(), &Get("Canvas").transform);
    EXPECT_TRUE(Spawned("sound/deadman"));
    PlayTo(23.7);
    EXPECT_EQ(film.StateLook, 13);
    // An exact comparison is meant: without the whistle the dog must not have moved at all since
    // 0.05 s.
    EXPECT_EQ(Get("Dog2").transform.position(), dogStart) << "no whistle in her film";

    PlayTo(27.9);
    ASSERT_TRUE(Shown("MainMenu"));
    EXPECT_EQ(DisplayedText(Get("TextMainMenu")), "MAIN MENU");
    ASSERT_TRUE(Get("MainMenu").GetComponent<ui::Button>()->Click());
    // The click is given one frame to take effect before the active scene is read.
    engine_.RunFrames(1);
    EXPECT_EQ(engine_.activeSceneName(), "main");
}

// The chain runs through three objects: the camera's film cues the grandfather, the whistle raises
// BadEndDog1 for the dogs, and the second dog, not the camera, brings up the death panel.
TEST_F(Films, TheGrandfathersFilmFallsWhistlesAndHisSecondDogBringsThePanel) {
    VG::BadEndNumber = 1;
    Load("badend");
    PlayTo(0.05);
    const Vector3 start = Get("CameraFilmPa").transform.position();
    const Vector3 paStart = Get("GrandpaFilm").transform.position();
    auto& film = *Get("CameraFilmPa").GetComponent<chapter1grandpa1>();
    EXPECT_NEAR(chapter1grandpa1().Length(), 21.2f, 1e-4f);

    PlayTo(10);
    // He is approached along negative z at 0.8 units a second, so 9.95 s give -7.96 units.
    EXPECT_NEAR(Get("CameraFilmPa").transform.position().z - start.z, -0.8 * 9.95, 0.1);
    EXPECT_LT(LookError("CameraFilmPa", "LookCamera2"), 1.0);
    EXPECT_EQ(chapter1grandpa1grandpa::Action, 0);

    PlayTo(12.2);
    EXPECT_EQ(chapter1grandpa1grandpa::Action, 1) << "the blow at 12 s cues him";
    EXPECT_TRUE(Spawned("sound/SoundDropMe"));
    EXPECT_TRUE(Spawned("soundHuman/SoundGrannyLaught1"));
    // Taken 0.2 s after the blow. The camera had been moving towards smaller z, so a larger z at
    // 13.0 s means it was thrown backwards.
    const float zAtBlow = Get("CameraFilmPa").transform.position().z;
    PlayTo(13.0);
    EXPECT_GT(Get("CameraFilmPa").transform.position().z, zAtBlow + 0.3f) << "pushed back, away from him";
    EXPECT_NE(Get("CameraFilmPa").GetComponent<Rigidbody>(), nullptr);
    // The body was there at 13.0 s and must be gone now, so it is removed within these 0.3 s.
    PlayTo(13.3);
    EXPECT_EQ(Get("CameraFilmPa").GetComponent<Rigidbody>(), nullptr) << "the body goes again at step 7";

    auto& pa = *Get("GrandpaFilm").GetComponent<chapter1grandpa1grandpa>();
    EXPECT_EQ(pa.AnimT2, "walk");
    PlayTo(14.5);
    EXPECT_EQ(pa.AnimT2, "search");
    // His walk also runs towards negative z, hence start minus 2. He must have stopped by now, as
    // his animation has already changed to the search.
    EXPECT_NEAR(Get("GrandpaFilm").transform.position().z, paStart.z - 2, 0.05) << "two seconds at 1 unit a second";
    EXPECT_FALSE(Spawned("soundHuman/SoundSvist"));
    EXPECT_EQ(VG::BadEndDog1, 0);

    PlayTo(15.3);
    EXPECT_EQ(VG::BadEndDog1, 1) << "the whistle at 15 s";
    EXPECT_TRUE(Spawned("soundHuman/SoundSvist"));
    EXPECT_TRUE(Spawned("soundHuman/SoundDogs"));
    const Vector3 master = Get("GrandPa1").transform.position();
    // Compares where each dog is heading, not where it stands, since only 0.3 s have passed since
    // the whistle.
    for (const char* dog : {"Dog1", "Dog2", "Dog3"}) {
        auto* agent = Get(dog).GetComponent<NavAgent>();
        EXPECT_NEAR((agent->destination() - master).magnitude(), 0, 0.3f) << dog;
    }
    PlayTo(16.4);
    EXPECT_EQ(pa.AnimT2, "idle");

    auto& dog2 = *Get("Dog2").GetComponent<chapter1dog2>();
    PlayTo(19.9);
    EXPECT_EQ(dog2.Action, 2);
    PlayTo(20.35);
    EXPECT_EQ(dog2.Action, 3) << "5 s after the whistle he charges";
    EXPECT_FLOAT_EQ(Get("Dog2").GetComponent<NavAgent>()->Speed(), chapter1dog2::kChargeSpeed);
    // An empty optional is not equal to true, so an animator without this parameter fails as well
    // as one where it is false.
    EXPECT_EQ(seam::GetAnimatorBool(Get("Dog2"), "isAttacking"), std::optional<bool>(true));
    EXPECT_TRUE(Spawned("sound/soundDogAttack"));
    // The charge began between 19.9 and 20.35 s, so a panel 0.7 s later is due between 20.6 and
    // 21.05 s. It must be absent at 20.7 s and present by 21.1 s.
    PlayTo(20.7);
    EXPECT_FALSE(Shown("mPanelDead"));
    PlayTo(21.1);
    EXPECT_TRUE(Shown("mPanelDead")) << "0.7 s after the charge";
    EXPECT_TRUE(Spawned("soundHuman/SoundDeathMe"));
    PlayTo(21.7);
    EXPECT_EQ(film.StateLook, 13);
    EXPECT_TRUE(Spawned("sound/deadman"));
    EXPECT_EQ(engine_.Find("mPanelDead")->transform.parent(), &Get("Canvas").transform);
}

// Frames of 0.1 s are longer than the film's shortest step of 0.04 s. A film that caught up by
// passing several steps in one frame would never be seen in step 8, and whatever that step does
// could be lost.
TEST_F(Films, EveryStepLastsAtLeastOneFrameEvenWithLongFrames) {
    VG::BadEndNumber = 0;
    Load("badend");
    engine_.RunFrames(1);
    auto& film = *Get("CameraFilmMa").GetComponent<chapter1granny1>();
    int last = film.StateLook;
    bool sawShortStep = false;
    // The film lasts 23.34 s, about 234 of these frames. The limit of 400 only keeps a stuck film
    // from looping for ever; the final check then reports it.
    for (int i = 0; i < 400 && film.StateLook <= 12; ++i) {
        // Calls the engine directly, so elapsed_ does not count these frames and PlayTo would
        // misjudge the time after this loop.
        engine_.RunFrames(1, 0.1f);
        EXPECT_LE(film.StateLook - last, 1) << "a frame skipped a step";
        if (film.StateLook == 8) sawShortStep = true;
        last = film.StateLook;
    }
    EXPECT_TRUE(sawShortStep) << "the 0.04 s step ran";
    EXPECT_EQ(film.StateLook, 13);
}

TEST_F(Films, CaptionsNameTheSoundsInThePlayersLanguageUnlessSwitchedOff) {
    VG::BadEndNumber = 1;
    struct Case {
        int pref;  // -1: never set
        const char* language;
        const char* expected;
    };
    // A preference that was never written counts as on, the same as 1; only 0 silences the
    // captions. The Caption object must exist even then, because Get reports an absent one as a
    // failure.
    for (const Case& c : {Case{-1, "English", "[A whistle. Dogs bark in the distance]"},
                          Case{1, "German", "[Ein Pfiff. In der Ferne bellen Hunde]"},
                          Case{0, "English", ""}}) {
        SCOPED_TRACE(c.language + std::to_string(c.pref));
        // The first case needs the key to be absent, not just to hold some value. DeleteAll takes
        // the language with it, so that is written again on the next line.
        Preferences::Global().DeleteAll();
        PlayerPrefs::SetString("lang", "en");
        if (c.pref >= 0) PlayerPrefs::SetInt(FilmCaption::kPrefKey, c.pref);
        VG::SelectLanguage = c.language;
        Load("badend");
        PlayTo(15.2);
        EXPECT_EQ(DisplayedText(Get("Caption")), c.expected);
        // 3.4 s after the whistle at 15 s, just past the three seconds a caption stays.
        PlayTo(18.4);
        EXPECT_EQ(DisplayedText(Get("Caption")), "") << "a caption clears after three seconds";
    }
    // The static outlives this fixture, so the last case's language would otherwise carry over
    // into later tests.
    VG::SelectLanguage = "";
}

TEST_F(Films, CaptionWordsExistInAllSevenLanguages) {
    for (const char* key : {"Blow", "Whistle", "DogAttack", "Granny", "Grandpa", "Dog", "Back"})
        for (const char* language : {"English", "Chinese", "Russian", "German", "Turkish", "Spanish", "Japanese"})
            EXPECT_FALSE(FilmCaption::Translate(key, language).empty()) << key << " " << language;
    // A language without a table falls back to English, while an unknown key gives an empty text
    // rather than the key itself.
    EXPECT_EQ(FilmCaption::Translate("Whistle", "French"), FilmCaption::Translate("Whistle", "English"));
    EXPECT_TRUE(FilmCaption::Translate("Nope", "English").empty());
}

// The stand-in host offers rewarded videos here, which only a unit test can ask of it.
TEST_F(Films, AHardModeReviveOfTheGrandmotherPlaysHerFilm) {
    HostOptions host;
    host.rewardsAvailable = true;
    ConfigureHost(host);
    std::ostringstream out;
    ScenarioRunner runner(engine_, out);
    AddInputCommands(runner);
    // Being caught in mode 2 and choosing the revive leads to the film. The wait of 20.6 s passes
    // the blow at 20.14 s, and 2.2 s more reach 22.8 s, when the panel is up. Changing the film's
    // step lengths means changing these waits too.
    const int result = runner.Run("hard revive", R"(
set VariblesGlobal.GameMode 2
scene game
frames 10
place FPSController near GrandMA 1.2 0.95 0
wait 5.2
expect-active RevivePanel
click ButtonRevive
frames 3
expect-scene badend
expect VariblesGlobal.BadEndNumber == 0
expect-active CameraFilmMa
expect-absent CameraFilmPa
expect-absent GrandpaFilm
wait 20.6
expect-sound "sound/kickSound"
expect GrannyFilm.chapter1granny1granny.AnimT2 == "attack"
wait 2.2
expect-active mPanelDead
expect-sound "sound/deadman"
)");
    EXPECT_EQ(result, 0) << out.str();
    // The host settings and the game mode are global, so both are put back for the tests that
    // follow.
    ConfigureHost(HostOptions{});
    VG::GameMode = 1;
}

// Builds tiny scenes from JSON with only the antagonists' behaviours registered, so that objects
// the films rely on can be left out.
class FilmPieces : public test::EngineFixture {
protected:
    FilmPieces() { RegisterAntagonistsBehaviours(); }
};

TEST_F(FilmPieces, AMissingSceneObjectIsNamedAndStopsOnlyTheStepThatNeedsIt) {
    VG::BadEndNumber = 1;
    // Must be 0 at the start, or the dog could begin his run before the camera's error has been
    // checked.
    VG::BadEndDog1 = 0;
    LoadScene(R"({"objects": [
        {"name": "Cam", "components": [{"type": "chapter1grandpa1"}]},
        {"name": "Hound", "components": [{"type": "chapter1dog2"}]}]})");
    RunFrames(1);
    EXPECT_TRUE(test::ExpectError("'LookCamera2' not found (from 'Cam')"));
    // Stands for the whistle, which the grandfather's film would give; here the dog is started by
    // hand.
    VG::BadEndDog1 = 1;
    RunFrames(1);
    EXPECT_TRUE(test::ExpectError("'GrandPa1' not found (from 'Hound')"));
    auto& dog = *Get("Hound").GetComponent<chapter1dog2>();
    EXPECT_EQ(dog.Action, 2) << "the run goes on without its goal";
    // Covers the 5 s up to the charge and the 0.7 s from there to the panel, 5.7 s in all. The dog
    // reaches his last state even though there is no Canvas to hang the panel on.
    RunSeconds(5.8);
    EXPECT_EQ(dog.Action, 4);
    EXPECT_TRUE(test::ExpectError("'Canvas' not found (from 'Hound')"));
    // The fixture's assets hold no sounds: a missing resource is named too.
    EXPECT_TRUE(test::ExpectError("no prefabs resource \"sound/soundDogAttack\""));
    EXPECT_TRUE(test::ExpectError("no prefabs resource \"soundHuman/SoundDeathMe\""));
    EXPECT_EQ(engine().Find("mPanelDead"), nullptr);
}

class Gallery : public Films {
protected:
    // The scene is loaded here and not in a constructor, because fatal assertions cannot be used
    // there. If one fails here, the test body is skipped.
    void SetUp() override {
        Load("infocharacter");
        PlayTo(0.05);
        main_ = Get("Canvas").GetComponent<ChInfoMain>();
        ASSERT_NE(main_, nullptr);
    }
    void Click(const char* button) { ASSERT_TRUE(Get(button).GetComponent<ui::Button>()->Click()) << button; }
    ChInfoMain* main_ = nullptr;
};

TEST_F(Gallery, ShowsOneHunterAtATimeByItsButton) {
    struct Case {
        const char* button;
        bool ma, pa, dog;
    };
    EXPECT_TRUE(Shown("GrandMA"));
    EXPECT_FALSE(Shown("GrandPA"));
    EXPECT_FALSE(Shown("DogGrandPa"));
    // She is shown at the start, so her button comes last: that proves she returns after being
    // hidden.
    for (const Case& c : {Case{"ButtonDog", false, false, true}, Case{"ButtonPa", false, true, false},
                          Case{"ButtonMa", true, false, false}}) {
        Click(c.button);
        // PlayTo wants an absolute time, so a pause is written as elapsed_ plus its length; this
        // one is three frames.
        PlayTo(elapsed_ + 0.05);
        EXPECT_EQ(Shown("GrandMA"), c.ma) << c.button;
        EXPECT_EQ(Shown("GrandPA"), c.pa) << c.button;
        EXPECT_EQ(Shown("DogGrandPa"), c.dog) << c.button;
    }
    // No frame runs before the checks, so the selection must hide the models at once.
    main_->SelectSon();
    EXPECT_FALSE(Shown("GrandMA") || Shown("GrandPA") || Shown("DogGrandPa")) << "the son has no model";
    for (const char* camera : {"CameraGrandMA", "CameraGrandPA", "CameraDogPA"})
        EXPECT_FALSE(Shown(camera)) << camera;
}

TEST_F(Gallery, ModelsWalkInPlaceAndTurnOnlyWhileShown) {
    auto& ma = *Get("GrandMA").GetComponent<ChInfoMa>();
    EXPECT_EQ(ma.AnimT2, "walk");
    EXPECT_FLOAT_EQ(Get("GrandMA").GetComponent<AudioSource>()->volume, 0) << "no steps in the gallery";
    EXPECT_EQ(ma.sceneName, "infocharacter");
    const float from = ma.Yrot;
    PlayTo(elapsed_ + 4.5);
    // 4.5 s at 40 degrees a second make 180 degrees.
    EXPECT_NEAR(ma.Yrot - from, 180, 0.1) << "40 degrees a second";
    // Yrot is a running sum that can pass 360, so it is folded into one turn before it is compared
    // with the transform's angle.
    EXPECT_NEAR(Get("GrandMA").transform.eulerAngles().y, std::fmod(ma.Yrot, 360.0f), 0.1);
    const float held = ma.Yrot;

    Click("ButtonDog");
    PlayTo(elapsed_ + 0.1);
    auto& dog = *Get("DogGrandPa").GetComponent<ChInfoDog>();
    EXPECT_EQ(dog.AnimT2, "isWalking2");
    EXPECT_EQ(seam::GetAnimatorBool(Get("DogGrandPa"), "isWalking2"), std::optional<bool>(true));
    // The dog was hidden for more than four seconds first. A pose time this small shows that the
    // time did not run on while he was hidden.
    EXPECT_LT(Get("DogGrandPa").GetComponent<Animator>()->poseTime(), 0.2f) << "the walk starts from its beginning";
    EXPECT_TRUE(test::ExpectLog(LogLevel::Info, "111")) << "the dog's turntable says it started";
    PlayTo(elapsed_ + 2);
    Click("ButtonMa");
    PlayTo(elapsed_ + 1.0 / 60);
    // She was hidden for about 2.1 s, which would have added some 84 degrees. Only the single
    // frame since her button was clicked may count: 40 / 60, about 0.67 degrees.
    EXPECT_NEAR(ma.Yrot, held + 40.0f / 60, 0.01) << "she turned not at all while hidden";
}

TEST_F(Gallery, BackLeadsToTheMainMenu) {
    Click("BackMenu");
    engine_.RunFrames(1);
    EXPECT_EQ(engine_.activeSceneName(), "main");
}

}  // namespace
}  // namespace hush
