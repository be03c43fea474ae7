// The one-shot sound resources the game creates, as shipped in assets/prefabs, in a headless engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "audio/AudioFixture.h"
#include "platform/core/Assets.h"

using namespace hush;
namespace fs = std::filesystem;

namespace {

// Every sound path the game's behaviours create.
const char* const kGameSoundPaths[] = {
    "Sound/OpenMetal", "Sound/SoundBoxCrash", "Sound/SoundBoxCrash2", "Sound/SoundCabinet", "Sound/SoundComplete",
    "Sound/SoundDoor2", "Sound/SoundDrink", "Sound/SoundPut", "Sound/breakwood", "Sound/doorClose", "Sound/doorOpen",
    "Sound/electricsound", "Sound/metalhit", "Sound/openCode", "Sound/safeclick", "Sound/soundBeep", "Sound/wallBreak",
    "sound/SoundDoorCrash", "sound/SoundDropMe", "sound/SoundElectricalReset", "sound/deadman", "sound/kickSound",
    "sound/soundDogAttack", "sound/soundDogVoice", "soundHuman/SoundDeathMe", "soundHuman/SoundDogs",
    "soundHuman/SoundGrandpaLaught1", "soundHuman/SoundGrannyLaught1", "soundHuman/SoundGrannyLaught2",
    "soundHuman/SoundSvist"};

// Sound prefab paths found in the shipped assets ("Sound/doorOpen" ...).
std::vector<std::string> ShippedSoundPrefabs() {
    std::vector<std::string> paths;
    const fs::path root = Assets::DefaultRoot() / "prefabs";
    for (const char* folder : {"Sound", "sound", "soundHuman"}) {
        // With an error code, a folder that cannot be opened gives an empty range instead of an
        // exception. That matters because this also runs while the parameterised tests are being
        // registered, outside any test body.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(root / folder, ec))
            if (entry.path().extension() == ".json")
                paths.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
    // Directory order is unspecified; sorting gives the test instances the same order on each run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

class ShippedSound : public testing::TestWithParam<std::string> {
protected:
    // The component types and the audio system are in place before a test body instantiates a
    // prefab that needs them.
    ShippedSound() : engine_(Assets::DefaultRoot()) {
        RegisterAudioComponents();
        engine_.AddSystem(std::make_unique<AudioSystem>(AudioMode::Headless));
    }
    Engine engine_;
};

TEST(SoundPrefabs, EverySoundTheGameCreatesIsShipped) {
    std::vector<std::string> shipped = ShippedSoundPrefabs();
    // The check goes one way: a shipped prefab that is not in the list passes here and is still
    // played by the parameterised test.
    std::set<std::string> have(shipped.begin(), shipped.end());
    for (const char* path : kGameSoundPaths) EXPECT_TRUE(have.count(path)) << path << " has no prefab";
}

// Loads, plays a clip that synthesises to real sound of a sensible length, and removes itself when it has
// played it through, not before; the time scale does not hold it back.
TEST_P(ShippedSound, PlaysItsClipOnceAndRemovesItselfAtTheEnd) {
    const std::string path = GetParam();
    // "Sound/doorOpen" gives "doorOpen", the name the prefab's root object must carry. The later
    // Find calls rely on it.
    const std::string name = path.substr(path.find('/') + 1);
    GameObject* o = engine_.Instantiate(path, Vector3{3, 0, 4}, Quaternion::identity());
    ASSERT_NE(o, nullptr) << path;
    EXPECT_EQ(o->name, name);
    ASSERT_NE(o->GetComponent<OneShotSound>(), nullptr);
    AudioSource* s = o->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->isPlaying()) << path << " plays at once";
    EXPECT_FALSE(s->loop);
    const AudioClip* clip = s->clipData();
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->length(), 0.1f) << path;
    EXPECT_LE(clip->length(), 4.0f) << path;
    double energy = 0;
    int peak = 0;
    for (std::int16_t v : clip->samples) {
        energy += double(v) * v;
        peak = std::max(peak, std::abs(int(v)));
    }
    // Dividing by 32767 puts full scale at 1, so the floor of 0.03 is a level of about 983 in
    // sample units.
    const double rms = std::sqrt(energy / double(clip->samples.size())) / 32767.0;
    EXPECT_GT(rms, 0.03) << path << " is nearly silent";
    EXPECT_GT(peak, 20000) << path;

    engine_.SetTimeScale(0);  // a pause panel opens meanwhile
    // Clip length in frames at 60 a second, rounded up. A clip of 1 s gives 60: the object must
    // still be there after 58 frames and gone after 62, which leaves two frames of tolerance on
    // either side. The time scale stays 0 throughout, so the sound has to end by unscaled time.
    const int frames = static_cast<int>(std::ceil(clip->length() * 60.0f));
    engine_.RunFrames(frames - 2);
    EXPECT_EQ(engine_.Find(name), o) << path << " went before its clip ended";
    engine_.RunFrames(4);
    // Find sees active objects only, so a parked copy counts as gone while o and s still point at
    // live objects. The checks below depend on that.
    EXPECT_EQ(engine_.Find(name), nullptr) << path << " is still there after its clip";
    EXPECT_FALSE(s->isPlaying());
    // Parked, not destroyed: the next time the game plays this sound it is the same object, from the start.
    EXPECT_EQ(engine_.Instantiate(path), o);
    // The time scale is still 0 here, so a reused copy also starts playing during a pause.
    EXPECT_TRUE(s->isPlaying());
}

// Each shipped prefab becomes a test of its own, so a new JSON file in one of the three folders is
// covered without an edit here, and a failure names the sound.
INSTANTIATE_TEST_SUITE_P(Assets, ShippedSound, testing::ValuesIn(ShippedSoundPrefabs()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string n = info.param;
                             // Test names may hold only letters, digits and underscores, so
                             // "Sound/doorOpen" becomes "Sound_doorOpen". Keeping the folder in
                             // the name stops equal file names in two folders from clashing.
                             std::replace(n.begin(), n.end(), '/', '_');
                             return n;
                         });

class OneShotSoundTest : public test::AudioFixture {};

TEST_F(OneShotSoundTest, AWorldOneShotWaitsOutAPauseAndANonPlayingOneGoesAtOnce) {
    // Three prefabs differ only in their audio: "knock" has a clip that exists, "broken" names an
    // unknown one, and "bare" has no audio block at all.
    WritePrefab("Sound/knock", R"({"objects": [{"name": "knock", "audio": {"clip": "SoundPut"},
                                   "components": [{"type": "OneShotSound"}]}]})");
    WritePrefab("Sound/broken", R"({"objects": [{"name": "broken", "audio": {"clip": "nothingLikeThis"},
                                    "components": [{"type": "OneShotSound"}]}]})");
    WritePrefab("Sound/bare", R"({"objects": [{"name": "bare", "components": [{"type": "OneShotSound"}]}]})");
    LoadScene(R"({"objects": []})");
    engine().Instantiate("Sound/knock");
    engine().Instantiate("Sound/broken");
    EXPECT_TRUE(test::ExpectError("AudioSource on \"broken\": unknown clip \"nothingLikeThis\""));
    engine().Instantiate("Sound/bare");
    // One frame is enough for the two that have nothing to play. "knock" has begun its clip by
    // then and is caught by the pause partway through.
    RunFrames(1);
    EXPECT_EQ(engine().FindIncludingInactive("broken"), nullptr);
    EXPECT_EQ(engine().FindIncludingInactive("bare"), nullptr);
    EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "OneShotSound on \"bare\": no AudioSource"));

    engine().SetTimeScale(0);  // this one does not ignore the pause: it holds until the game resumes
    RunSeconds(2);
    ASSERT_NE(engine().Find("knock"), nullptr);
    engine().SetTimeScale(1);
    // The whole clip length is more than what is left to play, and the extra 0.05 s, three frames
    // at 60 a second, absorbs rounding to whole frames.
    RunSeconds(ClipLength("SoundPut") + 0.05);
    EXPECT_EQ(engine().Find("knock"), nullptr);
}

}  // namespace
