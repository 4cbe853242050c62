/*
 * Covers the static PanelManager calls that register, show, hide and unregister panels. The
 * manager keeps two maps: registrations keyed by class, and shown panels keyed by name. Show uses
 * a registered panel or else builds one from the template named in the class's UIPanelPrefabAttrs,
 * and Hide drops the shown record and can also destroy the object. A tag component on each
 * registered object unregisters it when the object is destroyed, so the order of hiding,
 * destroying and stepping the world decides which warnings appear.
 */
#include "game/panels/PanelManager.h"

#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/io/LogCapture.h"
#include "engine/io/Resources.h"
#include "game/panels/ShowHidePanel.h"
#include "game/panels/UIAnchor.h"

using namespace engine;

namespace {

// Empty on purpose: the class itself is the registration key, so each test needs just a distinct
// type. Neither this one nor BagPanel has prefab attributes, so neither can be built from a
// template.
struct ShopPanel : Behaviour {};
struct BagPanel : Behaviour {};
// Named like a group, which is how a group record gets into the shown panels.
struct sheet : Behaviour {};
struct TemplatedPanel : Behaviour {};
// Has no attributes of its own. Those of its base are not picked up, because the specialization
// below is for TemplatedPanel exactly.
struct DerivedPanel : TemplatedPanel {};
struct MissingTemplatePanel : Behaviour {};
struct ScriptlessPanel : Behaviour {};

// Counts the calls and leaves the object's active state alone, so any switching seen in a test
// would come from the manager.
struct TransitionPanel : ShowHidePanel {
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
    int shows = 0;
    int hides = 0;
};

}  // namespace

// Two entries, of which the first decides: the panel is built from UI/Templated under PopupRoot.
// Nothing is registered for UI/Other, so using the second entry would fail.
template <>
struct UIPanelPrefabAttrs<TemplatedPanel> {
    static std::vector<UIPanelPrefabAttr> Of() {
        return {{"UI/Templated", "PopupRoot"}, {"UI/Other", "Elsewhere"}};
    }
};
template <>
struct UIPanelPrefabAttrs<MissingTemplatePanel> {
    // No template is registered under this path, so loading it fails.
    static std::vector<UIPanelPrefabAttr> Of() { return {{"UI/Missing", ""}}; }
};
template <>
struct UIPanelPrefabAttrs<ScriptlessPanel> {
    // This template does load, but its root has no ScriptlessPanel component to return.
    static std::vector<UIPanelPrefabAttr> Of() { return {{"UI/Scriptless", ""}}; }
};

class PanelManagerTest : public ::testing::Test {
protected:
    // Attribute paths leave out the "Prefabs/" prefix under which the templates are registered
    // here. The odd position and the scale of 2 show which parts of the template's transform
    // survive placement, and builds tells a new copy from a reused one.
    PanelManagerTest() {
        templated =
            std::make_shared<Template>("Templated", [this](Transform* parent) -> GameObject& {
                ++builds;
                GameObject& root = GameObject::Create("Templated", parent);
                root.GetTransform().SetLocalPosition({3.f, 4.f, 0.f});
                root.GetTransform().SetLocalScale(glm::vec3(2.f));
                root.AddComponent<TemplatedPanel>();
                return root;
            });
        Resources::Register<Template>("Prefabs/UI/Templated", templated);
        Resources::Register<Template>(
            "Prefabs/UI/Scriptless",
            std::make_shared<Template>("Scriptless", [](Transform* parent) -> GameObject& {
                return GameObject::Create("Scriptless", parent);
            }));
    }
    // The resource registry is reached statically and outlives the fixture, while the Templated
    // builder holds this. Replacing both entries with null keeps a later test from calling into a
    // destroyed fixture.
    ~PanelManagerTest() override {
        Resources::Register<Template>("Prefabs/UI/Templated", nullptr);
        Resources::Register<Template>("Prefabs/UI/Scriptless", nullptr);
    }

