#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/KivSingleton.h"
#include "game/panels/UIPanelPrefabAttr.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

// Shows and hides UI panels by their class: a registered panel is reused, an unknown one is
// created from the template its class declares (UIPanelPrefabAttrs). Survives scene loads.
// Every operation is static and works on the one manager.
class PanelManager : public KivSingleton<PanelManager> {
public:
    class PanelItem {
    public:
        PanelItem(engine::Behaviour* panel, std::string group, const std::type_info& type)
            : panel(panel), group(std::move(group)), type(&type) {}

        // Null once the panel is gone.
        engine::Behaviour* Panel() const { return panel.Get(); }
        // Lower case; empty for a panel without group.
        const std::string& Group() const { return group; }
        // The class it is registered under.
        const std::type_info& Type() const { return *type; }

    private:
        engine::Ref<engine::Behaviour> panel;
        std::string group;
        const std::type_info* type;
    };

    // Forgets the panel's registration when its object is destroyed.
    class PanelAutoUnRegister : public engine::Behaviour {
    public:
        const std::type_info* panelType = nullptr;
        bool clearPrefab = false;

        void SetPanelType(const std::type_info& type, bool clearPrefab);

    protected:
        void OnDestroy() override;
    };

    // The panel of class T, shown; null when it cannot be had.
    template <class T>
    static T* Show() {
        return dynamic_cast<T*>(Show(ClassOf<T>()));
    }
    // The same, run as a routine on the manager; the shown panel goes to `action`.
    template <class T>
    static void ShowAsync(std::function<void(T*)> action = {}) {
        ShowAsync(ClassOf<T>(), [action = std::move(action)](engine::Behaviour* panel) {
            if (action) {
                action(dynamic_cast<T*>(panel));
            }
        });
    }
    template <class T>
    static void Hide(bool is_destroy) {
        Hide(typeid(T), is_destroy);
    }
    // Hides the panel of the component's run-time class.
    static void Hide(engine::Behaviour& panelScript, bool is_destroy);
    static void Hide(const std::type_info& type, bool is_destroy);
    static void Unregister(const std::type_info& panelType);
    // A copy of `prefab` placed at the origin of `parent`, on its layer.
    static engine::GameObject* AddChild(engine::GameObject* parent, const engine::Template* prefab);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class PanelManagerTest;

    // What the registry needs to know about a panel class.
    struct PanelClass {
        const std::type_info* type;
        std::vector<UIPanelPrefabAttr> attributes;
        engine::Behaviour* (*scriptOn)(const engine::GameObject& object);
    };

    template <class T>
    static PanelClass ClassOf() {
        return {&typeid(T), UIPanelPrefabAttrs<T>::Of(),
                [](const engine::GameObject& object) -> engine::Behaviour* {
                    return object.GetComponent<T>();
                }};
    }

    template <class T>
    static void Register(T* panel, bool clearPrefab, std::string groupName) {
        Register(typeid(T), panel, clearPrefab, std::move(groupName));
    }
    static void Register(const std::type_info& type, engine::Behaviour* panel, bool clearPrefab,
                         std::string groupName);
    static engine::Behaviour* Show(const PanelClass& panelClass);
    static void ShowAsync(PanelClass panelClass, std::function<void(engine::Behaviour*)> action);
    engine::Routine IEShowAsync(PanelClass panelClass,
                                std::function<void(engine::Behaviour*)> action);
    // The registered panel of the class, shown; null when its object is gone (the
    // registration is then dropped). Only for registered classes.
    engine::Behaviour* ShowRegistered(const std::type_info& type);
    // A new panel from the class's template, registered; null (with a log line) when the
    // class declares no template, the template is missing or lacks the class's script.
    engine::Behaviour* CreateFromTemplate(const PanelClass& panelClass);
    void showPanel(const PanelItem& item);
    void hidePanel(engine::Behaviour& panel, bool is_destroy);
    // The manager when it can serve; null while it is being destroyed.
    static PanelManager* Live();

    std::map<std::type_index, PanelItem> panels;
    std::map<std::string, PanelItem> showingPanels;
    bool destroying = false;
};
