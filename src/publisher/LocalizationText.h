#pragma once
// A UI text of the publisher screens in the localization manager's language: it shows the text of `key`
// ("@@" as a line break) from scene start on, and follows a change of language (or any other change of
// its text) in the next frame. A key missing from "My/lang" is an error at scene start and shows nothing.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

namespace ui {
class Text;
}

class LocalizationText : public Behaviour {
public:
    void Start() override;
    void Update() override;

    std::string key = " ";

    static void Register();

private:
    void Apply();
    ComponentRef<ui::Text> text_;
    std::string shown_;         // what Apply last wrote
    std::string language_;      // the language it was written in
};

}  // namespace hush
