// The game's logic under a heavy load, headless: the player with both guns shown, a full
// cylinder (capacity 15) and the top fire rate of 30 runs through a dense level of prop, money
// and damage gates and circle targets, with the effect manager, the pools, the main screen's
// bars and coins and the gates' world-space labels wired as the game has them.
//
// After a warm-up it steps frames of 1/60 s (fixed step 0.02 s) and reports the time of each
// fixed step (FixedUpdates, physics, contact callbacks), of each frame's Update + routines +
// tweens phase, of the whole frame, and the heap allocations made inside frames (operator new
// and Bullet's allocator). Exits 1 when a goal is missed, so a script can hold the line.
//   game-logic-bench [--trace SITES]   also print the SITES busiest allocating call stacks
#include <LinearMath/btAlignedAllocator.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldModule.h"
#include "engine/io/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/FrameStats.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/ItemPoolManager.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/core/StringConst.h"
#include "game/level/Character.h"
#include "game/level/GameManager.h"
#include "game/screens/UIManager.h"
#include "game/track/BulletDameTarget.h"
#include "game/track/CircleTarget.h"
#include "game/track/Crusher.h"
#include "game/track/MoneyTarget.h"
#include "game/track/PropTarget.h"
#include "game/upgrades/CapacityBar.h"
#include "game/upgrades/EffectManager.h"
#include "game/upgrades/Piece.h"
#include "game/upgrades/PopMoneyEffect.h"
#include "game/upgrades/PopMoneyItem.h"
#include "game/upgrades/SlideRay.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletDecal.h"
#include "game/weapons/Clock.h"
#include "game/weapons/Glove.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Hand.h"
#include "game/weapons/Revolver.h"
#include "tests/game/weapons/WeaponsScene.h"

// ---- allocation counting --------------------------------------------------------------------
// Every operator new of the process and every block Bullet asks its allocator for is counted;
// memory still comes from malloc. With --trace the allocations of the run are grouped by call
// stack into a fixed table (it must not allocate itself) and the busiest stacks are printed.