    template <class T>
    T& MakePanel(const std::string& name) {
        return GameObject::Create(name).AddComponent<T>();
    }
    // T is taken from the static type of the argument unless the caller names it, and that type
    // becomes the registration key.
    template <class T>
    static void Register(T& panel, std::string group = "") {
        PanelManager::Register<T>(&panel, false, std::move(group));
    }
    static PanelManager& Manager() { return PanelManager::Instance(); }
    // Clears the registrations alone; records of shown panels stay.
    static void ForgetAll() { Manager().panels.clear(); }
    // Null when the class is not registered. The result points into the manager's own map, so read
    // it before a call that may erase the entry.
    static const PanelManager::PanelItem* Registered(const std::type_info& type) {
        const auto found = Manager().panels.find(type);
        return found == Manager().panels.end() ? nullptr : &found->second;
    }
    // The key is the record's name, which is the class name for a shown panel; hiding and
    // unregistering also look here with a group name.
    static const PanelManager::PanelItem* ShowingUnder(const std::string& name) {
        const auto found = Manager().showingPanels.find(name);
        return found == Manager().showingPanels.end() ? nullptr : &found->second;
    }
    static int AutoUnRegisters(const GameObject& object) {
        std::vector<PanelManager::PanelAutoUnRegister*> found;
        object.GetComponents(found);
        return static_cast<int>(found.size());
    }

    World world;
    LogCapture log;
    std::shared_ptr<Template> templated;
    int builds = 0;
};

