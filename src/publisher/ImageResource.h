#pragma once
// Image resources of the publisher's shell ("My/Textrues/12", a title in one language): small UI prefabs
// under assets/prefabs, shown by placing a copy inside the object that holds the image. A holder shows one
// image resource at a time.
#include <string>

namespace hush {

class GameObject;

// Shows the image resource `path` inside `holder`, in place of the one shown there before; the copy is
// named after its path. Returns the copy, or nullptr (with an error log naming `from`) when it is missing.
GameObject* ShowImageResource(GameObject& holder, const std::string& path, const std::string& from);
// The image resource `holder` shows now, or nullptr.
GameObject* ShownImageResource(const GameObject& holder);

}  // namespace hush
