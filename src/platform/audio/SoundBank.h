#pragma once
// Every sound the game plays, synthesised by our own code: one named generator per clip (the recipes in
// SoundRecipes.cpp), run on first use and cached for the life of the process. Clips are mono 16-bit PCM
// at 22.05 kHz. Names are case-sensitive; the one-shot prefabs under assets/prefabs/ name them in their
// "audio" section.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Synth.h"

namespace hush {

struct AudioClip {
    std::string name;
    int sampleRate = synth::kRate;
    std::vector<std::int16_t> samples;
    bool loopable = false;  // made so its end flows into its start

    float length() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

class SoundBank {
public:
    using Generator = std::function<synth::Track()>;

    static SoundBank& Instance();

    // The clip of that name, generated now if this is its first use; nullptr for an unknown name.
    const AudioClip* Get(std::string_view name);
    bool Has(std::string_view name) const { return entries_.find(name) != entries_.end(); }
    std::vector<std::string> Names() const;
    // Adds (or replaces) a recipe; `loopable` clips get a cross-faded seam.
    void Add(std::string name, Generator generator, bool loopable = false);

private:
    SoundBank();
    struct Entry {
        Generator generator;
        bool loopable = false;
        std::unique_ptr<AudioClip> clip;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

// The game's recipes; the bank's constructor calls it.
void AddSynthesisedSounds(SoundBank& bank);

}  // namespace hush
