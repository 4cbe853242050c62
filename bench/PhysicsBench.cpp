// The bullets' look-ahead and the physics step of a busy level, at several bullet counts:
// bullets on layer "Bullet" (trigger boxes moved through their transforms, 0.4 units along +Z
// per 0.02 s step, wrapping back to the start of a 200-unit track) under the game's collision
// matrix, each sweeping its box over its next step against layer "Target", among 500 target
// boxes, and hearing what it met after the step. Beside it, raw Bullet rayTest over the same
// 500 boxes along the bullets' centre lines, and the heap allocations per step once warm.
// Exits 1 when a goal printed at the end is missed.

#include <btBulletCollisionCommon.h>

#include <LinearMath/btAlignedAllocator.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "content/player/CollisionMatrix.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SweepListener.h"

// ---- heap allocation counting: every operator new and every Bullet allocation -----------

namespace {

// One total shared by the replaced operators and the Bullet hooks. RunEngine zeroes it when
// warm-up ends and reads it after the last step. Relaxed order is enough because nothing but the
// sum is read from it. Releases are not counted.
std::atomic<long long> allocations{0};

void* CountedAlloc(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // asks for one byte.
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc expects a size that is a multiple of the alignment, so the size is rounded up:
    // 40 bytes at alignment 32 gives (40 + 31) / 32 * 32 = 64.
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) {
        return memory;
    }
    throw std::bad_alloc();
}

// Handed to Bullet in main. Unlike the operators it passes a null result back instead of throwing,
// as a plain C allocator does.
void* BulletAlloc(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void BulletFree(void* memory) {
    std::free(memory);
}

}  // namespace

