/*
 * Accepts three area words; the navmesh build would take another one as an obstacle.
 */
#include "platform/nav/NavSurface.h"

namespace hush {

std::string NavSurface::ValidateSceneValues() const {
    if (area != "walkable" && area != "obstacle" && area != "ignore")
        return "area \"" + area + "\" is not one of \"walkable\", \"obstacle\", \"ignore\"";
    return {};
}

}  // namespace hush
