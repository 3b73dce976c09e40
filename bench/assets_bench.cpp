// Loading a 2,000-object scene file: plain objects with a transform and a component whose fields
// include references by path, and the same count made of template instances with overrides.
// The files are written to a temporary asset folder first.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/assets/resources.h"
#include "engine/core/field_traits.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/storage/folders.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One field of each kind the loader has to convert: number, integer, text, vector, colour, a
// reference to an object and a reference to a component.
class Walker : public Component {
public:
    float speed = 1;
    int lane = 0;
    std::string label;
    Vector3 direction;
    Color tint;
    Ref<GameObject> group;
    Ref<Transform> neighbour;
};
// The type name and the field names here are the keys WalkerComponent writes into the JSON, so a
// rename has to be made in both places.
const auto kWalker = ComponentType<Walker>("BenchWalker")
                         .Field("speed", &Walker::speed)
                         .Field("lane", &Walker::lane)
                         .Field("label", &Walker::label)
                         .Field("direction", &Walker::direction)
                         .Field("tint", &Walker::tint)
                         .Field("group", &Walker::group)
                         .Field("neighbour", &Walker::neighbour);

// Both scenes come to the same size: 100 groups of 20 are 2,000 objects, and so are 200 instances
// of a 10-object template.
constexpr int kGroups = 100;
constexpr int kPerGroup = 20;  // the group object and 19 children
constexpr int kInstances = 200;
constexpr int kPerTemplate = 10;

// The values vary with i so that neighbouring components differ: i = 9 gives speed 3.5, lane 0 and
// label "w9". The double braces around "ref" make an object with one key; a single pair would make
// an array of two strings.
Json WalkerComponent(int i, const std::string& group, const std::string& neighbour) {
    return Json{{"type", "BenchWalker"},
                {"fields",
                 {{"speed", 1.5 + i % 7},
                  {"lane", i % 3},
                  {"label", "w" + std::to_string(i)},
                  {"direction", {0, 0, 1}},
                  {"tint", "#80C0FF"},
                  {"group", {{"ref", group}}},
                  {"neighbour", {{"ref", neighbour}}}}}};
}

// For i = 25 this gives position (12.5, 0, 50) and a turn of 375 % 360 = 15 degrees about y.
Json Transform(int i) {
    return Json{
        {"position", {i * 0.5, 0, i * 2.0}}, {"rotation", {0, (i * 15) % 360, 0}}, {"scale", {1, 1, 1}}};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// scene can be loaded from it.
void Write(const fs::path& file, const Json& doc) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << doc.dump(1);
}

// Writes the benchmark's asset folder once and points the engine at it.
const fs::path& Folder() {
    // The static's initialiser runs on the first call only; later calls just return the path. The
    // process id keeps two runs at the same time out of each other's folder.
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("tb_assets_bench_" + std::to_string(getpid()));
        Json objects = Json::array();
        for (int g = 0; g < kGroups; ++g) {
            const std::string groupName = "Group_" + std::to_string(g);
            Json children = Json::array();
            for (int c = 1; c < kPerGroup; ++c) {
                const int i = g * kPerGroup + c;
                // The references form a ring within the group: Item_2 names Item_1, and so on,
                // while Item_1 names Item_19, which stands later in the file than the reference to
                // it.
                const std::string neighbour =
                    groupName + "/Item_" + std::to_string(c == 1 ? kPerGroup - 1 : c - 1);
                children.push_back(
                    Json{{"name", "Item_" + std::to_string(c)},
                         {"transform", Transform(i)},
                         {"components", Json::array({WalkerComponent(i, groupName, neighbour)})}});
            }
            objects.push_back(
                Json{{"name", groupName},
                     {"transform", Transform(g)},
                     {"components", Json::array({WalkerComponent(g, groupName, groupName + "/Item_1")})},
                     {"children", children}});
        }
        Write(f / "scenes" / "Plain2000.json", Json{{"objects", objects}});

        // Nine parts plus the template's root make the 10 objects of kPerTemplate. Their
        // references are paths from "row", although the instances are named Row_0 to Row_199.
        Json parts = Json::array();
        for (int c = 1; c < kPerTemplate; ++c)
            parts.push_back(Json{{"name", "Part_" + std::to_string(c)},
                                 {"transform", Transform(c)},
                                 {"components", Json::array({WalkerComponent(c, "row", "row/Part_1")})}});
        Write(f / "Prefabs" / "row.json",
              Json{{"components", Json::array({WalkerComponent(0, "row", "row/Part_1")})},
                   {"children", parts}});
        // An override is keyed by child, component type and field. Part_3 has speed 4.5 in the
        // template, and instance 7 changes it to 7.
        Json instances = Json::array();
        for (int i = 0; i < kInstances; ++i)
            instances.push_back(Json{{"template", "Prefabs/row"},
                                     {"name", "Row_" + std::to_string(i)},
                                     {"transform", {{"position", {0, 0, i * 10.0}}}},
                                     {"overrides", {{"Part_3", {{"BenchWalker", {{"speed", i}}}}}}}});
        Write(f / "scenes" / "Instances2000.json", Json{{"objects", instances}});
        Folders::SetAssetFolder(f.string());
        return f;
    }();
    return folder;
}

// The files are written before the loop, and making and destroying the world happens with the
// timer paused, so only LoadSceneNow is measured.
void LoadScene(benchmark::State& state, const char* scene) {
    Folder();
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        state.ResumeTiming();
        if (!world->LoadSceneNow(scene)) {
            state.SkipWithError("the scene did not load");
            // SkipWithError doesn't leave the loop by itself, hence the break; the counter then
            // keeps the count of the last load that worked, or 0.
            break;
        }
        state.PauseTiming();
        objects = world->ObjectCount();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}

void BM_LoadScene2000Objects(benchmark::State& state) {
    LoadScene(state, "Plain2000");
}
BENCHMARK(BM_LoadScene2000Objects)->Unit(benchmark::kMillisecond);

void BM_LoadScene2000ObjectsFromTemplates(benchmark::State& state) {
    LoadScene(state, "Instances2000");
}
BENCHMARK(BM_LoadScene2000ObjectsFromTemplates)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the temporary folder can be deleted after the
// last benchmark. With the error code overload a failed delete neither throws nor changes the exit
// status.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    return 0;
}