TEST_F(PanelManagerTest, HidingAPanelThatWasNeverRegisteredOnlyWarns) {
    ShopPanel& panel = MakePanel<ShopPanel>("Shop");
    PanelManager::Hide(panel, false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Panel ShopPanel is not registered"));
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
}

TEST_F(PanelManagerTest, WithoutGroupTheFirstRegistrationStaysWithAGroupTheLastWins) {
    struct Case {
        std::string group;
        bool secondWins;
        std::string storedGroup;
    };
    // A group is stored in lower case, so "Main Popups" comes back as "main popups".
    for (const Case& c : {Case{"", false, ""}, Case{"Main Popups", true, "main popups"}}) {
        SCOPED_TRACE("group '" + c.group + "'");
        // Without this the second case would start with the first case's ShopPanel still
        // registered.
        ForgetAll();
        ShopPanel& first = MakePanel<ShopPanel>("First");
        ShopPanel& second = MakePanel<ShopPanel>("Second");
        Register(first, c.group);
        Register(second, c.group);
        ASSERT_NE(Registered(typeid(ShopPanel)), nullptr);
        EXPECT_EQ(Registered(typeid(ShopPanel))->Panel(),
                  c.secondWins ? static_cast<Behaviour*>(&second) : &first);
        EXPECT_EQ(Registered(typeid(ShopPanel))->Group(), c.storedGroup);
        // Every registration tags its object, whether or not it was kept.
        EXPECT_EQ(AutoUnRegisters(first.GetGameObject()), 1);
        EXPECT_EQ(AutoUnRegisters(second.GetGameObject()), 1);
    }
}

TEST_F(PanelManagerTest, RegistrationIsUnderTheStaticClassNotTheRunTimeOne) {
    DerivedPanel& panel = MakePanel<DerivedPanel>("Derived");
    // Names the base explicitly; left to deduction, the key would be DerivedPanel.
    Register<TemplatedPanel>(panel);
    EXPECT_NE(Registered(typeid(TemplatedPanel)), nullptr);
    EXPECT_EQ(Registered(typeid(DerivedPanel)), nullptr);
}

TEST_F(PanelManagerTest, ShowingARegisteredPanelActivatesItAboveItsSiblings) {
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& shopObject = GameObject::Create("Shop", &canvas.GetTransform());
    ShopPanel& shop = shopObject.AddComponent<ShopPanel>();
    GameObject::Create("Hud", &canvas.GetTransform());
    shopObject.SetActive(false);
    Register(shop);

    EXPECT_EQ(PanelManager::Show<ShopPanel>(), &shop);
    EXPECT_TRUE(shopObject.ActiveSelf());
    // Shop was created before Hud and so had index 0. Showing it moves it to the end, index 1 of
    // two.
    EXPECT_EQ(shopObject.GetTransform().GetSiblingIndex(), 1);
    ASSERT_NE(ShowingUnder("ShopPanel"), nullptr);

    PanelManager::Hide<ShopPanel>(false);
    EXPECT_FALSE(shopObject.ActiveSelf());
    EXPECT_EQ(ShowingUnder("ShopPanel"), nullptr);
    EXPECT_NE(Registered(typeid(ShopPanel)), nullptr) << "hiding keeps the registration";
}

TEST_F(PanelManagerTest, ADestroyedPanelIsForgottenAndTheNextShowLooksForATemplate) {
    // A panel that never woke up goes without unregistering itself.
    GameObject& holder = GameObject::Create("Holder");
    holder.SetActive(false);
    ShopPanel& shop = GameObject::Create("Shop", &holder.GetTransform()).AddComponent<ShopPanel>();
    Register(shop);
    Object::DestroyImmediate(holder);
    // The premise of the test: the registration is still there although its object is gone.
    ASSERT_NE(Registered(typeid(ShopPanel)), nullptr);
    log.Clear();

    EXPECT_EQ(PanelManager::Show<ShopPanel>(), nullptr);
    EXPECT_EQ(Registered(typeid(ShopPanel)), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the first show drops the registration silently";

    // With the stale entry gone, this call goes on to the template lookup, and ShopPanel has no
    // attributes to offer.
    EXPECT_EQ(PanelManager::Show<ShopPanel>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Panel ShopPanel has no valid attribute."));
}

TEST_F(PanelManagerTest, AnUnknownPanelIsMadeFromItsTemplateOnceAndReused) {
    GameObject& root = GameObject::Create("PopupRoot");
    // A layer other than the default, to show that the created panel takes over its parent's
    // layer.
    root.SetLayer(5);

    TemplatedPanel* shown = PanelManager::Show<TemplatedPanel>();
    ASSERT_NE(shown, nullptr);
    Transform& placed = shown->GetTransform();
    EXPECT_EQ(placed.Parent(), &root.GetTransform());
    EXPECT_EQ(shown->GetGameObject().Layer(), 5);
    EXPECT_EQ(placed.LocalPosition(), glm::vec3(3.f, 4.f, 0.f)) << "keeps the template's place";
    EXPECT_EQ(placed.LocalScale(), glm::vec3(1.f));
    EXPECT_NE(ShowingUnder("TemplatedPanel"), nullptr);

    PanelManager::Hide<TemplatedPanel>(false);
    // The same pointer and a single build show that the created panel was registered, and that
    // hiding without destroying kept it for reuse.
    EXPECT_EQ(PanelManager::Show<TemplatedPanel>(), shown);
    EXPECT_EQ(builds, 1);
}

TEST_F(PanelManagerTest, ACreatedPanelFallsBackFromItsAnchorToAnchorToTheMarkerToNoParent) {
    struct Case {
        const char* present;  // the objects in the scene, in order of preference
        const char* expectedParent;
    };
    // Each row removes the parent preferred in the row before, so the next fallback has to take
    // over.
    const Case cases[] = {
        {"PopupRoot Anchor Marker", "PopupRoot"},
        {"Anchor Marker", "Anchor"},
        {"Marker", "Marker"},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("present: ") + c.present);
        const std::string present = c.present;
        std::vector<GameObject*> made;
        for (const char* name : {"PopupRoot", "Anchor", "Marker"}) {
            if (present.find(name) != std::string::npos) {
                made.push_back(&GameObject::Create(name));
                // Only this object gets a UIAnchor. It is found through that component, as neither
                // the attribute nor the "Anchor" fallback matches its name.
                if (std::string(name) == "Marker") {
                    made.back()->AddComponent<UIAnchor>();
                }
            }
        }
        TemplatedPanel* shown = PanelManager::Show<TemplatedPanel>();
        ASSERT_NE(shown, nullptr);
        Transform* parent = shown->GetTransform().Parent();
        EXPECT_EQ(parent ? parent->GetGameObject().Name() : "",
                  c.expectedParent ? c.expectedParent : "");

        // If this panel stayed registered, the next row would show it again under its old parent
        // instead of choosing one.
        Object::DestroyImmediate(shown->GetGameObject());
        for (GameObject* object : made) {
            Object::DestroyImmediate(object);
        }
    }
}

TEST_F(PanelManagerTest, TemplatePathFailuresAreLoggedAndShowNothing) {
    struct Case {
        std::function<Behaviour*()> show;
        std::string error;
    };
    const Case cases[] = {
        {[] { return PanelManager::Show<DerivedPanel>(); },
         "Panel DerivedPanel has no valid attribute."},
        {[] { return PanelManager::Show<MissingTemplatePanel>(); }, "cannot load UI/Missing"},
        {[] { return PanelManager::Show<ScriptlessPanel>(); },
         "panel ScriptlessPanel has no script in prefab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Keeps an error of an earlier case from satisfying the check for this one.
        log.Clear();
        EXPECT_EQ(c.show(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    }
    // Show returned null, so the copy can only be found by name. It is built before the script is
    // looked for and remains in the scene after the failure.
    bool scriptlessCopyStays = false;
    for (const auto& object : world.Objects()) {
        scriptlessCopyStays |= object->IsAlive() && object->Name() == "Scriptless";
    }
    EXPECT_TRUE(scriptlessCopyStays);
}

TEST_F(PanelManagerTest, HideWithDestroyDropsTheRegistrationAndTheObjectThenWarnsOnUnregister) {
    ShopPanel& shop = MakePanel<ShopPanel>("Shop");
    // A Ref turns false once its object is destroyed, so it can still be tested after the frame
    // where a plain reference would dangle.
    const Ref<GameObject> shopObject = shop.GetGameObject();
    Register(shop);
    PanelManager::Show<ShopPanel>();

    // Hide removes the registration at once but the object goes at the end of the frame. When its
    // tag then unregisters the class, nothing is left to remove, hence the warning below.
    PanelManager::Hide<ShopPanel>(true);
    EXPECT_EQ(Registered(typeid(ShopPanel)), nullptr);
    EXPECT_TRUE(shopObject) << "destroyed at the end of the frame";
    world.Step(1 / 60.);
    EXPECT_FALSE(shopObject);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no item to Unregister ShopPanel"));
}

TEST_F(PanelManagerTest, APanelDestroyedElsewhereUnregistersItself) {
    ShopPanel& shop = MakePanel<ShopPanel>("Shop");
    Register(shop);
    // Here the registration is still present when the object goes, so the tag removes it without a
    // warning.
    Object::Destroy(shop.GetGameObject());
    world.Step(1 / 60.);
    EXPECT_EQ(Registered(typeid(ShopPanel)), nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "no item to Unregister"));
}

TEST_F(PanelManagerTest, HidingAGroupedPanelDropsTheRecordUnderItsGroupName) {
    // Registered without a group, so its shown record is kept under the class name, "sheet".
    sheet& old = MakePanel<sheet>("Sheet");
    Register(old);
    PanelManager::Show<sheet>();
    ASSERT_NE(ShowingUnder("sheet"), nullptr);
    ShopPanel& shop = MakePanel<ShopPanel>("Shop");
    // Stored as "sheet" in lower case, which equals the key of the record above. Hiding this panel
    // therefore finds the other panel's record.
    Register(shop, "Sheet");

    PanelManager::Hide<ShopPanel>(false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "try hide : old panel sheet new Panel ShopPanel"));
    EXPECT_EQ(ShowingUnder("sheet"), nullptr);
    EXPECT_TRUE(old.GetGameObject().ActiveSelf()) << "only the record goes";
    EXPECT_FALSE(shop.GetGameObject().ActiveSelf());
}

TEST_F(PanelManagerTest, UnregisterDropsTheGroupRecordOfTheShownPanel) {
    sheet& panel = MakePanel<sheet>("Sheet");
    // The group equals the class name, so the lookup by group in Unregister meets the record that
    // Show made under the class name.
    Register(panel, "sheet");
    PanelManager::Show<sheet>();
    ASSERT_NE(ShowingUnder("sheet"), nullptr);

    PanelManager::Unregister(typeid(sheet));
    EXPECT_EQ(ShowingUnder("sheet"), nullptr);
    EXPECT_EQ(Registered(typeid(sheet)), nullptr);
    // A repeated call is harmless apart from the warning, as the first one already erased the
    // entry.
    PanelManager::Unregister(typeid(sheet));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no item to Unregister sheet"));
}

TEST_F(PanelManagerTest, APanelWithItsOwnTransitionIsNeverSwitchedOrDestroyedByTheManager) {
    TransitionPanel& panel = MakePanel<TransitionPanel>("Transition");
    panel.GetGameObject().SetActive(false);
    Register(panel);

    EXPECT_EQ(PanelManager::Show<TransitionPanel>(), &panel);
    EXPECT_EQ(panel.shows, 1);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    EXPECT_NE(ShowingUnder("TransitionPanel"), nullptr);

    // Asks for destruction, yet a ShowHidePanel only has its Hide called: the object and its
    // registration stay, and just the shown record goes.
    PanelManager::Hide<TransitionPanel>(true);
    world.Step(1 / 60.);
    EXPECT_EQ(panel.hides, 1);
    EXPECT_TRUE(panel.IsAlive());
    EXPECT_NE(Registered(typeid(TransitionPanel)), nullptr);
    EXPECT_EQ(ShowingUnder("TransitionPanel"), nullptr);
}

TEST_F(PanelManagerTest, ShowAsyncHandsTheShownPanelToItsAction) {
    ShopPanel& shop = MakePanel<ShopPanel>("Shop");
    shop.GetGameObject().SetActive(false);
    Register(shop);
    ShopPanel* handed = nullptr;
    PanelManager::ShowAsync<ShopPanel>([&](ShopPanel* panel) { handed = panel; });
    // The action writes to a local through a reference, so the world is stepped while that local
    // is alive and before it is read.
    world.Step(1 / 60.);
    EXPECT_EQ(handed, &shop);
    EXPECT_TRUE(shop.GetGameObject().ActiveSelf());

    TemplatedPanel* created = nullptr;
    PanelManager::ShowAsync<TemplatedPanel>([&](TemplatedPanel* panel) { created = panel; });
    world.Step(1 / 60.);
    ASSERT_NE(created, nullptr) << "an unknown class is loaded from its template";
    EXPECT_EQ(builds, 1);

    // A failed load logs the error and skips the action altogether; callers are not handed a null
    // panel.
    bool called = false;
    PanelManager::ShowAsync<BagPanel>([&](BagPanel*) { called = true; });
    world.Step(1 / 60.);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Panel BagPanel has no valid attribute."));
}

TEST_F(PanelManagerTest, DestroyingTheManagerTakesItsPanelsWithItQuietly) {
    const Ref<ShopPanel> shop = MakePanel<ShopPanel>("Shop");
    const Ref<BagPanel> bag = MakePanel<BagPanel>("Bag");
    Register(*shop);
    Register(*bag);
    PanelManager::Show<BagPanel>();
    GameObject& managerObject = Manager().GetGameObject();
    // Drops earlier lines, so the count below covers just the teardown.
    log.Clear();

    Object::Destroy(managerObject);
    world.Step(1 / 60.);
    EXPECT_FALSE(shop);
    EXPECT_FALSE(bag);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Searched through the world, because asking for the instance could itself create a manager.
    EXPECT_EQ(world.FindFirstObjectOfType<PanelManager>(), nullptr)
        << "unregistering after the manager is gone makes no new manager";
}

TEST_F(PanelManagerTest, TheManagerOutlivesSceneLoadsAndAnotherOneGoes) {
    // The loaded scene brings its own manager, which has to give way to the one already running.
    world.Scenes().RegisterScene(
        "Game", [](Scene&) { GameObject::Create("PanelManager").AddComponent<PanelManager>(); });
    PanelManager& first = Manager();
    ShopPanel& kept = MakePanel<ShopPanel>("Kept");
    // As a child of the surviving manager the panel lives through the scene load, and its
    // registration stays valid with it.
    kept.GetTransform().SetParent(&first.GetTransform());
    Register(kept);

    world.Scenes().LoadScene("Game");
    world.Step(1 / 60.);
    world.Step(1 / 60.);
    EXPECT_EQ(&Manager(), &first);
    int managers = 0;
    for (const auto& object : world.Objects()) {
        // The world's list may still hold destroyed objects, so only living ones count.
        managers += object->IsAlive() && object->GetComponent<PanelManager>() ? 1 : 0;
    }
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(PanelManager::Show<ShopPanel>(), &kept);
}
