/*
 * Builds scene objects, hands them to the World and keeps their active state in step with the
 * hierarchy. Creation links an object to its parent or scene first and reports its transform to
 * the World last. A change of the active switch runs down the subtree, bringing components up or
 * down through the World, and stops at objects whose derived state stays the same.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> ownTransform)
    : Object(std::move(name)) {
    ownTransform->gameObject = this;
    transform = ownTransform.get();
    components.push_back(std::move(ownTransform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return CreateWithTransform(std::move(name), parent, std::make_unique<Transform>());
}

GameObject& GameObject::CreateWithTransform(std::string name, Transform* parent,
                                            std::unique_ptr<Transform> ownTransform) {
    World& world = World::Current();
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), std::move(ownTransform)));
    GameObject& ref = *object;
    world.Adopt(std::move(object));
    if (parent) {
        ref.scene = parent->GetGameObject().scene;
        ref.transform->parent = parent;
        parent->children.push_back(ref.transform);
        ref.activeInHierarchy = parent->GetGameObject().ActiveInHierarchy();
    } else {
        ref.scene = &world.Scenes().CreationScene();
        ref.scene->roots.push_back(ref.transform);
    }
    // Comes last, so that scene, parent and active flag are already set for whatever the World
    // runs on attaching.
    world.OnAttached(*ref.transform);
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject = this;
    Component& ref = *component;
    components.push_back(std::move(component));
    World::Current().OnAttached(ref);
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    RefreshHierarchyActive();
}

void GameObject::RefreshHierarchyActive() {
    const Transform* parent = transform->Parent();
    const bool now = activeSelf && (!parent || parent->GetGameObject().ActiveInHierarchy());
    // Children derive their state from this flag, so an unchanged flag ends the walk. Switching on
    // an object under an inactive parent sets activeSelf but stops here.
    if (now == activeInHierarchy || destroyQueued) {
        return;
    }
    // Set before the loop. If a step switches the object back, the nested call handles the
    // components and children itself, and the loop here ends because the flag no longer equals
    // now.
    activeInHierarchy = now;
    World& world = World::Current();
    // Indexes, not iterators: a creation step may add components or children.
    for (std::size_t i = 0; i < components.size() && activeInHierarchy == now; ++i) {
        Component& component = *components[i];
        if (!component.IsAlive()) {
            continue;
        }
        if (now) {
            world.BringUp(component);
        } else {
            world.BringDown(component, true);
        }
    }
    for (std::size_t i = 0; i < transform->children.size(); ++i) {
        transform->children[i]->GetGameObject().RefreshHierarchyActive();
    }
}

void GameObject::SetSceneRecursive(Scene* value) {
    scene = value;
    for (Transform* child : transform->children) {
        child->GetGameObject().SetSceneRecursive(value);
    }
}

bool GameObject::VisitSubtreeImpl(bool includeInactive, const void* context,
                                  bool (*visit)(const void*, const GameObject&)) const {
    // A skipped subtree returns true so that the walk goes on with its siblings; false means the
    // visitor asked to stop.
    if (!IsAlive() || (!includeInactive && !activeInHierarchy)) {
        return true;
    }
    if (!visit(context, *this)) {
        return false;
    }
    for (Transform* child : transform->children) {
        if (!child->GetGameObject().VisitSubtreeImpl(includeInactive, context, visit)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
