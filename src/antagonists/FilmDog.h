#pragma once
// One of the grandfather's dogs in his bad ending: walks in place until he whistles (BadEndDog1), then
// runs once to "GrandPa1". Dogs never look at which ending plays; without the whistle they stay put.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Registry.h"

namespace hush {

class NavAgent;

class FilmDog : public Behaviour {
public:
    void Start() override;
    void Update() override;

    // Raises one of "isIdle", "isWalking", "isWalking2", "isAttacking", "isEat", clearing the others; the
    // same name twice in a row does nothing.
    void SetAnimate(const std::string& name);

    ComponentRef<NavAgent> navMeshAgent;
    std::string AnimT2;
    std::string sceneName;
    int Action = 0;  // 0 waiting, 1 whistled for, 2 running; the second dog goes on to 3 attack, 4 done
    float Timer1 = 4.0f;

    template <class C>
    static ClassBuilder<C> RegisterDog(const std::string& name) {
        ClassBuilder<C> b = Registry::Instance().Add<C>(name);
        b.Field("navMeshAgent", static_cast<ComponentRef<NavAgent> C::*>(&FilmDog::navMeshAgent))
            .Field("AnimT2", static_cast<std::string C::*>(&FilmDog::AnimT2))
            .Field("sceneName", static_cast<std::string C::*>(&FilmDog::sceneName))
            .Field("Action", static_cast<int C::*>(&FilmDog::Action))
            .Field("Timer1", static_cast<float C::*>(&FilmDog::Timer1))
            .Action("SetAnimate", static_cast<void (C::*)(const std::string&)>(&FilmDog::SetAnimate));
        return b;
    }

protected:
    // The dog's walking speed before the whistle.
    virtual float StartSpeed() const = 0;
    // What the dog does after the run has begun (Action 2 and later); nothing by default.
    virtual void AfterRun() {}
};

}  // namespace hush
