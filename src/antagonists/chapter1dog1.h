#pragma once
// A dog of the grandfather's bad ending that only runs in to "GrandPa1" on his whistle.
#include "antagonists/FilmDog.h"

namespace hush {

class chapter1dog1 : public FilmDog {
public:
    static void Register();

protected:
    float StartSpeed() const override { return 1.0f; }
};

}  // namespace hush