// Replacing the global operators makes allocations in the engine and the standard containers count
// too. Every delete form can call free, since malloc and aligned_alloc memory are both released
// that way.
void* operator new(std::size_t size) {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
    return CountedAlloc(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return CountedAlignedAlloc(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return CountedAlignedAlloc(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace {

using Clock = std::chrono::steady_clock;
using engine::Layers;

constexpr int kSizes[] = {250, 500, 1000, 2000, 4000};
constexpr int kGoalSize = 1000;
constexpr double kGoalRatio = 1.5;
// Linear cost: a bullet at the largest size may cost at most this much more than one at the
// smallest.
constexpr double kGoalGrowth = 1.5;
constexpr int kTargets = 500;
// Bullets times steps per size, so every size takes about as long.
constexpr long long kBulletSteps = 3'000'000;
constexpr int kWarmUpSteps = 300;
constexpr int kRuns = 3;
constexpr float kStep = 0.02f;
constexpr float kTravel = 0.4f;
constexpr float kTrack = 200.f;
const glm::vec3 kTargetSize(1.f, 1.f, 0.2f);
// As the game's bullet template once the gun has turned it: 0.09 across, 0.22 along the flight.
const glm::vec3 kBulletSize(0.09f, 0.09f, 0.22f);

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// 250 bullets get 12000 steps and 4000 get 750. The run loops and the averages in Measure both use
// this, so totals are divided by the steps really timed.
int StepsFor(int bullets) {
    return static_cast<int>(kBulletSteps / bullets);
}

// Five lanes across the track; targets every 0.4 units along it, bullets every unit (and a
// quarter unit further on for each thousand more).
glm::vec3 TargetPosition(int i) {
    // Multiplying by 7 shuffles the lanes: i = 0 to 4 gives x = -2, 0, 2, -1, 1, so neighbours
    // along the track sit in different lanes and a lane repeats every 2 units.
    return {static_cast<float>((i * 7) % 5 - 2), 0.f, 0.2f + 0.4f * static_cast<float>(i)};
}

glm::vec3 BulletStart(int i) {
    // Bullet 1007 gets x = 1007 % 5 - 2 = 0 and z = 201 % 200 + 0.25 = 1.25, a quarter unit past
    // bullet 7 instead of on top of it.
    return {static_cast<float>(i % 5 - 2), 0.f,
            static_cast<float>((i / 5) % 200) + 0.25f * static_cast<float>(i / 1000)};
}

// Keeps the overshoot when wrapping: 199.8 goes to 200.2 and then 0.2. One subtraction is enough
// while kTravel is shorter than kTrack. Both runs move bullets through here, which keeps their
// rays the same.
float Advance(float z) {
    z += kTravel;
    return z >= kTrack ? z - kTrack : z;
}

struct EngineFigures {
    double stepSeconds = 0.0;
    double sweepSeconds = 0.0;
    double physicsSeconds = 0.0;
    long long allocations = 0;
    long long hits = 0;
};

// Hears its bullet's hits after the step, as the game's bullet does.
class SweepCounter : public engine::Behaviour, public engine::SweepListener {
public:
    explicit SweepCounter(long long& hits) : hits(hits) {}
    void OnSweepHit(const engine::RaycastHit&) override { ++hits; }
    void OnSweepDone() override {}

private:
    long long& hits;
};

// The bullets as the game makes them: trigger boxes on "Bullet" moved through their
// transforms, under the game's collision matrix.
EngineFigures RunEngine(int count) {
    engine::World world;
    engine::PhysicsWorld& physics = world.Module<engine::PhysicsWorld>();
    content::CollisionMatrix::Apply();
    for (int i = 0; i < kTargets; ++i) {
        engine::GameObject& target = engine::GameObject::Create("Target");
        target.SetLayer(Layers::Target);
        target.GetTransform().SetPosition(TargetPosition(i));
        target.AddComponent<engine::BoxCollider>(kTargetSize).isTrigger = true;
    }
    EngineFigures figures;
    std::vector<engine::Collider*> bullets;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& bullet = engine::GameObject::Create("Bullet");
        bullet.SetLayer(Layers::Bullet);
        bullet.GetTransform().SetPosition(BulletStart(i));
        auto& box = bullet.AddComponent<engine::BoxCollider>(kBulletSize);
        box.isTrigger = true;
        bullet.AddComponent<SweepCounter>(figures.hits);
        bullets.push_back(&box);
    }
    const int targetMask = Layers::Mask("Target");
    const glm::vec3 forward(0.f, 0.f, 1.f);
    for (int step = -kWarmUpSteps; step < StepsFor(count); ++step) {
        if (step == 0) {
            figures = {};
            allocations = 0;
        }
        const auto start = Clock::now();
        for (engine::Collider* bullet : bullets) {
            engine::Physics::SweepAll(*bullet, forward, kTravel, targetMask);
        }
        const auto cast = Clock::now();
        for (engine::Collider* collider : bullets) {
            engine::Transform* bullet = &collider->GetTransform();
            glm::vec3 position = bullet->Position();
            position.z = Advance(position.z);
            bullet->SetPosition(position);
        }
        const auto moved = Clock::now();
        physics.FixedStep(kStep);
        const auto end = Clock::now();
        figures.sweepSeconds += Seconds(cast - start);
        figures.physicsSeconds += Seconds(end - moved);
        figures.stepSeconds += Seconds(end - start);
    }
    figures.allocations = allocations;
    return figures;
}

struct RawFigures {
    double seconds = 0.0;
    long long hits = 0;
};

RawFigures RunRawBullet(int count) {
    // The world keeps pointers to these three objects. Declaring it after them means it is
    // destroyed before them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    // btBoxShape takes half extents, so the 1 x 1 x 0.2 target becomes 0.5 x 0.5 x 0.1. All
    // targets share this one shape.
    btBoxShape shape(btVector3(kTargetSize.x, kTargetSize.y, kTargetSize.z) * 0.5f);
    // Given its full size at once because the world stores the address of each element; growing
    // the vector later would leave those pointers dangling.
    std::vector<btCollisionObject> targets(kTargets);
    for (int i = 0; i < kTargets; ++i) {
        const glm::vec3 p = TargetPosition(i);
        targets[i].setCollisionShape(&shape);
        targets[i].setWorldTransform(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
        world.addCollisionObject(&targets[i]);
    }
    // The targets never move, so their bounds are brought up to date once, outside the timing.
    world.updateAabbs();
    std::vector<glm::vec3> bullets;
    for (int i = 0; i < count; ++i) {
        bullets.push_back(BulletStart(i));
    }
    RawFigures figures;
    for (int step = -kWarmUpSteps; step < StepsFor(count); ++step) {
        if (step == 0) {
            figures = {};
        }
        const auto start = Clock::now();
        for (const glm::vec3& p : bullets) {
            const btVector3 from(p.x, p.y, p.z);
            const btVector3 to(p.x, p.y, p.z + kTravel);
            // Made anew for every ray because it holds the closest hit so far; a reused one would
            // carry the last ray's hit into the next.
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            world.rayTest(from, to, result);
            if (result.hasHit()) {
                ++figures.hits;
            }
        }
        // The clock is read before the bullets move, so this total is rays alone, while the engine
        // total it is compared with includes moves and physics.
        figures.seconds += Seconds(Clock::now() - start);
        for (glm::vec3& p : bullets) {
            p.z = Advance(p.z);
        }
    }
    // The vector is destroyed before the world, whose destructor still visits the objects it
    // holds, so they are taken out while alive.
    for (btCollisionObject& target : targets) {
        world.removeCollisionObject(&target);
    }
    return figures;
}

// What main needs to judge the goals; the finer figures are printed in Measure and then dropped.
struct SizeFigures {
    int bullets = 0;
    double stepMs = 0.0;
    double rawMs = 0.0;
};

// The fastest of a few runs of each: a busy machine only ever slows a run down.
SizeFigures Measure(int count) {
    EngineFigures ours = RunEngine(count);
    RawFigures raw = RunRawBullet(count);
    for (int run = 1; run < kRuns; ++run) {
        const EngineFigures again = RunEngine(count);
        if (again.stepSeconds < ours.stepSeconds) {
            ours = again;
        }
        const RawFigures rawAgain = RunRawBullet(count);
        if (rawAgain.seconds < raw.seconds) {
            raw = rawAgain;
        }
    }
    const int steps = StepsFor(count);
    const double rays = static_cast<double>(count) * steps;
    const SizeFigures figures{count, ours.stepSeconds * 1e3 / steps, raw.seconds * 1e3 / steps};
    std::printf("%d bullets, %d targets, %d steps after %d warm-up steps\n", count, kTargets, steps,
                kWarmUpSteps);
    std::printf("  engine step (sweeps + moves + physics step): %.3f ms/step, %.1f ns/bullet\n",
                figures.stepMs, figures.stepMs * 1e6 / count);
    std::printf("    Physics::SweepAll x%d:                   %.3f ms/step, %.2f M sweeps/s\n",
                count, ours.sweepSeconds * 1e3 / steps, rays / ours.sweepSeconds / 1e6);
    std::printf("    PhysicsWorld::FixedStep, hits delivered: %.3f ms/step\n",
                ours.physicsSeconds * 1e3 / steps);
    std::printf("    heap allocations per step after warm-up: %.3f (%lld in all)\n",
                static_cast<double>(ours.allocations) / steps, ours.allocations);
    std::printf("  raw Bullet rayTest x%d, same %d boxes:     %.3f ms/step, %.2f M rays/s\n", count,
                kTargets, figures.rawMs, rays / raw.seconds / 1e6);
    std::printf("  ratio whole engine step / raw rays: %.2f\n", figures.stepMs / figures.rawMs);
    std::printf(
        "  hits per step: engine's boxes %.1f, raw Bullet's centre lines %.1f (a box also hits "
        "what it grazes or starts inside)\n",
        static_cast<double>(ours.hits) / steps, static_cast<double>(raw.hits) / steps);
    return figures;
}

}  // namespace

int main() {
    // Set before any Bullet object exists, so no block is allocated by one pair of functions and
    // freed by another.
    btAlignedAllocSetCustom(BulletAlloc, BulletFree);
    engine::Log::SetConsoleEnabled(false);
#ifndef NDEBUG
    std::printf("note: unoptimised build, the timings below mean little\n");
#endif
    std::vector<SizeFigures> sizes;
    for (const int count : kSizes) {
        sizes.push_back(Measure(count));
    }
    bool met = true;
    for (const SizeFigures& size : sizes) {
        if (size.bullets != kGoalSize) {
            continue;
        }
        const double ratio = size.stepMs / size.rawMs;
        // A miss sticks, as met is only ever narrowed. For example 0.45 ms against 0.36 ms gives
        // 1.25, which is within 1.5.
        met = met && ratio <= kGoalRatio;
        std::printf(
            "goal: whole engine step with %d bullets within %.1fx raw Bullet's rays: "
            "%.2fx, %s\n",
            kGoalSize, kGoalRatio, ratio, ratio <= kGoalRatio ? "met" : "MISSED");
    }
    std::printf("growth of the engine step per bullet, against %d bullets:", sizes.front().bullets);
    const double first = sizes.front().stepMs / sizes.front().bullets;
    double worst = 0.0;
    for (const SizeFigures& size : sizes) {
        // With 0.1 ms at 250 bullets and 2 ms at 4000, the cost per bullet goes from 0.0004 to
        // 0.0005 ms, a growth of 1.25. The first size is compared with itself and gives 1.
        const double growth = size.stepMs / size.bullets / first;
        worst = std::max(worst, growth);
        std::printf(" %d: %.2f", size.bullets, growth);
    }
    std::printf("\n");
    // Judged on the worst size, so a jump at a middle count misses the goal even when the largest
    // is within it.
    const bool linear = worst <= kGoalGrowth;
    met = met && linear;
    std::printf(
        "goal: cost linear from %d to %d bullets (per-bullet growth at most %.1f): "
        "%.2f, %s\n",
        sizes.front().bullets, sizes.back().bullets, kGoalGrowth, worst, linear ? "met" : "MISSED");
    return met ? 0 : 1;
}
