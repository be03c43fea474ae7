#pragma once
// The one-shot hint volumes: the player walking in shows the hint's text in the info box (dropped when
// another message is showing) and the volume goes for good, so each hint fires at most once per load.
// HelpSafeZona2 only marks the second entrance of the safe zone: it shows nothing and stays.
#include <string_view>

#include "platform/core/Behaviour.h"

namespace hush {

class HelpHint : public Behaviour {
public:
    void Start() override;
    void OnTriggerEnter(GameObject& other) override;

protected:
    // The text key shown; empty for a hint that shows nothing.
    virtual std::string_view TextKey() const = 0;
};

class HelpShkaff : public HelpHint {
public:
    static void Register();

protected:
    std::string_view TextKey() const override { return "Text13"; }
};

class HelpCar : public HelpHint {
public:
    static void Register();

protected:
    std::string_view TextKey() const override { return "Text14"; }
};

class HelpDiraPol : public HelpHint {
public:
    static void Register();

protected:
    std::string_view TextKey() const override { return "Text22"; }
};

class HelpSafeZona : public HelpHint {
public:
    static void Register();

protected:
    std::string_view TextKey() const override { return "Text28"; }
};

class HelpSafeZona2 : public HelpHint {
public:
    void OnTriggerEnter(GameObject& other) override;
    static void Register();

protected:
    std::string_view TextKey() const override { return {}; }
};

}  // namespace hush
