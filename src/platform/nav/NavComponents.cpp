/*
 * Tells the Registry how the three navigation behaviours are read from a scene and which of their
 * members and actions can be reached by name.
 */
#include "platform/nav/NavComponents.h"

#include "platform/core/Registry.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/PhysicsComponents.h"

namespace hush {

void RegisterNavComponents() {
    // The static's initialiser runs once, even when threads race to it, so repeated calls add
    // nothing twice.
    static const bool done = [] {
        RegisterPhysicsComponents();
        Registry& r = Registry::Instance();
        // speed is a property so that a change reaches the crowd at once through SetSpeed; a
        // changed acceleration, radius or height waits for the next SetSpeed or placing.
        r.Add<NavAgent>("NavAgent")
            .Section("navAgent")
            .Property("speed", &NavAgent::Speed, &NavAgent::SetSpeed)
            .Field("acceleration", &NavAgent::acceleration)
            .Field("angularSpeed", &NavAgent::angularSpeed)
            .Field("stoppingDistance", &NavAgent::stoppingDistance)
            .Field("radius", &NavAgent::radius)
            .Field("height", &NavAgent::height)
            .Field("updateRotation", &NavAgent::updateRotation)
            .Property("isStopped", &NavAgent::isStopped, &NavAgent::SetStopped)
            .Action("Stop", &NavAgent::Stop)
            .Action("Resume", &NavAgent::Resume)
            .Action("ResetPath", &NavAgent::ResetPath);
        r.Add<NavArea>("NavArea")
            .Section("navArea")
            .Field("name", &NavArea::name)
            .Property("open", &NavArea::isOpen, &NavArea::SetOpen)
            .Field("size", &NavArea::size)
            .Field("center", &NavArea::center)
            .Action("Open", &NavArea::Open)
            .Action("Close", &NavArea::Close);
        // The same three words as in NavSurface::ValidateSceneValues; change both lists together.
        r.Add<NavSurface>("NavSurface").Section("navSurface").Field("area", &NavSurface::area).OneOf({"walkable", "obstacle", "ignore"});
        return true;
    }();
    (void)done;
}

}  // namespace hush
