#pragma once
// A label of the films' and gallery's own words (see FilmCaption): writes its word into its object's text
// when it starts, in the language the text table was last built in.
#include <string>

#include "platform/core/Behaviour.h"

namespace hush {

class CaptionLabel : public Behaviour {
public:
    void Start() override;
    std::string ValidateSceneValues() const override;

    std::string Word;

    static void Register();
};

}  // namespace hush
