#pragma once
// Registers the UI components and their scene sections once (idempotent):
//   "canvas" Canvas, "rect" RectTransform, "image" Image, "text" Text, "button" Button,
//   "joystick" Joystick, "dragField" DragField.
namespace hush::ui {
void RegisterUiComponents();
}  // namespace hush::ui
