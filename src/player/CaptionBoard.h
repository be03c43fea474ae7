#pragma once
// Captions for the sounds that matter, on the HUD: each shows for a few seconds with the side it comes
// from (left, right, behind or ahead of the player's view; none for a sound without a place: a plain
// one-shot left at the world's origin). What a
// sound's caption is comes from the source's own `caption`, else from the data file "captions.json" in
// the assets: a clip name maps to a caption word, or to words by the class of a component on the
// sounding object ({"stepsHuman": {"HumanMa": "GrannySteps", "HumanPa": "GrandpaSteps"}}).
// The board shows at most `Lines` captions ("CaptionLine0", "CaptionLine1", ... under its object); the
// same caption again refreshes its line. Nothing shows while the player's Captions setting is off.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Vector.h"

namespace hush {

class AudioSource;

class CaptionBoard : public Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float ShowSeconds = 3.5f;  // real time: a caption stays up while the pause menu is open
    int Lines = 3;

    // "Left", "Right", "Behind", "Ahead" for a sound at `source` heard by a view at `eye` looking along
    // `forward` (its right along `right`); "" when the sound is on top of the listener.
    static std::string_view Direction(Vector3 eye, Vector3 forward, Vector3 right, Vector3 source);
    // The caption word for `clip` played on `source`, or "".
    std::string_view CaptionFor(const AudioSource& source, std::string_view clip) const;
    // What line `index` shows now ("" when empty).
    std::string LineText(int index) const;

    static void Register();

private:
    struct Shown {
        std::string word;
        std::string_view direction;
        float left = 0;
    };
    void Heard(const AudioSource& source, std::string_view clip);
    void Draw();
    void WriteLine(int index, std::string& text) const;
    // Drops shown captions, keeping the buffers of their words for the next ones: a caption builds nothing.
    void Forget(std::vector<Shown>::iterator from, std::vector<Shown>::iterator to);

    struct Entry {
        std::string word;                                  // for any object
        std::vector<std::pair<std::string, std::string>> byClass;  // class name, word
    };
    std::map<std::string, Entry, std::less<>> table_;
    std::vector<Shown> shown_;
    std::vector<std::string> spare_;  // words of captions that went, their buffers kept
    std::string line_;                // the line being drawn
    ObjectRefList lines_;
    static inline ComponentRef<CaptionBoard> listening_;  // the board the sounds are told to
};

}  // namespace hush
