#pragma once
// An image of the publisher screens that has a Chinese and an English version (image resources, see
// ImageResource.h): the one for the localization manager's language shows from scene start on, and a
// change of language is followed in the next frame. `key` holds the language last applied.
#include <string>

#include "platform/core/Behaviour.h"

namespace hush {

class LocalizationImage : public Behaviour {
public:
    void Start() override;
    void Update() override;
    std::string ValidateSceneValues() const override;

    std::string key;
    std::string zh;  // image resource paths
    std::string en;

    static void Register();

private:
    void Apply(const std::string& language);
};

}  // namespace hush
