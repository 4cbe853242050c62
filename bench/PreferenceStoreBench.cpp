// Saving the preference store with many keys: a save must stay linear in the number of keys
// (an ordered JSON object's member lookup once made 100k keys take 70 s a save).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/PreferenceStore.h"

namespace {

void SaveWithKeys(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("chamber-store-bench-" + std::to_string(::getpid())) /
                                       "prefs.json";
    {
        engine::PreferenceStore store(file);
        for (int key = 0; key < state.range(0); ++key) {
            store.SetInt("Save.Owned.Gun." + std::to_string(key), key);
            store.SetFloat("Skin.Progress." + std::to_string(key), 0.5f);
        }
        for (auto _ : state) {
            store.SetInt("Level", static_cast<int>(state.iterations()));
            benchmark::DoNotOptimize(store.Save());
        }
    }
    std::filesystem::remove_all(file.parent_path());
    state.SetComplexityN(state.range(0));
}

BENCHMARK(SaveWithKeys)
    ->RangeMultiplier(10)
    ->Range(100, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
