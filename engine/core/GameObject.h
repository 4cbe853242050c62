#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Scene;
class Transform;

// A node of a scene: a name, a layer, an active switch and a list of components, the first of
// which is always its Transform (or a subclass of it such as a UI rectangle).
class GameObject : public Object {
public:
    ~GameObject() override;

    // Makes a new object under `parent`, or as a root of the scene being built (else the
    // active scene). TransformT lets UI objects carry a rectangle instead of a plain transform.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    template <class TransformT>
    static GameObject& CreateWith(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TransformT>);
        return CreateWithTransform(std::move(name), parent, std::make_unique<TransformT>());
    }

    Transform& GetTransform() const { return *transform; }
    Scene* GetScene() const { return scene; }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    // Creation and enable steps run at once when the object is active (after the whole tree
    // when it is being built from a template or a scene builder).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && match->IsAlive()) {
                return match;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && match->IsAlive()) {
                out.push_back(match);
            }
        }
    }

    // Depth first, this object first; inactive objects only when asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& node) {
            found = node.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitSubtree(includeInactive, [&](const GameObject& node) {
            node.GetComponents(found);
            return true;
        });
        return found;
    }

    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class World;
    friend class Transform;
    friend class SceneManager;

    GameObject(std::string name, std::unique_ptr<Transform> transform);
    static GameObject& CreateWithTransform(std::string name, Transform* parent,
                                           std::unique_ptr<Transform> transform);

    void Attach(std::unique_ptr<Component> component);
    // Re-derives activeInHierarchy for this subtree after a switch or a re-parenting and runs
    // the enable or disable steps of every component whose state changed.
    void RefreshHierarchyActive();
    void SetSceneRecursive(Scene* value);

    template <class Visitor>
    void VisitSubtree(bool includeInactive, Visitor&& visit) const;
    bool VisitSubtreeImpl(bool includeInactive, const void* context,
                          bool (*visit)(const void*, const GameObject&)) const;

    std::vector<std::unique_ptr<Component>> components;
    Transform* transform = nullptr;
    Scene* scene = nullptr;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyQueued = false;
};

template <class Visitor>
void GameObject::VisitSubtree(bool includeInactive, Visitor&& visit) const {
    using V = std::remove_reference_t<Visitor>;
    VisitSubtreeImpl(includeInactive, &visit, [](const void* context, const GameObject& node) {
        return (*static_cast<V*>(const_cast<void*>(context)))(node);
    });
}

}  // namespace engine

// Transform completes the templates above that walk the hierarchy.
#include "engine/core/Transform.h"
