#pragma once
// The caption line of the films and the gallery: a short text under "Canvas" that names what is heard
// (the whistle, the dogs, the blow) for players who cannot hear it, in the language of the text table.
// Follows the settings' Captions switch (the preference "Captions", 0/1, on when never set), read when
// a caption comes up. Sit it on the UI text "Caption".
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace hush {

class Engine;

class FilmCaption : public Behaviour {
public:
    void Start() override;
    void Update() override;

    float TimeLeft = 0;  // seconds until the line clears

    static constexpr const char* kPrefKey = "Captions";
    static constexpr float kShowSeconds = 3.0f;

    // The caption of `key` ("Blow", "Whistle", "DogAttack"; the gallery's "Granny", "Grandpa", "Dog",
    // "Back") in a language set's name, English for another language, "" for an unknown key.
    static std::string_view Translate(std::string_view key, std::string_view language);
    static bool Enabled();
    // Puts the caption of `key` on the line "Caption" of the running scene for three seconds; does
    // nothing when captions are off or the scene has no caption line.
    static void Show(Engine& engine, std::string_view key);

    static void Register();
};

}  // namespace hush
