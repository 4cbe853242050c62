/*
 * Shows a button's lock and press state as a tint and passes clicks on to its listeners. Setters,
 * pointer events and lifecycle hooks all end in ApplyTint, which works the tint out afresh from
 * the current flags, so no earlier tint has to be undone.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool value) {
    interactable = value;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(GetTransform());
}

void Button::SetColors(const Colors& value) {
    colors = value;
    ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
    pressed = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::Awake() {
    ApplyTint();
}

// A disabled component is sent no pointer release, so the press ends here; otherwise the button
// would come back still marked as pressed.
void Button::OnDisable() {
    pressed = false;
    ApplyTint();
}

void Button::Update() {
    ApplyTint();
}

Graphic* Button::TargetGraphic() const {
    return targetGraphic ? targetGraphic.Get() : GetGameObject().GetComponent<Graphic>();
}

// Disabled outranks pressed, so a locked button that is held down keeps its disabled tint.
void Button::ApplyTint() {
    if (Graphic* graphic = TargetGraphic()) {
        graphic->SetTint(!IsInteractable() ? colors.disabled
                         : pressed         ? colors.pressed
                                           : colors.normal);
    }
}

}  // namespace engine
