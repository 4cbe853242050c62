/*
 * Holds the steps gates have in common: reporting unset fields, writing labels, showing and hiding
 * the block, and sinking before the break. The helpers keep no state and work on what the caller
 * passes; labels, block objects, renderers and colliders may be null and are then skipped.
 */
#include "game/track/GateParts.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/BlockType.h"
#include "game/core/NumberFormat.h"
#include "game/core/StringConst.h"
#include "game/weapons/Target.h"

using namespace engine;

namespace {

// A world height, not an offset: a gate at 1 sinks by 1.5, one at 0 by 0.5.
constexpr float kSunkenY = -0.5f;
constexpr float kSinkSeconds = 0.5f;

}  // namespace

void GateParts::CheckWiring(const Target& target, std::initializer_list<Wiring> wiring) {
    // Gathers the absent fields into one warning, such as "bulletDameText, bar", instead of
    // logging them singly.
    std::string missing;
    for (const Wiring& entry : wiring) {
        if (!entry.present) {
            missing.append(missing.empty() ? "" : ", ").append(entry.field);
        }
    }
    if (!missing.empty()) {
        Log::Warning("Gate '" + target.GetGameObject().Name() + "' has no " + missing +
                     " set; it plays without them");
    }
}

void GateParts::Write(Text* text, std::string_view value) {
    // An unchanged label is left alone, so callers can write as often as they like.
    if (text && text->text != value) {
        text->text.assign(value);
    }
}

void GateParts::ShowBlockObject(BlockType type, GameObject* wood, GameObject* lock) {
    // Every type but CHAIN uses the wood object.
    if (GameObject* block = type == BlockType::CHAIN ? lock : wood) {
        block->SetActive(true);
    }
}

void GateParts::ShowBlockCount(BlockType type, float count, GameObject* wood, Text* woodText,
                               GameObject* lock, Text* lockText) {
    const bool chain = type == BlockType::CHAIN;
    // This can hide the block but not bring it back; ShowBlockObject does that. The label is
    // written even when the block has just been hidden.
    if (GameObject* block = chain ? lock : wood; block && count <= 0.f) {
        block->SetActive(false);
    }
    Write(chain ? lockText : woodText, NumberFormat::General(count));
}

void GateParts::PlayBlockHitSound(BlockType type) {
    KivSoundManager::Instance().PlaySoundFx(
        type == BlockType::CHAIN ? StringConst::SOUND_HIT_CHAIN : StringConst::SOUND_HIT_WOOD,
        false);
}

void GateParts::Paint(MeshRenderer* renderer, const std::shared_ptr<Material>& material) {
    if (renderer) {
        renderer->material = material;
    }
}

void GateParts::SwitchOff(BoxCollider* collider) {
    if (collider) {
        collider->SetEnabled(false);
    }
}

void GateParts::SinkAndBreak(Target& target) {
    Transform* transform = &target.GetTransform();
    // Only the height: a moving gate keeps swinging while it sinks.
    Tween::To<float>(
        transform, [transform] { return transform->Position().y; },
        [transform](const float& y) {
            glm::vec3 position = transform->Position();
            position.y = y;
            transform->SetPosition(position);
        },
        kSunkenY, kSinkSeconds)
        .OnComplete([&target] { target.Break(); });
}
