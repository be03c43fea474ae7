/*
 * Checks sound playback as the player would notice it: when a source plays, where in its clip it
 * stands, and how loud it is at the listener. Most tests load a small scene, run the engine for a
 * stretch of time and compare the position with the seconds that should have counted. They use the
 * headless system, where AudibleGain stands in for listening. The last test builds its own engine
 * with an OpenAL device and checks that voices are taken and given back.
 */
#include <gtest/gtest.h>

#include "audio/AudioFixture.h"
#include "platform/core/Registry.h"

using namespace hush;

namespace {

class AudioSourceTest : public test::AudioFixture {};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInRealTimeAndThenStops) {
    LoadScene(R"({"objects": [{"name": "Radio", "audio": {"clip": "soundBeep"}}]})");
    AudioSource& s = SourceOf("Radio");
    const float length = ClipLength("soundBeep");
    EXPECT_TRUE(s.isPlaying()) << "playOnAwake starts it with the scene";
    engine().SetTimeScale(0.5f);  // slow motion does not stretch the sound
    // The two checks lie 0.05 s before and 0.05 s after the clip's end. The position may be off by
    // one frame of 1/60 s.
    RunSeconds(length - 0.05);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), length - 0.05f, 1.0f / 60);
    RunSeconds(0.1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0);
}

TEST_F(AudioSourceTest, ALoopingSourceKeepsPlayingAndWrapsItsPosition) {
    LoadScene(R"({"objects": [{"name": "Car", "audio": {"clip": "carEngine", "loop": true}}]})");
    AudioSource& s = SourceOf("Car");
    const float length = ClipLength("carEngine");
    // Two and a half passes leave the position at half the clip's length.
    RunSeconds(length * 2.5);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), length * 0.5f, 0.05f);
    s.loop = false;  // the current pass is the last one
    // Starting from 0.5 of the length, another 0.6 reaches 1.1, just past the end of the current
    // pass.
    RunSeconds(length * 0.6);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, TimeScaleZeroPausesWorldSoundsButNotThoseThatIgnoreThePause) {
    LoadScene(R"({"objects": [
        {"name": "World", "audio": {"clip": "radioTune", "loop": true}},
        {"name": "Menu", "audio": {"clip": "radioTune", "loop": true, "ignorePause": true}}]})");
    RunSeconds(0.5);
    engine().SetTimeScale(0);
    // RunSeconds goes on counting while the time scale is 0. "World" therefore stays at 0.5 s,
    // while "Menu" reaches 0.5 + 1.0 = 1.5 s.
    RunSeconds(1.0);
    EXPECT_NEAR(SourceOf("World").time(), 0.5f, 0.02f);
    EXPECT_TRUE(SourceOf("World").isPlaying()) << "a paused game pauses the sound, it does not stop it";
    EXPECT_EQ(system_->AudibleGain(SourceOf("World")), 0.0f);
    EXPECT_NEAR(SourceOf("Menu").time(), 1.5f, 0.02f);
    engine().SetTimeScale(1);
    RunSeconds(0.5);
    EXPECT_NEAR(SourceOf("World").time(), 1.0f, 0.02f);
}

TEST_F(AudioSourceTest, PauseStopPlayAndTheRegisteredActions) {
    LoadScene(R"({"objects": [{"name": "Radio", "audio": {"clip": "radioTune", "loop": true, "playOnAwake": false}}]})");
    AudioSource& s = SourceOf("Radio");
    EXPECT_FALSE(s.isPlaying());
    // The class is looked up by its scene section "audio", and the action is then called by name,
    // so the registration is tested along with the playing.
    const ClassInfo* cls = Registry::Instance().FindSection("audio");
    ASSERT_NE(cls, nullptr);
    ASSERT_TRUE(CallAction(*cls->FindAction("Play"), &s, ""));
    RunSeconds(1);
    s.Pause();
    // Pause() makes isPlaying false, unlike a time scale of 0, which holds the sound but leaves
    // isPlaying true.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    RunSeconds(1);
    // One second was played and one spent paused, so only the first counts.
    EXPECT_NEAR(s.time(), 1.0f, 0.02f);
    s.UnPause();
    RunSeconds(0.5);
    EXPECT_NEAR(s.time(), 1.5f, 0.02f);
    s.Play();  // from the start again
    EXPECT_FLOAT_EQ(s.time(), 0);
    ASSERT_TRUE(CallAction(*cls->FindAction("Stop"), &s, ""));
    EXPECT_FALSE(s.isPlaying());

    // Scenario files read and write the play state and position by name.
    const FieldInfo* playing = cls->FindField("isPlaying");
    const FieldInfo* time = cls->FindField("time");
    ASSERT_TRUE(playing && time);
    playing->set(&s, true);
    // The position is set after the start, because starting with Play goes back to 0. From 2.5 s,
    // half a second of playing gives the 3.0 s expected below.
    time->set(&s, 2.5f);
    EXPECT_EQ(std::get<bool>(playing->get(&s)), true);
    RunSeconds(0.5);
    EXPECT_NEAR(std::get<float>(time->get(&s)), 3.0f, 0.02f);
}