namespace {

constexpr int kMaxSites = 256;
constexpr int kTraceDepth = 20;
// The counting functions themselves sit on top of every stack.
constexpr int kSkippedFrames = 2;

struct AllocationSite {
    std::array<void*, kTraceDepth> stack{};
    int depth = 0;
    long count = 0;
    long bytes = 0;
};

struct AllocationLog {
    long count = 0;
    long bytes = 0;
    bool tracing = false;
    bool inTrace = false;
    int siteCount = 0;
    long untraced = 0;
    std::array<AllocationSite, kMaxSites> sites{};
};

AllocationLog allocationLog;

[[gnu::noinline]] void Trace(std::size_t size) {
    AllocationLog& log = allocationLog;
    std::array<void*, kTraceDepth + kSkippedFrames> frames;
    const int taken = backtrace(frames.data(), static_cast<int>(frames.size()));
    const int depth = std::max(0, taken - kSkippedFrames);
    void* const* stack = frames.data() + kSkippedFrames;
    for (int i = 0; i < log.siteCount; ++i) {
        AllocationSite& site = log.sites[i];
        if (site.depth == depth && std::equal(stack, stack + depth, site.stack.begin())) {
            ++site.count;
            site.bytes += static_cast<long>(size);
            return;
        }
    }
    if (log.siteCount == kMaxSites) {
        ++log.untraced;
        return;
    }
    AllocationSite& site = log.sites[log.siteCount++];
    std::copy(stack, stack + depth, site.stack.begin());
    site.depth = depth;
    site.count = 1;
    site.bytes = static_cast<long>(size);
}

void Counted(std::size_t size) {
    AllocationLog& log = allocationLog;
    ++log.count;
    log.bytes += static_cast<long>(size);
    if (log.tracing && !log.inTrace) {
        log.inTrace = true;
        Trace(size);
        log.inTrace = false;
    }
}

void* CountedMalloc(std::size_t size) {
    Counted(size);
    return std::malloc(size == 0 ? 1 : size);
}

void* BulletAlloc(std::size_t size) {
    return CountedMalloc(size);
}

// Out of line: the compiler would otherwise see free() meet operator new and warn.
[[gnu::noinline]] void Release(void* memory) {
    std::free(memory);
}

void BulletFree(void* memory) {
    Release(memory);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* memory = CountedMalloc(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    Counted(size);
    const auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    Release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    Release(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    Release(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    Release(memory);
}

using namespace engine;
using namespace weapons_test;

namespace {

constexpr double kFrameDt = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 3.0;
constexpr double kRunSeconds = 20.0;
constexpr double kFixedMedianGoalMs = 1.0;
constexpr double kFixedP99GoalMs = 2.0;
// Nothing may allocate per hit, gate, coin or sound: every such event happens dozens of times
// in the run. A list growing to a new peak size allocates once and never again; the dense level
// makes one or two of those.
constexpr long kAllocationGoal = 2;

// The level: cycles of four gates and three circle targets between z = 10 and z = 210.
constexpr int kCycles = 10;
constexpr float kTrackStart = 10.f;
constexpr float kTrackLength = 200.f;
// Fast enough to cross the whole track in the warm-up and the run.
constexpr float kRunSpeed = 9.f;
constexpr float kTopFireRate = 30.f;
constexpr float kFullCapacity = 15.f;
constexpr int kGunModels = 5;
constexpr int kSpherePieces = 12;
constexpr int kDameIcons = 4;

// ---- phase clock -----------------------------------------------------------------------------
// The world runs a frame as one call; the phases are told apart from inside. The first
// behaviour of the world marks the start of each fixed step and of the updates, the last modules
// of the fixed steps and of the audio phase their ends.

using Stopwatch = std::chrono::steady_clock;

struct PhaseTimes {
    Stopwatch::time_point fixedBegin;
    Stopwatch::time_point updateBegin;
    FrameStats fixedStep;
    FrameStats logicPhase;
    bool recording = false;
};

PhaseTimes phases;

double MillisecondsSince(Stopwatch::time_point begin) {
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - begin).count();
}

class PhaseStart : public Behaviour {
protected:
    void FixedUpdate() override { phases.fixedBegin = Stopwatch::now(); }
    void Update() override { phases.updateBegin = Stopwatch::now(); }
};

// A fixed step ends with its physics.
class FixedStepEnd : public WorldModule {
public:
    static constexpr FramePhase kPhase = FramePhase::FixedSteps;

    void FixedStep(float) override {
        if (phases.recording) {
            phases.fixedStep.Add(MillisecondsSince(phases.fixedBegin));
        }
    }
};

// The logic of a frame ends with its sound.
class LogicEnd : public WorldModule {
public:
    static constexpr FramePhase kPhase = FramePhase::Audio;

    void FrameTick() override {
        if (phases.recording) {
            phases.logicPhase.Add(MillisecondsSince(phases.updateBegin));
        }
    }
};

// The phone's sound card: plays nothing and keeps nothing but a count of the sounds started
// (hits, mostly). The recording output of tests keeps a copy of every voice, which is not the
// game's work.
class SilentOutput : public AudioOutput {
public:
    static inline long started = 0;

    void StartVoice(const VoiceStart&, const VoiceParams&) override { ++started; }
    void UpdateVoice(VoiceId, const VoiceParams&) override {}
    void StopVoice(VoiceId) override {}
    void SetListener(const ListenerPose&) override {}
};

// ---- the scene ------------------------------------------------------------------------------

GameObject& Child(const char* name, Transform& parent, const glm::vec3& localPosition = {}) {
    GameObject& object = GameObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(localPosition);
    return object;
}

GameObject& Hidden(const char* name, Transform& parent) {
    GameObject& object = Child(name, parent);
    object.SetActive(false);
    return object;
}

Text& Label(const char* name, Transform& canvas) {
    return GameObject::CreateWith<RectTransform>(name, &canvas).AddComponent<Text>();
}

RectTransform& Rect(const char* name, Transform& parent, const glm::vec2& size) {
    auto& rect = static_cast<RectTransform&>(
        GameObject::CreateWith<RectTransform>(name, &parent).GetTransform());
    rect.SetSizeDelta(size);
    return rect;
}

// The labels of one track object, on its own world-space canvas so they travel with it.
Transform& LabelCanvas(Transform& owner) {
    GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas", &owner);
    canvas.AddComponent<Canvas>(Canvas::RenderMode::WorldSpace);
    return canvas.GetTransform();
}

// A track object on the "Target" layer with a trigger box. Made inside the level's build scope,
// so that its fields are wired before it wakes.
template <class T>
T& TrackObject(const char* name, float z, const glm::vec3& size) {
    GameObject& object = GameObject::Create(name);
    object.SetLayer(Layers::Target);
    // Level with the muzzles, which are at the player's feet.
    object.GetTransform().SetPosition({0.f, 0.5f, z});
    object.AddComponent<BoxCollider>(size).isTrigger = true;
    return object.AddComponent<T>();
}

class BenchLevel {
public:
    explicit BenchLevel(World& world) : world(world) {}

    void Build() {
        World::BuildScope scope(world);
        Save();
        MakeCatalogue();
        MakeSounds();
        MakeEffects();
        MakeMainScreen();
        MakePlayer();
        MakeTrack();
        SetCollisionMatrix();
    }

    // Starts the run as the tap to start would, without the level flow around it.
    void StartRun() {
        GameManager::Instance().IsPlaying = true;
        Observer::Instance().Notify(ObserverKey::DoubleGun);
        player->SetStraightSpeed(kRunSpeed);
        player->StartGame();
        if (SlideRay* belt = slideRay.Get()) {
            belt->StartGame(std::nullopt);
        }
    }

    Character& Player() const { return *player; }
    int GatesLeft() const { return CountActive(gates); }
    int CircleTargetsLeft() const { return CountActive(circleTargets); }

private:
    static void Save() {
        Prefs::SAVEMONEY(0.f);
        Prefs::SAVEGUNID(0);
        Prefs::SAVECAPACITY(kFullCapacity);
        // The gun rate of the catalogue is 0: 28.5 bought + 1.5 base is the top rate of 30.
        Prefs::SAVEFIRERATE(kTopFireRate - 1.5f);
    }

    void MakeCatalogue() {
        GameManager& game = MakeGameManager();
        for (int id = 0; id < kGunModels; ++id) {
            game.listGunData.push_back(GunRecord(1.f, 6.f + id, 20.f + id));
        }
        for (const char* name : {"Dame1", "Dame2", "Dame3", "Dame4", "Dame5"}) {
            game.listBulletMaterial.push_back(NewMaterial(name));
        }
    }

    void MakeSounds() {
        GameObject& object = GameObject::Create("KivSoundManager");
        auto& sounds = object.AddComponent<KivSoundManager>();
        sounds.default_audio_source_fx = object.AddComponent<AudioSource>();
        for (const std::string* name :
             {&StringConst::SOUND_REVOLVER_RELOAD, &StringConst::SOUND_GUN_DAME,
              &StringConst::SOUND_HIT_TARGET, &StringConst::SOUND_HIT_CIRCLE_TARGET,
              &StringConst::SOUND_HIT_CHAIN, &StringConst::SOUND_HIT_WOOD,
              &StringConst::SOUND_BREAK_CIRCLE_TARGET, &StringConst::SOUND_TANG_CHI_SO,
              &StringConst::SOUND_GIAM_CHI_SO}) {
            // A tenth of a second each, so voices end and start all through the run.
            sounds.audioClips.push_back(
                std::make_shared<AudioClip>(*name, std::vector<float>(4410, 0.5f), 44100));
        }
        world.Module<AudioSystem>().SetOutput(std::make_unique<SilentOutput>());
    }

    void MakeEffects() {
        GameObject& object = GameObject::Create("EffectManager");
        Transform& root = object.GetTransform();
        auto& effects = object.AddComponent<EffectManager>();
        auto burst = [&root](const char* name) -> ParticleSystem& {
            return Child(name, root).AddComponent<ParticleSystem>();
        };
        effects.dirtyEffect = burst("Dirty");
        effects.greyDirtyEffect = burst("GreyDirty");
        effects.hitSphereEffect = burst("HitSphere");
        effects.bulletDisappearEffect = burst("BulletDisappear");
        effects.moneyPackEffect = burst("MoneyPack");
        effects.bulletDecalPool = Pool("BulletDecalPool", &root, decalTemplate);
        effects.spherePiecePool = Pool("SpherePiecePool", &root, pieceTemplate);
        effects.slideRay = slideRay = MakeSlideRay();
    }

    static ItemPoolManager& Pool(const char* name, Transform* parent,
                                 const std::shared_ptr<Template>& prefab) {
        auto& pool = GameObject::Create(name, parent).AddComponent<ItemPoolManager>();
        pool.prefab = prefab.get();
        return pool;
    }

    // The belt beside the track, with a crusher along it that swallows fragments where they
    // land so that they go back to their pool.
    static SlideRay& MakeSlideRay() {
        GameObject& object = GameObject::Create("SlideRay");
        object.GetTransform().SetPosition({2.5f, 0.f, 0.f});
        Transform& root = object.GetTransform();
        auto& belt = object.AddComponent<SlideRay>();
        belt.start = Child("Start", root, {0.f, -1.f, 0.f}).GetTransform();
        belt.end = Child("End", root, {0.f, 1.f, 0.f}).GetTransform();
        for (int i = 0; i < 6; ++i) {
            GameObject& arrow = Child("Arrow", root, {0.f, -1.f + 0.3f * i, 0.f});
            arrow.AddComponent<MeshRenderer>();
            belt.listArrow.emplace_back(arrow.GetTransform());
        }
        GameObject& crusher = Child("Crusher", root, {0.f, 0.4f, 30.f});
        crusher.AddComponent<BoxCollider>(glm::vec3(1.f, 1.f, 80.f)).isTrigger = true;
        auto& rollers = crusher.AddComponent<Crusher>();
        rollers.rotation.emplace_back(Child("Roller", crusher.GetTransform()).GetTransform());
        return belt;
    }

    void MakeMainScreen() {
        GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>();
        Transform& root = canvas.GetTransform();
        auto& ui = GameObject::Create("UIManager").AddComponent<UIManager>();
        // Only its counters, coins and bar are wanted, not its start-up.
        ui.SetEnabled(false);
        ui.moneyText = Label("MoneyText", root);
        RectTransform& moneyRect = Rect("MoneyRect", root, {200.f, 80.f});
        moneyRect.SetAnchoredPosition({-100.f, 800.f});
        ui.MoneyRect = moneyRect;
        auto& coins = GameObject::CreateWith<RectTransform>("PopMoneyEffect", &root)
                          .AddComponent<PopMoneyEffect>();
        coins.popMoneyPrefab = coinTemplate.get();
        ui.PopMoneyEffect = coins;
        ui.capacityBar = MakeCapacityBar(root);

        GameObject& eye = GameObject::Create("Camera");
        eye.GetTransform().SetPosition({0.f, 3.f, -6.f});
        eye.AddComponent<Camera>().isMain = true;
    }

    static CapacityBar& MakeCapacityBar(Transform& canvas) {
        RectTransform& whole = Rect("CapacityBar", canvas, {1000.f, 40.f});
        auto& bar = whole.GetGameObject().AddComponent<CapacityBar>();
        bar.bar = whole;
        bar.processBar = Rect("Fill", whole, {0.f, 40.f});
        bar.bulletStart5 = Child("BulletStart5", whole);
        bar.bulletStart10 = Child("BulletStart10", whole);
        for (int i = 0; i < 5; ++i) {
            bar.listBulletStart.emplace_back(Hidden("StartIcon", whole));
            bar.listBulletEnd.emplace_back(Hidden("EndIcon", whole));
        }
        return bar;
    }

    void MakePlayer() {
        GameObject& object = GameObject::Create("Player");
        object.SetLayer(Layers::Player);
        object.AddComponent<BoxCollider>(glm::vec3(0.6f, 1.8f, 0.6f));
        auto& body = object.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.freezeRotation = true;
        player = object.AddComponent<Character>();
        player->guns = {MakeGun("Gun", true), MakeGun("Gun2", false)};
        GameManager::Instance().Player = player;
    }

    // The gun of the player's hand as the scene wires it: a model per catalogue gun, the arm's
    // accessory models, the cylinder and its own bullet pool.
    Gun& MakeGun(const char* name, bool shown) {
        Transform& hand = player->GetTransform();
        GameObject& object = Child(name, hand, {0.f, 0.5f, 0.3f});
        Transform& self = object.GetTransform();
        Gun& gun = object.AddComponent<Gun>();
        for (int id = 0; id < kGunModels; ++id) {
            gun.guns.emplace_back(BuildGunModel("Model" + std::to_string(id), &self).body);
        }
        gun.hand = &BodyPartOf<Hand>("Hand", self);
        gun.glove = &BodyPartOf<Glove>("Glove", self);
        gun.clock = &BodyPartOf<Clock>("Clock", self);
        Revolver& revolver = Child("Revolver", self).AddComponent<Revolver>();
        revolver.bulletInGunPrefab = cartridgeTemplate.get();
        gun.revolver = revolver;
        ItemPoolManager& pool = Pool("BulletPool", nullptr, bulletTemplate);
        gun.bulletPool = pool;
        object.SetActive(shown);
        return gun;
    }

    template <class Part>
    Part& BodyPartOf(const char* name, Transform& parent) {
        GameObject& object = Hidden(name, parent);
        Part& part = object.AddComponent<Part>();
        part.m_renderer = object.AddComponent<MeshRenderer>(nullptr, bare);
        return part;
    }

    // ---- the track --------------------------------------------------------------------------

    void MakeTrack() {
        constexpr int itemsPerCycle = 7;
        const float spacing = kTrackLength / (kCycles * itemsPerCycle);
        float z = kTrackStart;
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            // A block on every other cycle's first gate, wood and chain in turn.
            const float block = cycle % 2 == 0 ? 4.f : 0.f;
            const auto blockType = cycle % 4 == 0 ? BlockType::WOOD : BlockType::CHAIN;
            const auto firstProp = static_cast<PropType>(cycle % 3);
            const auto secondProp = static_cast<PropType>((cycle + 1) % 3);
            AddGate(PropGate(z, firstProp, 10.f, block, blockType));
            AddCircle(z += spacing, 80.f + 10.f * cycle);
            AddGate(MoneyGate(z += spacing, cycle % 3 == 0 ? -2.f : 5.f, block, blockType));
            AddCircle(z += spacing, 100.f);
            AddGate(DameGate(z += spacing, 2.f + cycle % 3, 2 + cycle % 3));
            AddCircle(z += spacing, 120.f);
            AddGate(PropGate(z += spacing, secondProp, cycle % 2 == 0 ? -5.f : 20.f, 0.f,
                             BlockType::WOOD));
            z += spacing;
        }
    }

    void AddGate(Target& gate) { gates.emplace_back(gate); }
    void AddCircle(float z, float hitPoints) {
        circleTargets.emplace_back(CircleGate(z, hitPoints));
    }

    template <class Gate>
    void WireBlock(Gate& gate, Transform& labels, float blockCount, BlockType type) {
        Transform& root = gate.GetTransform();
        gate.woodObject = Hidden("Wood", root);
        gate.woodCountText = Label("WoodCount", labels);
        gate.lockObject = Hidden("Lock", root);
        gate.lockCountText = Label("LockCount", labels);
        gate.blockCount = blockCount;
        gate.blockType = type;
    }

    template <class Gate>
    void WireSign(Gate& gate) {
        Transform& root = gate.GetTransform();
        gate.propRenderer = Child("Panel", root).AddComponent<MeshRenderer>(nullptr, greyMat);
        gate.tambien = Child("Sign", root).AddComponent<MeshRenderer>(nullptr, tambienXam);
        gate.positiveMat = positiveMat;
        gate.negativeMat = negativeMat;
        gate.greyMat = greyMat;
        gate.tambienXanh = tambienXanh;
        gate.tambienDo = tambienDo;
        gate.tambienXam = tambienXam;
    }

    static constexpr glm::vec3 gateSize{2.f, 2.f, 0.2f};

    PropTarget& PropGate(float z, PropType type, float value, float block, BlockType blockType) {
        auto& gate = TrackObject<PropTarget>("PropTarget", z, gateSize);
        Transform& labels = LabelCanvas(gate.GetTransform());
        gate.propTitleText = Label("Title", labels);
        gate.propCountText = Label("Count", labels);
        WireSign(gate);
        WireBlock(gate, labels, block, blockType);
        gate.propType = type;
        // Fire-rate gates only ever add: the player stays at the top rate.
        gate.propValue = type == PropType::FIRERATE ? std::abs(value) : value;
        return gate;
    }

    MoneyTarget& MoneyGate(float z, float amount, float block, BlockType blockType) {
        auto& gate = TrackObject<MoneyTarget>("MoneyTarget", z, gateSize);
        Transform& labels = LabelCanvas(gate.GetTransform());
        gate.moneyCountText = Label("Amount", labels);
        WireSign(gate);
        WireBlock(gate, labels, block, blockType);
        gate.moneyCount = amount;
        return gate;
    }

    BulletDameTarget& DameGate(float z, float dameAdd, int icons) {
        auto& gate = TrackObject<BulletDameTarget>("BulletDameTarget", z, gateSize);
        Transform& labels = LabelCanvas(gate.GetTransform());
        RectTransform& bar = Rect("Bar", labels, {100.f, 10.f});
        gate.bar = bar;
        gate.processBar = Rect("Fill", bar, {0.f, 10.f});
        gate.bulletDameText = Label("Dame", labels);
        gate.nextBulletDameText = Label("NextDame", labels);
        WireBlock(gate, labels, 0.f, BlockType::WOOD);
        for (int i = 0; i < kDameIcons; ++i) {
            GameObject& icon = Hidden("Icon", gate.GetTransform());
            gate.listBullet.emplace_back(icon.GetTransform());
            gate.listBulletMesh.emplace_back(icon.AddComponent<MeshRenderer>());
            gate.inBulletText.emplace_back(Label("IconDame", labels));
        }
        gate.dameAdd = dameAdd;
        gate.numberBulletAdd = icons;
        return gate;
    }

    CircleTarget& CircleGate(float z, float hitPoints) {
        auto& ball = TrackObject<CircleTarget>("CircleTarget", z, glm::vec3(1.2f, 1.2f, 0.4f));
        Transform& root = ball.GetTransform();
        ball.currentPropCount = hitPoints;
        ball.material = {NewMaterial("Class0"), NewMaterial("Class1"), NewMaterial("Class2")};
        Transform& labels = LabelCanvas(root);
        ball.propCountText = Label("Count", labels);
        RectTransform& bar = Rect("Bar", labels, {100.f, 10.f});
        ball.bar = bar;
        ball.processBar = Rect("Fill", bar, {0.f, 10.f});
        ball.crackedBall = Child("Cracked", root);
        ball.wholesomeBall = Child("Whole", root).AddComponent<MeshRenderer>();
        ball.insideObject = Child("Inside", root).AddComponent<MeshRenderer>();
        Transform& pieces = Child("Pieces", root).GetTransform();
        for (int i = 0; i < kSpherePieces; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / kSpherePieces;
            GameObject& piece =
                Child("Piece", pieces, {0.4f * std::cos(angle), 0.4f * std::sin(angle), 0.f});
            piece.AddComponent<MeshRenderer>();
            ball.listSpherePiece.emplace_back(piece.GetTransform());
        }
        return ball;
    }

    // Bullets, fragments and labels meet only what they are meant to.
    static void SetCollisionMatrix() {
        const std::pair<int, int> ignored[] = {
            {Layers::Bullet, Layers::Bullet},       {Layers::Bullet, Layers::Player},
            {Layers::Bullet, Layers::NonTarget},    {Layers::Bullet, Layers::Default},
            {Layers::Target, Layers::Target},       {Layers::Target, Layers::NonTarget},
            {Layers::NonTarget, Layers::NonTarget}, {Layers::NonTarget, Layers::Player},
            {Layers::Player, Layers::Default}};
        for (const auto& [a, b] : ignored) {
            Physics::IgnoreLayerCollision(a, b);
        }
    }

    template <class T>
    static int CountActive(const std::vector<Ref<T>>& objects) {
        int count = 0;
        for (const Ref<T>& object : objects) {
            count += object && object->GetGameObject().ActiveInHierarchy() ? 1 : 0;
        }
        return count;
    }

    // ---- templates ----------------------------------------------------------------------------

    static std::shared_ptr<Template> MakeTemplate(const char* name, Template::Builder builder) {
        return std::make_shared<Template>(name, std::move(builder));
    }

    World& world;
    MaterialPtr bare = NewMaterial("Bare");
    MaterialPtr positiveMat = NewMaterial("Positive");
    MaterialPtr negativeMat = NewMaterial("Negative");
    MaterialPtr greyMat = NewMaterial("Grey");
    MaterialPtr tambienXanh = NewMaterial("Xanh");
    MaterialPtr tambienDo = NewMaterial("Do");
    MaterialPtr tambienXam = NewMaterial("Xam");
    CartridgeLook look;
    std::shared_ptr<Template> cartridgeTemplate = CartridgeTemplate(look);
    std::shared_ptr<Template> bulletTemplate =
        MakeTemplate("Bullet", [](Transform* parent) -> GameObject& {
            GameObject& object = GameObject::Create("Bullet", parent);
            object.SetLayer(Layers::Bullet);
            object.AddComponent<BoxCollider>(glm::vec3(0.05f)).isTrigger = true;
            Bullet& bullet = object.AddComponent<Bullet>();
            bullet.meshRenderer = object.AddComponent<MeshRenderer>();
            return object;
        });
    std::shared_ptr<Template> decalTemplate =
        MakeTemplate("BulletDecal", [](Transform* parent) -> GameObject& {
            GameObject& object = GameObject::Create("BulletDecal", parent);
            object.AddComponent<MeshRenderer>();
            auto& decal = object.AddComponent<BulletDecal>();
            decal.bulletDecalEffect =
                Child("Sparks", object.GetTransform()).AddComponent<ParticleSystem>();
            return object;
        });
    std::shared_ptr<Template> pieceTemplate =
        MakeTemplate("Piece", [](Transform* parent) -> GameObject& {
            GameObject& object = GameObject::Create("Piece", parent);
            object.SetLayer(Layers::NonTarget);
            object.AddComponent<BoxCollider>(glm::vec3(0.1f)).isTrigger = true;
            object.AddComponent<MeshRenderer>();
            object.AddComponent<Piece>();
            return object;
        });
    std::shared_ptr<Template> coinTemplate =
        MakeTemplate("Coin", [](Transform* parent) -> GameObject& {
            GameObject& coin = GameObject::CreateWith<RectTransform>("Coin", parent);
            coin.AddComponent<PopMoneyItem>();
            return coin;
        });

    Ref<Character> player;
    Ref<SlideRay> slideRay;
    std::vector<Ref<Target>> gates;
    std::vector<Ref<CircleTarget>> circleTargets;
};

// ---- running and reporting -------------------------------------------------------------------

struct Options {
    // How many of the busiest allocating call stacks to print; 0: no tracing.
    int sites = 0;
};

Options OptionsFrom(int argc, char** argv) {
    Options options;
    if (argc == 1) {
        return options;
    }
    if (argc == 3 && std::strcmp(argv[1], "--trace") == 0) {
        options.sites = std::atoi(argv[2]);
        if (options.sites >= 1 && options.sites <= kMaxSites) {
            return options;
        }
    }
    std::fprintf(stderr, "usage: game-logic-bench [--trace SITES]  (SITES 1..%d)\n", kMaxSites);
    std::exit(2);
}

struct FrameAllocations {
    long total = 0;
    long bytes = 0;
    int framesWithAny = 0;
    long most = 0;
};

// What the run measured, and what happened in it.
struct RunFigures {
    FrameStats wholeFrame;
    FrameAllocations allocations;
    int frames = 0;
    int gatesUsed = 0;
    int gatesAtStart = 0;
    int circlesUsed = 0;
    int circlesAtStart = 0;
    long sounds = 0;
};

void Measure(World& world, const BenchLevel& level, bool trace, RunFigures& run) {
    run.frames = static_cast<int>(kRunSeconds / kFrameDt + 0.5);
    run.gatesAtStart = level.GatesLeft();
    run.circlesAtStart = level.CircleTargetsLeft();
    const long soundsBefore = SilentOutput::started;
    FrameAllocations& allocations = run.allocations;
    allocationLog.tracing = trace;
    phases.recording = true;
    for (int frame = 0; frame < run.frames; ++frame) {
        const long countBefore = allocationLog.count;
        const long bytesBefore = allocationLog.bytes;
        const auto begin = Stopwatch::now();
        world.Step(kFrameDt);
        run.wholeFrame.Add(MillisecondsSince(begin));
        const long made = allocationLog.count - countBefore;
        allocations.total += made;
        allocations.bytes += allocationLog.bytes - bytesBefore;
        allocations.framesWithAny += made > 0 ? 1 : 0;
        allocations.most = std::max(allocations.most, made);
    }
    phases.recording = false;
    allocationLog.tracing = false;
    run.gatesUsed = run.gatesAtStart - level.GatesLeft();
    run.circlesUsed = run.circlesAtStart - level.CircleTargetsLeft();
    run.sounds = SilentOutput::started - soundsBefore;
}

template <class T>
int Population(const World& world) {
    int count = 0;
    for (const auto& object : world.Objects()) {
        count += object->GetComponent<T>() ? 1 : 0;
    }
    return count;
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

// Prints the figures; true when every goal is met.
bool Report(World& world, const BenchLevel& level, const RunFigures& run, bool traced) {
    const FrameStats::Summary fixed = phases.fixedStep.Summarise();
    const FrameStats::Summary logic = phases.logicPhase.Summarise();
    const FrameStats::Summary whole = run.wholeFrame.Summarise();
    const bool fixedFast = fixed.median <= kFixedMedianGoalMs && fixed.p99 <= kFixedP99GoalMs;
    const FrameAllocations& allocations = run.allocations;
    const bool fewAllocations = allocations.total <= kAllocationGoal;
#ifndef NDEBUG
    std::printf("note: unoptimised build, the timings below mean little\n");
#endif
    if (traced) {
        std::printf("note: allocations were traced, the timings below mean little\n");
    }
    std::printf(
        "game-logic-bench: 2 guns, capacity %.0f, fire rate %.0f, %d gates + %d circle "
        "targets over %.0f units at %.0f units/s\n",
        kFullCapacity, level.Player().fireRate, 4 * kCycles, 3 * kCycles, kTrackLength, kRunSpeed);
    std::printf("run: %.0f s warm-up, then %d frames of %.4f s, %llu fixed steps of %.2f s\n",
                kWarmUpSeconds, run.frames, kFrameDt,
                static_cast<unsigned long long>(phases.fixedStep.Count()),
                static_cast<double>(Time::fixedDeltaTime));
    std::printf(
        "in the run: %d of %d gates and %d of %d circle targets used up, %ld sounds "
        "(hits) started; pools hold %d bullets, %d decals, %d pieces; %d tween slots\n",
        run.gatesUsed, run.gatesAtStart, run.circlesUsed, run.circlesAtStart, run.sounds,
        Population<Bullet>(world), Population<BulletDecal>(world), Population<Piece>(world),
        world.Module<TweenManager>().SlotCount());
    std::printf(
        "fixed step (FixedUpdate + physics + contacts): median %.3f ms, p99 %.3f ms, "
        "max %.3f ms (goal median <= %.1f, p99 <= %.1f: %s)\n",
        fixed.median, fixed.p99, fixed.max, kFixedMedianGoalMs, kFixedP99GoalMs,
        Verdict(fixedFast));
    std::printf(
        "frame Update + routines + tweens (and the particle and sound ticks): median "
        "%.3f ms, p99 %.3f ms, max %.3f ms\n",
        logic.median, logic.p99, logic.max);
    std::printf("whole frame: median %.3f ms, p99 %.3f ms, max %.3f ms\n", whole.median, whole.p99,
                whole.max);
    std::printf(
        "allocations in frames: %ld (%ld bytes), %.3f per frame, in %d of %d frames, at "
        "most %ld in one (goal <= %ld: %s)\n",
        allocations.total, allocations.bytes, static_cast<double>(allocations.total) / run.frames,
        allocations.framesWithAny, run.frames, allocations.most, kAllocationGoal,
        Verdict(fewAllocations));
    return fixedFast && fewAllocations;
}

// The busiest call stacks first. Names come from the executable's exported symbols; pipe the
// output through c++filt to read them.
void PrintSites(int wanted) {
    AllocationLog& log = allocationLog;
    auto* begin = log.sites.begin();
    auto* end = begin + log.siteCount;
    std::sort(begin, end,
              [](const AllocationSite& a, const AllocationSite& b) { return a.count > b.count; });
    std::printf("\n%d allocating call stacks (%ld allocations beyond the table)\n", log.siteCount,
                log.untraced);
    for (auto* site = begin; site != end && site - begin < wanted; ++site) {
        std::printf("\n#%ld: %ld allocations, %ld bytes\n", static_cast<long>(site - begin + 1),
                    site->count, site->bytes);
        std::fflush(stdout);
        backtrace_symbols_fd(site->stack.data(), site->depth, STDOUT_FILENO);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = OptionsFrom(argc, argv);
    btAlignedAllocSetCustom(BulletAlloc, BulletFree);
    {
        // The first backtrace loads the unwinder; not inside a measured frame.
        std::array<void*, 1> warm;
        backtrace(warm.data(), 1);
    }

    World world;
    Random::InitState(20240611);
    GameObject::Create("PhaseStart").AddComponent<PhaseStart>();
    BenchLevel level(world);
    level.Build();
    world.Step(kFrameDt);
    level.StartRun();
    world.RunFor(kWarmUpSeconds, kFrameDt);
    // Made after the warm-up, when every module the run uses exists, so that each ticks last
    // in its phase.
    world.Module<FixedStepEnd>();
    world.Module<LogicEnd>();

    RunFigures run;
    Measure(world, level, options.sites > 0, run);
    const bool met = Report(world, level, run, options.sites > 0);
    if (options.sites > 0) {
        PrintSites(options.sites);
    }
    return met ? 0 : 1;
}
