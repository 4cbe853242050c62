#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

// Calls its click listeners when it is clicked while interactable. A button that is not
// interactable still takes the press, so nothing beneath it is clicked either; it shows its
// state by tinting its target graphic.
class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    struct Colors {
        glm::vec4 normal{1.f};
        glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.f};
        glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    UiEvent<> onClick;
    // The graphic that shows the state; when empty, the graphic on the button's own object.
    Ref<Graphic> targetGraphic;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable itself and not locked by a canvas group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    const Colors& GetColors() const { return colors; }
    void SetColors(const Colors& value);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

    // The graphic a press lands on: `targetGraphic`, else the button's own.
    Graphic* TargetGraphic() const;

protected:
    void Awake() override;
    void OnDisable() override;
    // Follows canvas groups that lock or release the button.
    void Update() override;

private:
    void ApplyTint();

    Colors colors;
    bool interactable = true;
    bool pressed = false;
};

}  // namespace engine