TEST_F(AudioSourceTest, HidingTheObjectStopsTheSourceAndShowingItPlaysOnAwakeAgain) {
    LoadScene(R"({"objects": [{"name": "Granny", "audio": {"clip": "stepsHuman", "loop": true}}]})");
    RunSeconds(0.3);
    Get("Granny").SetActive(false);
    EXPECT_FALSE(engine().FindIncludingInactive("Granny")->GetComponent<AudioSource>()->isPlaying());
    // A hidden source also leaves the system's list, so it takes no part in the mixing until it is
    // shown again.
    EXPECT_EQ(system_->sourceCount(), 0);
    engine().FindIncludingInactive("Granny")->SetActive(true);
    // The scene does not mention playOnAwake, so this relies on its being on by default.
    EXPECT_TRUE(SourceOf("Granny").isPlaying());
    EXPECT_FLOAT_EQ(SourceOf("Granny").time(), 0);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheMainClipAndEndOnTheirOwn) {
    LoadScene(R"({"objects": [{"name": "FPSController", "audio": {"playOnAwake": false}}]})");
    AudioSource& s = SourceOf("FPSController");
    s.PlayOneShot("footstep1");
    s.PlayOneShot("footstep2", 0.5f);
    EXPECT_TRUE(s.isPlaying());
    int active = 0;
    for (const auto& v : s.voices()) active += v.active;
    EXPECT_EQ(active, 2);
    // Waits for the longer of the two clips plus a small margin, so both one-shots have ended
    // whichever is longer.
    RunSeconds(std::max(ClipLength("footstep1"), ClipLength("footstep2")) + 0.05);
    EXPECT_FALSE(s.isPlaying());
    for (int i = 0; i < 6; ++i) s.PlayOneShot("land");  // more than the voices: the oldest are replaced
    active = 0;
    for (const auto& v : s.voices()) active += v.active;
    // One-shots can fill all voices but one, so six of them never take the last.
    EXPECT_EQ(active, AudioSource::kMaxVoices - 1);
}

TEST_F(AudioSourceTest, ASoundObjectWhoseSourceIsRemovedFirstGoesQuietly) {
    LoadScene(R"({"objects": [{"name": "bang", "audio": {"clip": "land"}, "components": [{"type": "OneShotSound"}]}]})");
    RunFrames(1);
    // Removes only the component. The frame that follows lets the removal finish before the object
    // itself is destroyed, which is the order under test.
    engine().Destroy(&SourceOf("bang"));  // the source alone; the sound object goes later
    RunFrames(1);
    ASSERT_NE(engine().Find("bang"), nullptr);
    engine().Destroy(&Get("bang"));  // its last hook must not reach for the removed source
    // No frame is run in between: a destroyed object must not be found any more, even by the
    // lookup that covers inactive ones.
    EXPECT_EQ(engine().FindIncludingInactive("bang"), nullptr);
}

TEST_F(AudioSourceTest, AnUnknownClipIsLoggedOnceWithTheObjectAndStaysSilent) {
    LoadScene(R"({"objects": [{"name": "Box", "audio": {"clip": "noSuchClip"}}]})");
    EXPECT_TRUE(test::ExpectError("AudioSource on \"Box\": unknown clip \"noSuchClip\""));
    AudioSource& s = SourceOf("Box");
    s.Play();
    s.PlayOneShot("noSuchClip");
    // A matched message is used up by ExpectError, so this second search would succeed only if
    // Play or PlayOneShot had logged the clip again.
    EXPECT_FALSE(test::ExpectError("noSuchClip")) << "logged once, not on every call";
    EXPECT_FALSE(s.isPlaying());
    RunFrames(3);
}

