/*
 * Turns named recipes into cached 16-bit clips: the constructor registers them, and the first Get
 * of a name runs its generator, shapes the ends, normalises and converts.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <cmath>

namespace hush {

SoundBank& SoundBank::Instance() {
    static SoundBank bank;
    return bank;
}

SoundBank::SoundBank() { AddSynthesisedSounds(*this); }

void SoundBank::Add(std::string name, Generator generator, bool loopable) {
    Entry& e = entries_[std::move(name)];
    e.generator = std::move(generator);
    e.loopable = loopable;
    // Drops the clip of a replaced recipe so the next Get builds the new one; pointers already
    // returned for this name then dangle.
    e.clip.reset();
}

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

const AudioClip* SoundBank::Get(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Entry& e = it->second;
    if (!e.clip) {
        synth::Track track = e.generator();
        if (e.loopable) synth::MakeLoop(track, 0.05f);
        else synth::FadeEdges(track);
        synth::Normalize(track);
        auto clip = std::make_unique<AudioClip>();
        clip->name = it->first;
        clip->loopable = e.loopable;
        clip->samples.resize(track.size());
        std::transform(track.begin(), track.end(), clip->samples.begin(), [](float s) {
            // Clamping first keeps the product within ±32767, so the cast can't overflow: 0.5
            // gives 16383.5, rounded to 16384.
            return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        });
        e.clip = std::move(clip);
    }
    return e.clip.get();
}

}  // namespace hush
