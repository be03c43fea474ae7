#pragma once
// The screws that hold a cover or a door, undone one by one with the wrench (reach 3). Each screw is its
// own object and removes itself; the fourth screw of its counter (in any order) sets the thing free:
//   screwObject, screwObject2  count in Wrench, Wrench2 and drop the cover "Krishka";
//   screwObject3, screwObject4 count in Wrench3, Wrench4 and burst the doors "Dver", "Dver2" away from
//                              the player, with a crash.
// A freed object gets a rigid body and is gone 2 seconds later.
#include "state/VariblesGlobal.h"
#include "world/ToolObstacle.h"

namespace hush {

class screwObject : public ToolObstacle {
public:
    screwObject() : screwObject(&VariblesGlobal::Wrench, "Krishka", false) {}
    void TakeObject() override;

    static void Register();

protected:
    screwObject(int* counter, const char* target, bool burst)
        : ToolObstacle(3.0f, "wrench01", "Text17"), counter_(counter), target_(target), burst_(burst) {}

private:
    int* counter_;
    const char* target_;
    bool burst_;  // pushed away with a crash rather than just let fall
};

class screwObject2 : public screwObject {
public:
    screwObject2() : screwObject(&VariblesGlobal::Wrench2, "Krishka", false) {}
};
class screwObject3 : public screwObject {
public:
    screwObject3() : screwObject(&VariblesGlobal::Wrench3, "Dver", true) {}
};
class screwObject4 : public screwObject {
public:
    screwObject4() : screwObject(&VariblesGlobal::Wrench4, "Dver2", true) {}
};

}  // namespace hush