TEST_F(AudioSourceTest, BadSceneValuesFailTheLoadNamingTheField) {
    // Each case breaks one rule and pairs it with the message expected for it. A distance pair is
    // judged together: 5 and 2 are fine alone, but the maximum may not lie below the minimum.
    struct Case {
        const char* audio;
        const char* message;
    } cases[] = {
        {R"({"clip": "soundBeep", "volume": 1.5})", "volume 1.5 is outside 0..1"},
        {R"({"spatialBlend": -0.1})", "spatialBlend -0.1 is outside 0..1"},
        {R"({"minDistance": 0})", "minDistance 0 must be above 0"},
        {R"({"minDistance": 5, "maxDistance": 2})", "maxDistance 2 is below minDistance 5"},
        {R"({"pitch": 0})", "pitch 0 must be above 0"},
        {R"({"clip": 3})", "expected string"},
    };
    for (const Case& c : cases) {
        WriteScene("bad", std::string(R"({"objects": [{"name": "Src", "audio": )") + c.audio + "}]}");
        Result<void> r = engine().LoadSceneNow("bad");
        ASSERT_FALSE(r.ok()) << c.audio;
        // The error has to name the object as well as the value, so that a scene's author can find
        // the entry.
        EXPECT_NE(r.error().find("\"Src\""), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
    }
}

TEST_F(AudioSourceTest, DistanceAttenuationIsInverseAndClampedAndScaledByTheMasterVolume) {
    LoadScene(R"({"objects": [
        {"name": "Ears", "position": [0, 0, 0], "components": [{"type": "AudioListener"}]},
        {"name": "Dog", "audio": {"clip": "stepsDog", "loop": true, "spatialBlend": 1, "minDistance": 2, "maxDistance": 20}},
        {"name": "Music", "position": [300, 0, 0], "audio": {"clip": "winTune", "loop": true, "volume": 0.8}}]})");
    AudioSource& dog = SourceOf("Dog");
    struct Case {
        float distance, gain;
    } cases[] = {{0, 1}, {1.5f, 1}, {2, 1}, {4, 0.5f}, {10, 0.2f}, {20, 0.1f}, {80, 0.1f}};
    for (const Case& c : cases) {
        Get("Dog").transform.SetPosition({0, 0, c.distance});
        EXPECT_NEAR(system_->AudibleGain(dog), c.gain, 1e-4f) << "at " << c.distance << " m";
    }
    EXPECT_NEAR(system_->AudibleGain(SourceOf("Music")), 0.8f, 1e-5f) << "a 2D source ignores distance";
    AudioListener::SetVolume(0.5f);
    // The source's own volume times the master volume: 0.8 × 0.5 = 0.4.
    EXPECT_NEAR(system_->AudibleGain(SourceOf("Music")), 0.4f, 1e-5f);
    AudioListener::SetVolume(3);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1) << "the master volume is clamped to 0..1";
    SourceOf("Music").mute = true;
    EXPECT_EQ(system_->AudibleGain(SourceOf("Music")), 0);
}

TEST_F(AudioSourceTest, TheLatestEnabledListenerHearsAndTheMainCameraIsTheFallback) {
    LoadScene(R"({"objects": [
        {"name": "CameraFPS", "tag": "MainCamera", "position": [1, 2, 3]},
        {"name": "Player", "position": [10, 0, 0], "components": [{"type": "AudioListener"}]},
        {"name": "CameraGrandMA", "active": false, "position": [20, 0, 0], "components": [{"type": "AudioListener"}]}]})");
    // The third object starts inactive, so its listener does not count yet, and the player's is
    // the only one enabled.
    EXPECT_EQ(system_->ListenerPosition(), Vector3(10, 0, 0));
    engine().FindIncludingInactive("CameraGrandMA")->SetActive(true);  // the catch camera takes over
    EXPECT_EQ(system_->ListenerPosition(), Vector3(20, 0, 0));
    Get("CameraGrandMA").SetActive(false);
    // Hiding the newer listener hands hearing back to the one enabled before it, with no further
    // call.
    EXPECT_EQ(system_->ListenerPosition(), Vector3(10, 0, 0));
    Get("Player").SetActive(false);
    EXPECT_EQ(system_->activeListener(), nullptr);
    // The camera has no listener of its own; it is found by its "MainCamera" tag and lends only
    // its position.
    EXPECT_EQ(system_->ListenerPosition(), Vector3(1, 2, 3));
}

// With OpenAL's null backend (as in CI) the device path runs for real: voices take AL sources while they play.
TEST(AudioDevice, TheNullDeviceMirrorsPlayingVoicesIntoOpenAl) {
    // This test does not use the fixture, so it registers the components itself before creating
    // the engine.
    RegisterAudioComponents();
    Engine engine(std::filesystem::temp_directory_path());
    AudioSystem& audio = engine.AddSystem(std::make_unique<AudioSystem>(AudioMode::Auto));
    if (!audio.hasDevice()) GTEST_SKIP() << "no OpenAL device, not even the null one";
    GameObject& ears = engine.CreateObject("Ears");
    ears.AddComponent<AudioListener>();
    GameObject& car = engine.CreateObject("Car");
    car.transform.SetPosition({5, 0, 0});
    AudioSource& engineSound = car.AddComponent<AudioSource>();
    engineSound.spatialBlend = 1;
    engineSound.clip = "carEngine";
    engineSound.loop = true;
    engineSound.Play();
    engineSound.PlayOneShot("SoundPut");
    engine.RunFrames(2);
    // One voice for the looping clip and one for the one-shot.
    EXPECT_EQ(audio.voicesInUse(), 2);
    engine.RunFrames(60);
    EXPECT_EQ(audio.voicesInUse(), 1) << "the one-shot gave its AL source back";
    engineSound.Stop();
    // The voice is given back when the system next runs, so a frame has to pass between Stop and
    // the check.
    engine.RunFrames(1);
    EXPECT_EQ(audio.voicesInUse(), 0);
}

}  // namespace
