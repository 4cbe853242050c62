/*
 * Creates, shows, hides and forgets panels, keeping at most one record per panel class in
 * `panels`. Show looks the class up there; when it is missing, CreateFromTemplate copies its
 * prefab under an anchor and Register stores it, after which showPanel also lists it in
 * `showingPanels` by class name. Hide drops it from that list and switches the object off or
 * destroys it. A PanelAutoUnRegister added by Register calls Unregister when the panel's object is
 * destroyed. Show, ShowAsync, Hide and Register reach the manager through Live, which gives null
 * once teardown has begun.
 */
#include "game/panels/PanelManager.h"

#include <algorithm>
#include <cctype>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Template.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "game/data/PrefabsManager.h"
#include "game/panels/ShowHidePanel.h"
#include "game/panels/UIAnchor.h"

using namespace engine;

namespace {

const std::string kNotInitialized = "PanelRoot did not initialized";

std::string Lower(std::string text) {
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// typeid on a reference gives the object's own class, so a panel passed as Behaviour is named by
// its derived type.
std::string ClassName(const Behaviour& panel) {
    return BareTypeName(typeid(panel));
}

// The first active object of that name in the loaded scenes.
GameObject* FindActiveObject(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    for (const auto& object : World::Current().Objects()) {
        if (object->IsAlive() && object->ActiveInHierarchy() && object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

// Tries the attribute's anchor, then an active object named "Anchor", then a UIAnchor marker. Null
// when none exists, and Adopt then leaves the copy without a new parent.
GameObject* AnchorFor(const UIPanelPrefabAttr& attr) {
    if (GameObject* named = FindActiveObject(attr.AnchorName)) {
        return named;
    }
    if (GameObject* fallback = FindActiveObject("Anchor")) {
        return fallback;
    }
    UIAnchor* marker = Object::FindFirstObjectOfType<UIAnchor>();
    return marker ? &marker->GetGameObject() : nullptr;
}

void Adopt(GameObject* parent, GameObject& copy) {
    if (!parent) {
        return;
    }
    Transform& transform = copy.GetTransform();
    transform.SetParent(&parent->GetTransform(), false);
    transform.SetLocalPosition(glm::vec3(0.f));
    // glm takes w first, so this is the identity rotation.
    transform.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    transform.SetLocalScale(glm::vec3(1.f));
    copy.SetLayer(parent->Layer());
}

}  // namespace

void PanelManager::PanelAutoUnRegister::SetPanelType(const std::type_info& type, bool clearPrefab) {
    panelType = &type;
    this->clearPrefab = clearPrefab;
}

void PanelManager::PanelAutoUnRegister::OnDestroy() {
    if (panelType) {
        Unregister(*panelType);
    }
}

void PanelManager::Awake() {
    dontDestroyOnLoad = true;
    KivSingleton::Awake();
}

void PanelManager::OnDestroy() {
    // Raised first, because destroying a panel can reach Unregister through its
    // PanelAutoUnRegister, which would otherwise erase from the map being walked here.
    destroying = true;
    const auto destroyPanels = [](auto& records) {
        for (const auto& [key, item] : records) {
            if (Behaviour* panel = item.Panel()) {
                Object::Destroy(panel->GetGameObject());
            }
        }
        records.clear();
    };
    destroyPanels(panels);
    destroyPanels(showingPanels);
    KivSingleton::OnDestroy();
}

PanelManager* PanelManager::Live() {
    PanelManager& manager = Instance();
    return manager.destroying ? nullptr : &manager;
}

void PanelManager::Register(const std::type_info& type, Behaviour* panel, bool clearPrefab,
                            std::string groupName) {
    PanelManager* manager = Live();
    if (!manager) {
        Log::Error(kNotInitialized);
        return;
    }
    // A grouped registration replaces the class's record; one without a group keeps a record that
    // is already there.
    if (!groupName.empty()) {
        manager->panels.insert_or_assign(type, PanelItem(panel, Lower(std::move(groupName)), type));
    } else {
        manager->panels.try_emplace(type, panel, "", type);
    }
    panel->GetGameObject().AddComponent<PanelAutoUnRegister>().SetPanelType(type, clearPrefab);
}

Behaviour* PanelManager::Show(const PanelClass& panelClass) {
    PanelManager* manager = Live();
    if (!manager) {
        Log::Error(kNotInitialized);
        return nullptr;
    }
    if (manager->panels.contains(*panelClass.type)) {
        return manager->ShowRegistered(*panelClass.type);
    }
    if (!manager->CreateFromTemplate(panelClass)) {
        return nullptr;
    }
    // CreateFromTemplate has registered the class by now, so this second call takes the branch
    // above and goes no deeper.
    return Show(panelClass);
}

void PanelManager::ShowAsync(PanelClass panelClass, std::function<void(Behaviour*)> action) {
    PanelManager* manager = Live();
    if (!manager) {
        Log::Error(kNotInitialized);
        return;
    }
    // Both arguments are moved into the routine's own parameters, which it holds by value, so it
    // does not refer to the caller's objects.
    manager->StartRoutine(manager->IEShowAsync(std::move(panelClass), std::move(action)));
}

Routine PanelManager::IEShowAsync(PanelClass panelClass, std::function<void(Behaviour*)> action) {
    const std::type_info& type = *panelClass.type;
    if (!panels.contains(type) && !CreateFromTemplate(panelClass)) {
        co_return;
    }
    if (Behaviour* panel = ShowRegistered(type); panel && action) {
        action(panel);
    }
}

// The class must be in `panels`, as `found` is used without a check; both callers make sure of it.
// A record whose panel is gone is erased and gives null, and the next Show builds a new copy.
Behaviour* PanelManager::ShowRegistered(const std::type_info& type) {
    const auto found = panels.find(type);
    Behaviour* panel = found->second.Panel();
    if (!panel) {
        panels.erase(found);
        return nullptr;
    }
    showPanel(found->second);
    return panel;
}

Behaviour* PanelManager::CreateFromTemplate(const PanelClass& panelClass) {
    const std::string name = BareTypeName(*panelClass.type);
    if (panelClass.attributes.empty()) {
        Log::Error("Panel " + name + " has no valid attribute.");
        return nullptr;
    }
    const UIPanelPrefabAttr& attr = panelClass.attributes.front();
    const auto prefab = PrefabsManager::Instance().GetAsset<Template>(attr.PrefabPath);
    if (!prefab) {
        Log::Error("cannot load " + attr.PrefabPath);
        return nullptr;
    }
    GameObject& copy = Object::Instantiate(*prefab);
    // The template's own placement, which the panel keeps under its new parent.
    const glm::vec3 ownPosition = copy.GetTransform().LocalPosition();
    Adopt(AnchorFor(attr), copy);
    copy.GetTransform().SetLocalPosition(ownPosition);
    Behaviour* script = panelClass.scriptOn(copy);
    if (!script) {
        Log::Error("panel " + name + " has no script in prefab");
        return nullptr;
    }
    // With the empty group, a record the panel may have made for itself while being instantiated
    // is kept, its group included.
    Register(*panelClass.type, script, false, "");
    return script;
}

// The item's panel must be alive. A ShowHidePanel takes over the showing completely: the object is
// then neither switched on nor moved last among its siblings here.
void PanelManager::showPanel(const PanelItem& item) {
    Behaviour& panel = *item.Panel();
    showingPanels.insert_or_assign(ClassName(panel), item);
    if (auto* custom = panel.GetComponent<ShowHidePanel>()) {
        custom->Show();
        return;
    }
    panel.GetGameObject().SetActive(true);
    panel.GetTransform().SetAsLastSibling();
}

void PanelManager::Hide(Behaviour& panelScript, bool is_destroy) {
    // The dynamic type is the key, so BasePanel::HidePanel, passing itself as a base, still finds
    // the derived panel's record.
    Hide(typeid(panelScript), is_destroy);
}

void PanelManager::Hide(const std::type_info& type, bool is_destroy) {
    PanelManager* manager = Live();
    if (!manager) {
        Log::Error(kNotInitialized);
        return;
    }
    const auto found = manager->panels.find(type);
    if (found == manager->panels.end()) {
        Log::Warning("Panel " + BareTypeName(type) + " is not registered");
        return;
    }
    const PanelItem item = found->second;
    Behaviour* panel = item.Panel();
    if (!panel) {
        // Its object went without ever waking, so nothing unregistered it.
        manager->panels.erase(found);
        return;
    }
    if (!item.Group().empty()) {
        if (const auto old = manager->showingPanels.find(item.Group());
            old != manager->showingPanels.end()) {
            const std::string oldName = BareTypeName(old->second.Type());
            manager->showingPanels.erase(old);
            Log::Warning("try hide : old panel " + oldName + " new Panel " + ClassName(*panel));
        }
    }
    manager->hidePanel(*panel, is_destroy);
}

// A ShowHidePanel handles the hiding alone, even when `is_destroy` is set. Otherwise destroying
// also drops the record, so a later Show copies the template again, while switching off keeps the
// panel for reuse.
void PanelManager::hidePanel(Behaviour& panel, bool is_destroy) {
    const std::string name = ClassName(panel);
    showingPanels.erase(name);
    if (auto* custom = panel.GetComponent<ShowHidePanel>()) {
        custom->Hide();
        return;
    }
    if (is_destroy) {
        panels.erase(typeid(panel));
        Object::Destroy(panel.GetGameObject());
        return;
    }
    panel.GetGameObject().SetActive(false);
}

void PanelManager::Unregister(const std::type_info& panelType) {
    // Never makes a manager: a panel outliving the manager has nothing to unregister from.
    auto* manager = Object::FindFirstObjectOfType<PanelManager>();
    // A manager in teardown clears both maps itself, see OnDestroy.
    if (!manager || manager->destroying) {
        return;
    }
    const std::string* group = nullptr;
    for (const auto& [name, item] : manager->showingPanels) {
        if (item.Type() == panelType) {
            group = &item.Group();
        }
    }
    if (group && !group->empty()) {
        // The key is copied, since `group` points into a record that this erase may remove.
        manager->showingPanels.erase(std::string(*group));
    }
    if (manager->panels.erase(panelType) == 0) {
        Log::Warning("no item to Unregister " + BareTypeName(panelType));
    }
}

// Adopt resets the copy's position, rotation and scale, and unlike in CreateFromTemplate the
// template's position is not put back. With a null parent the copy stays as instantiated.
GameObject* PanelManager::AddChild(GameObject* parent, const Template* prefab) {
    if (!prefab) {
        Log::Error("AddChild has no template to copy");
        return nullptr;
    }
    GameObject& copy = Object::Instantiate(*prefab);
    Adopt(parent, copy);
    return &copy;
}
