#pragma once
// The info box: one short message at a time, on the canvas, for a few seconds. Every caller shows its
// message through ShowInfoBox; a message that finds a box already showing is dropped, never queued.
#include <string_view>

namespace hush {

class GameObject;

// Shows `text` in a new box "infobox" under "Canvas" unless an active "infobox" exists. Returns the new box,
// or nullptr when the message was dropped (a box is showing) or could not be shown (no "Canvas", logged).
GameObject* ShowInfoBox(std::string_view text);

}  // namespace hush
