/*
 * Declares the UI component classes to the registry, each with its scene section, its fields and,
 * for some fields, the list of allowed values. All the work sits in the initialiser of a static
 * local, so the first call does it and later calls return at once. The field names are plain
 * strings tied to member pointers: renaming a C++ member does not rename its field.
 */
#include "platform/ui/UiComponents.h"

#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragField.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hush::ui {

void RegisterUiComponents() {
    static const bool done = [] {
        Registry& r = Registry::Instance();
        r.Add<Canvas>("Canvas")
            .Section("canvas")
            .Field("sortOrder", &Canvas::sortOrder)
            .Field("referenceResolution", &Canvas::referenceResolution)
            .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        r.Add<RectTransform>("RectTransform")
            .Section("rect")
            .Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("anchoredPosition", &RectTransform::anchoredPosition)
            .Field("sizeDelta", &RectTransform::sizeDelta);
        // The image's fade is not a field: it is runtime state that starts at 1. OneOf follows the
        // sprite field it restricts, so the two must stay together.
        r.Add<Image>("Image")
            .Section("image")
            .Field("color", &Image::color)
            .Field("sprite", &Image::sprite)
            .OneOf(Image::SpriteNames())
            .Field("raycastTarget", &Image::raycastTarget);
        // The allowed alignments come from the same list that Text publishes, so a name added
        // there is accepted here too, but Text's prefix and suffix tests must also understand it.
        r.Add<Text>("Text")
            .Section("text")
            .Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("color", &Text::color)
            .Field("alignment", &Text::alignment)
            .OneOf(Text::AlignmentNames())
            .Field("wrap", &Text::wrap)
            .Field("raycastTarget", &Text::raycastTarget);
        r.Add<Button>("Button")
            .Section("button")
            .Field("interactable", &Button::interactable)
            .Field("normalColor", &Button::normalColor)
            .Field("pressedColor", &Button::pressedColor)
            .Field("disabledColor", &Button::disabledColor)
            .Field("onClick", &Button::onClick)
            .Action("Click", &Button::ClickAction);
        r.Add<Joystick>("Joystick")
            .Section("joystick")
            .Field("handle", &Joystick::handle)
            .Field("handleRange", &Joystick::handleRange)
            .Field("deadZone", &Joystick::deadZone);
        r.Add<DragField>("DragField").Section("dragField");
        return true;
    }();
    (void)done;
}

}  // namespace hush::ui
