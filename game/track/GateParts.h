#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "engine/core/Ref.h"

#include "game/core/BlockType.h"
class Target;
namespace engine {
class BoxCollider;
class GameObject;
class Material;
class MeshRenderer;
class Text;
}  // namespace engine

// What the gates have in common: the block that keeps a gate shut until it is shot away, the
// panel and sign coloured by the sign of the gate's value, and the sinking of a used gate. Each
// gate keeps the fields under the names the levels set; these work on any gate that has them.
class GateParts {
public:
    // A reference the scene should have set, for the start-step check.
    struct Wiring {
        std::string_view field;
        bool present;
    };

    template <class Gate>
    static void SetBlockObject(Gate& gate) {
        ShowBlockObject(gate.blockType, gate.woodObject.Get(), gate.lockObject.Get());
    }

    template <class Gate>
    static void SetBlockCount(Gate& gate, float value) {
        gate.blockCount = value;
        if (value <= 0.f) {
            gate.isBlock = false;
        }
        ShowBlockCount(gate.blockType, value, gate.woodObject.Get(), gate.woodCountText.Get(),
                       gate.lockObject.Get(), gate.lockCountText.Get());
    }

    // A bullet wears the block down by one hit, whatever it carries.
    template <class Gate>
    static void HitBlock(Gate& gate) {
        PlayBlockHitSound(gate.blockType);
        SetBlockCount(gate, gate.blockCount - 1.f);
    }

    template <class Gate>
    static void ShowSign(Gate& gate, bool positive) {
        Paint(gate.propRenderer.Get(), positive ? gate.positiveMat : gate.negativeMat);
        Paint(gate.tambien.Get(), positive ? gate.tambienXanh : gate.tambienDo);
    }

    // The runner has used the gate: nothing meets it any more, it greys and sinks, then hides.
    template <class Gate>
    static void DiveTarget(Gate& gate) {
        SwitchOff(gate.boxCollider());
        Paint(gate.propRenderer.Get(), gate.greyMat);
        Paint(gate.tambien.Get(), gate.tambienXam);
        SinkAndBreak(gate);
    }

    template <class Gate>
    static void CheckBlockWiring(const Gate& gate) {
        CheckWiring(gate, {{"woodObject", bool(gate.woodObject)},
                           {"woodCountText", bool(gate.woodCountText)},
                           {"lockObject", bool(gate.lockObject)},
                           {"lockCountText", bool(gate.lockCountText)}});
    }

    template <class Gate>
    static void CheckSignWiring(const Gate& gate) {
        CheckWiring(gate, {{"propRenderer", bool(gate.propRenderer)},
                           {"tambien", bool(gate.tambien)},
                           {"positiveMat", bool(gate.positiveMat)},
                           {"negativeMat", bool(gate.negativeMat)},
                           {"greyMat", bool(gate.greyMat)},
                           {"tambienXanh", bool(gate.tambienXanh)},
                           {"tambienDo", bool(gate.tambienDo)},
                           {"tambienXam", bool(gate.tambienXam)}});
    }

    // Logs one warning naming the references that are not set; the gate then plays without
    // them.
    static void CheckWiring(const Target& target, std::initializer_list<Wiring> wiring);

    // Writes only when the text changes, so a widget is not marked dirty for nothing.
    static void Write(engine::Text* text, std::string_view value);

private:
    static void ShowBlockObject(BlockType type, engine::GameObject* wood, engine::GameObject* lock);
    static void ShowBlockCount(BlockType type, float count, engine::GameObject* wood,
                               engine::Text* woodText, engine::GameObject* lock,
                               engine::Text* lockText);
    static void PlayBlockHitSound(BlockType type);
    static void Paint(engine::MeshRenderer* renderer,
                      const std::shared_ptr<engine::Material>& material);
    static void SwitchOff(engine::BoxCollider* collider);
    static void SinkAndBreak(Target& target);
};
