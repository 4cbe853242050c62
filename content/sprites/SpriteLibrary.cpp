/*
 * Keeps one table with the name, pixel size, grid width and drawing function of each picture, and
 * paints canvases from it. RegisterAll goes through Drawn, which paints the whole table once and
 * keeps the sprites, while Draw looks up a single entry and paints it anew on every call. Names
 * only reads the table, so listing names paints nothing. Drawing functions may run at the same
 * time on different threads, so they must not share state they change.
 */
#include "content/sprites/SpriteLibrary.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <system_error>
#include <thread>

#include "content/sprites/AccessoryArt.h"
#include "content/sprites/GunArt.h"
#include "content/sprites/IconArt.h"
#include "content/sprites/SpriteCanvas.h"
#include "content/sprites/UiShapeArt.h"
#include "engine/compat/JoiningThread.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Sprite.h"

namespace content {

namespace {

// Icons are drawn on a 100-unit grid across their width; wider pictures keep that height.
constexpr float iconUnits = 100.f;
constexpr int gunPixels = 256;
constexpr int iconPixels = 192;

// One row of the table: the size in pixels, the width of the drawing grid, and the function that
// paints onto a canvas of that size.
struct SpriteEntry {
    std::string name;
    int width;
    int height;
    float unitsWide;
    std::function<void(SpriteCanvas&)> draw;
};

// Numbers the names from zero, so a count of 3 with "gun_" gives gun_0 to gun_2. Each lambda holds
// its own copy of `draw` and `i`, because the entries outlive this call.
void AddIcons(std::vector<SpriteEntry>& entries, const std::string& prefix, int count, int pixels,
              const std::function<void(SpriteCanvas&, int)>& draw) {
    for (int i = 0; i < count; ++i) {
        entries.push_back({prefix + std::to_string(i), pixels, pixels, iconUnits,
                           [draw, i](SpriteCanvas& canvas) { draw(canvas, i); }});
    }
}

std::vector<SpriteEntry> BuildEntries() {
    std::vector<SpriteEntry> entries;
    AddIcons(entries, "gun_", GunArt::count, gunPixels, GunArt::DrawGun);
    AddIcons(entries, "skin_", GunArt::count, gunPixels, GunArt::DrawSkin);
    AddIcons(entries, "glove_", AccessoryArt::tiers, iconPixels, AccessoryArt::DrawGlove);
    AddIcons(entries, "tattoo_", AccessoryArt::tiers, iconPixels, AccessoryArt::DrawTattoo);
    AddIcons(entries, "clock_", AccessoryArt::tiers, iconPixels, AccessoryArt::DrawClock);
    const auto icon = [&](std::string name, int pixels, void (*draw)(SpriteCanvas&)) {
        entries.push_back({std::move(name), pixels, pixels, iconUnits, draw});
    };
    icon("upgrade_power", iconPixels, IconArt::DrawPower);
    icon("upgrade_capacity", iconPixels, IconArt::DrawCapacity);
    icon("upgrade_firerate", iconPixels, IconArt::DrawFireRate);
    icon("upgrade_income", iconPixels, IconArt::DrawIncome);
    icon("money", iconPixels, IconArt::DrawMoney);
    icon("ticket", iconPixels, IconArt::DrawTicket);
    icon("video", iconPixels, IconArt::DrawVideo);
    icon("checkpoint_icon", iconPixels, IconArt::DrawCheckpoint);
    icon("lock", iconPixels, IconArt::DrawLock);
    icon("Loading1", gunPixels, IconArt::DrawLoadingBullet);
    icon("Loading2", gunPixels, IconArt::DrawLoadingCylinder);
    icon("Loading3", gunPixels, IconArt::DrawLoadingTarget);
    icon("panel", 256, UiShapeArt::DrawPanel);
    icon("circle", 128, UiShapeArt::DrawCircle);
    icon("pointer", 128, UiShapeArt::DrawPointer);
    // Switches and buttons are twice as wide as high, bars four times.
    const auto wide = [&](std::string name, int width, int height, void (*draw)(SpriteCanvas&)) {
        // The grid widens with the aspect ratio so that units stay square and the height stays
        // 100: 256 by 128 pixels gives 200 units across, 256 by 64 gives 400.
        entries.push_back({std::move(name), width, height,
                           iconUnits * static_cast<float>(width) / static_cast<float>(height),
                           draw});
    };
    wide("toggle_on", 256, 128, UiShapeArt::DrawToggleOn);
    wide("toggle_off", 256, 128, UiShapeArt::DrawToggleOff);
    wide("button", 256, 128, UiShapeArt::DrawButton);
    wide("bar_back", 256, 64, UiShapeArt::DrawBarBack);
    wide("bar_fill", 256, 64, UiShapeArt::DrawBarFill);
    return entries;
}

const std::vector<SpriteEntry>& Entries() {
    // Built on first use and never changed afterwards, so painting threads can read it without a
    // lock and references to its entries stay valid.
    static const std::vector<SpriteEntry> entries = BuildEntries();
    return entries;
}

SpriteCanvas Paint(const SpriteEntry& entry) {
    SpriteCanvas canvas(entry.width, entry.height, entry.unitsWide);
    entry.draw(canvas);
    return canvas;
}

std::shared_ptr<engine::Sprite> Render(const SpriteEntry& entry) {
    return Paint(entry).ToSprite(entry.name);
}

// The pictures are independent, so they are painted on every core at once; the sprites
// themselves are made on the calling thread.
std::vector<std::shared_ptr<engine::Sprite>> RenderAll(const std::vector<SpriteEntry>& entries) {
    std::vector<std::vector<std::uint8_t>> pixels(entries.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic increment hands each index to exactly one thread. A thread writes only the
        // slot it took, and `pixels` already has its full size, so no lock is needed.
        for (std::size_t i = next++; i < entries.size(); i = next++) {
            pixels[i] = Paint(entries[i]).Rgba();
        }
    };
    // The core count may be reported as 0, which the clamp turns into no helpers. With 16 cores it
    // gives 7, which makes 8 painters with the calling thread.
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1u;
    {
        // The threads live only inside this block, since they use `pixels`, `next` and `work` by
        // reference and the buffers are moved out right after it.
        std::vector<engine::JoiningThread> threads;
        for (unsigned i = 0; i < helpers; ++i) {
            try {
                threads.emplace_back(work);
            } catch (const std::system_error&) {
                // No more threads to be had (a browser page has none): fewer hands paint.
                break;
            }
        }
        // The calling thread takes pictures too, so the table gets finished even when no helper
        // could be started.
        work();
    }
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Going by index keeps the sprites in table order, whichever thread painted them.
        sprites.push_back(std::make_shared<engine::Sprite>(
            entries[i].name, entries[i].width, entries[i].height, std::move(pixels[i])));
    }
    return sprites;
}

const std::vector<std::shared_ptr<engine::Sprite>>& Drawn() {
    static const std::vector<std::shared_ptr<engine::Sprite>> sprites = RenderAll(Entries());
    return sprites;
}

}  // namespace

void SpriteLibrary::RegisterAll() {
    for (const std::shared_ptr<engine::Sprite>& sprite : Drawn()) {
        engine::Resources::Register<engine::Sprite>("Textures/" + sprite->Name(), sprite);
    }
}

const std::vector<std::string>& SpriteLibrary::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const SpriteEntry& entry : Entries()) {
            all.push_back(entry.name);
        }
        return all;
    }();
    return names;
}

std::shared_ptr<engine::Sprite> SpriteLibrary::Draw(std::string_view name) {
    for (const SpriteEntry& entry : Entries()) {
        // The match is exact and case-sensitive, and the first entry with the name wins.
        if (entry.name == name) {
            return Render(entry);
        }
    }
    engine::Log::Error("SpriteLibrary: no sprite is called '" + std::string(name) + "'");
    return nullptr;
}

}  // namespace content
