/*
 * Turns a CSV text into a level in three steps: ParseCsv splits it into a rectangular grid of
 * strings, castToInt turns that into integers or rejects it as a whole, and createLevel walks the
 * result and builds objects. The walk keeps its place in members: OpenCluster stores the current
 * cluster and its opening cell, PlaceObject hangs objects under that cluster, and CloseCluster
 * measures from the stored opening. In column order, a cluster's opening cell therefore has to
 * come before its contents and its closing cell. An unreadable cell stops the whole build, while a
 * cell that cannot be placed is skipped.
 */
#include "world/level_generator.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "world/cluster_elements.h"
#include "world/platform_spawner_helper.h"

using namespace engine;

// The state a build works out for itself (re, co, clusterIndex, currentCluster, helperAvailable,
// zDisplacement) is not registered here.
static const auto kLevelGeneratorType = ComponentType<LevelGenerator>("LevelGenerator")
                                            .Field("levelTemplate", &LevelGenerator::levelTemplate)
                                            .Field("clusterBase", &LevelGenerator::clusterBase)
                                            .Field("levelObjects", &LevelGenerator::levelObjects)
                                            .Field("levelHelpers", &LevelGenerator::levelHelpers)
                                            .Field("helperList", &LevelGenerator::helperList)
                                            .Field("StartEndHelper", &LevelGenerator::StartEndHelper)
                                            .Field("useHelpers", &LevelGenerator::useHelpers)
                                            .Field("unitValue", &LevelGenerator::unitValue)
                                            .Method("readLevel", &LevelGenerator::readLevel);

namespace {

constexpr int kOpen = 88;
constexpr int kClose = 89;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

LevelGenerator::TextGrid LevelGenerator::ParseCsv(const std::string& text) {
    TextGrid rows;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();

        std::vector<std::string> cells;
        std::string cell;
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (quoted) {
                if (c == '"') {
                    // Inside quotes a doubled quote stands for one: "a""b" gives a"b. The extra
                    // step of i skips the second quote, which would otherwise end the quoted part.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        cell += '"';
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    cell += c;
                }
            } else if (c == '"') {
                quoted = true;
            } else if (c == ',') {
                cells.push_back(std::move(cell));
                cell.clear();
            } else {
                cell += c;
            }
        }
        // The last cell has no comma after it, so it is stored here. An empty line therefore still
        // gives one empty cell.
        cells.push_back(std::move(cell));
        rows.push_back(std::move(cells));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Every row gets the width of the longest. readLevel takes the column count from the first row
    // alone and createLevel indexes every row with it, so a shorter row would be read past its
    // end.
    size_t width = 0;
    for (const auto& r : rows) width = std::max(width, r.size());
    for (auto& r : rows) r.resize(width);
    return rows;
}

// `out` is written only when the result is true. " 12 " gives 12 and "+5" gives 5, while "1.5" and
// a lone "-" are refused.
bool LevelGenerator::CellToInt(const std::string& cell, int& out) {
    size_t b = 0, e = cell.size();
    while (b < e && IsBlank(cell[b])) ++b;
    while (e > b && IsBlank(cell[e - 1])) --e;
    // A cell of blanks only counts as empty, like a cell with nothing in it.
    if (b == e) {
        out = -1;
        return true;
    }
    const std::string digits = cell.substr(b, e - b);
    size_t i = 0;
    if (digits[0] == '+' || digits[0] == '-') i = 1;
    if (i == digits.size()) return false;
    // strtoll stops quietly at the first character it cannot use, so without this check "12x"
    // would pass as 12.
    for (size_t k = i; k < digits.size(); ++k)
        if (digits[k] < '0' || digits[k] > '9') return false;
    // strtoll sets errno on overflow but does not clear it on success; a leftover ERANGE would
    // reject a good cell. The limits below catch values such as 3000000000, which fit a long long
    // but not an int.
    errno = 0;
    const long long v = std::strtoll(digits.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

void LevelGenerator::Start() {
    readLevel();
}

std::string LevelGenerator::TemplateLabel() const {
    if (!levelTemplate) return "(none)";
    return levelTemplate->resourcePath().empty() ? levelTemplate->name() : levelTemplate->resourcePath();
}

// Each call builds from the template anew: clusters from an earlier call are not removed, and
// clusterIndex goes on counting.
void LevelGenerator::readLevel() {
    if (!levelTemplate) {
        Log::Warning("LVL_GEN --> No level template found");
        return;
    }
    const TextGrid cells = ParseCsv(levelTemplate->text());
    re = static_cast<int>(cells.size());
    co = re > 0 ? static_cast<int>(cells.front().size()) : 0;
    if (!castToInt(cells)) return;
    createLevel();
}

bool LevelGenerator::castToInt(const TextGrid& cells) {
    // Filled on the side and moved in at the end, so levelTemplateGrid holds either a complete
    // grid or nothing.
    std::vector<std::vector<int>> grid(cells.size());
    for (size_t r = 0; r < cells.size(); ++r) {
        grid[r].resize(cells[r].size());
        for (size_t c = 0; c < cells[r].size(); ++c) {
            if (!CellToInt(cells[r][c], grid[r][c])) {
                // One bad cell spoils the whole template: nothing is built from it.
                Log::Error(Str("LVL_GEN --> ", TemplateLabel(), ": row ", r + 1, ", column ", c + 1, ": \"",
                               cells[r][c], "\" is not an integer; no clusters built"));
                levelTemplateGrid.clear();
                return false;
            }
        }
    }
    levelTemplateGrid = std::move(grid);
    return true;
}

// Columns run outside and rows inside, so a cluster covers a stretch of columns. An object in the
// same column as an opening cell belongs to the new cluster only if it stands in a lower row.
void LevelGenerator::createLevel() {
    for (int a = 0; a < co; ++a) {
        for (int i = 0; i < re; ++i) {
            const int v = levelTemplateGrid[static_cast<size_t>(i)][static_cast<size_t>(a)];
            // The three tests are not exclusive: 88 and 89 also reach PlaceObject, which logs and
            // returns when levelObjects has no entry at that index.
            if (v == kClose) CloseCluster(i, a);
            if (v == kOpen) OpenCluster(i, a);
            if (v >= 0) PlaceObject(v, i, a);
        }
    }
}

// The box is as wide as the distance between the two marker columns: opened in column 2 and closed
// in column 12 with a unit of 1.4, it is 14 wide. The height of every pivot comes from the opening
// row, so row 3 gives -4.2; the closing row plays no part.
void LevelGenerator::CloseCluster(int row, int column) {
    if (!currentCluster) {
        Log::Warning(Str("LVL_GEN --> ", TemplateLabel(), ": a cluster is closed at row ", row + 1,
                         ", column ", column + 1, " with no cluster open; skipped"));
        return;
    }
    if (auto* box = currentCluster->gameObject()->GetComponent<BoxCollider>())
        box->size = Vector3(static_cast<float>(column - openColumn_) * unitValue, 1, 15.5f);
    const float height = -(static_cast<float>(openRow_) * unitValue);
    // The groups are centred before the cluster, because the cluster's own mean is then taken from
    // their new positions.
    if (auto* groups = currentCluster->gameObject()->GetComponent<ClusterElements>()) {
        for (const Ref<Transform>* g : {&groups->Coins, &groups->Matchers, &groups->Geometry,
                                        &groups->PowerUps, &groups->Hazards, &groups->Decoration})
            CenterOnChildred(g->get(), height);
    }
    CenterOnChildred(currentCluster.get(), height);
}

void LevelGenerator::OpenCluster(int row, int column) {
    if (!clusterBase) {
        Log::Error(Str("LVL_GEN --> ", TemplateLabel(), ": no cluster base to open a cluster at row ",
                       row + 1, ", column ", column + 1));
        return;
    }
    openRow_ = row;
    openColumn_ = column;
    GameObject* cluster =
        Instantiate(clusterBase.get(),
                    Vector3(static_cast<float>(column) * unitValue, -static_cast<float>(row) * unitValue, 0),
                    Quaternion::identity());
    if (!cluster) return;
    // Names count from 1: the first cluster ends in "ClusterX.1".
    cluster->SetName(Str("TB_LVX_ClusterX.", clusterIndex + 1));
    ++clusterIndex;
    currentCluster = Ref<Transform>(cluster->transform());
}

// Value `v` indexes both levelObjects and levelHelpers, so the two lists have to be kept in the
// same order.
void LevelGenerator::PlaceObject(int v, int row, int column) {
    const size_t index = static_cast<size_t>(v);
    if (index >= levelObjects.size() || !levelObjects[index]) {
        Log::Write(LogLevel::Info, Str("LVL_GEN --> No level object ", v, " found"));
        return;
    }
    if (!currentCluster) {
        Log::Warning(Str("LVL_GEN --> ", TemplateLabel(), ": object ", v, " at row ", row + 1, ", column ",
                         column + 1, " has no cluster open; skipped"));
        return;
    }
    GameObject* objectTemplate = levelObjects[index].get();
    // Has to run before the helper test below, since it also sets helperAvailable and
    // zDisplacement for this object. Without a group the object hangs directly under the cluster.
    Transform* group = getClusterCategory(objectTemplate->name());
    if (!group) group = currentCluster.get();
    const Quaternion rotation = currentCluster->rotation();
    const float x = static_cast<float>(column) * unitValue;
    const float y = -static_cast<float>(row) * unitValue;
    // A category without a helper, such as geometry, gets the object itself even when useHelpers
    // is on. A helper sits half a unit lower: row 2 with a unit of 1.4 gives -2.8 for an object
    // and -3.5 for a helper.
    if (useHelpers && helperAvailable) {
        // The copy's enable step spawns at once and may destroy things, the copy itself included.
        const Ref<GameObject> helper(Instantiate(
            helperAvailable.get(), Vector3(x, y - 0.5f * unitValue, zDisplacement), rotation, group));
        if (!helper) return;
        auto* spawner = helper->GetComponent<PlatformSpawnerHelper>();
        if (!spawner || spawner->waves.empty() || spawner->waves.front().wave.empty()) {
            Log::Warning(Str("LVL_GEN --> the helper ", helper->name(), " has no first wave entry to set"));
        } else if (index >= levelHelpers.size()) {
            Log::Warning(Str("LVL_GEN --> No level helper ", v, " found"));
        } else {
            spawner->waves.front().wave.front() = levelHelpers[index];
        }
    } else {
        Instantiate(objectTemplate, Vector3(x, y, 0), rotation, group);
    }
}

// The tests are case-sensitive and the first match wins, so a name with both "Coin" and "Hazard"
// counts as a coin. A name that matches none is geometry. A helperList that is too short yields an
// empty helper, not an error.
Transform* LevelGenerator::getClusterCategory(const std::string& objectName) {
    auto* groups = currentCluster ? currentCluster->gameObject()->GetComponent<ClusterElements>() : nullptr;
    auto helper = [this](size_t k) { return k < helperList.size() ? helperList[k] : Ref<GameObject>(); };
    auto pick = [&](Ref<Transform> ClusterElements::*group, Ref<GameObject> h, float z) -> Transform* {
        helperAvailable = h;
        zDisplacement = z;
        return groups ? (groups->*group).get() : nullptr;
    };
    if (objectName.find("Coin") != std::string::npos) return pick(&ClusterElements::Coins, helper(0), 0);
    if (objectName.find("Hazard") != std::string::npos) return pick(&ClusterElements::Hazards, helper(1), 0);
    if (objectName.find("Decoration") != std::string::npos)
        return pick(&ClusterElements::Decoration, helper(2), 5);
    if (objectName.find("Match") != std::string::npos) return pick(&ClusterElements::Matchers, helper(3), 0);
    if (objectName.find("PUP") != std::string::npos) return pick(&ClusterElements::PowerUps, helper(4), 0);
    return pick(&ClusterElements::Geometry, Ref<GameObject>(), 0);
}

// The children are detached first so that moving the pivot does not drag them along, then attached
// again. Children at x 2, 4 and 9 put the pivot at 5; a group without children goes to x 0.
void LevelGenerator::CenterOnChildred(Transform* group, float height) {
    if (!group) return;
    // Held by reference: a child detached from an inactive group is enabled on the way and may
    // destroy or add objects from its handlers.
    std::vector<Ref<Transform>> children;
    for (Transform* child : group->children()) children.emplace_back(child);
    Ref<Transform> self(group);
    // Summed before the detaching, while the whole set of children is still there to be measured.
    float sumX = 0;
    int count = 0;
    for (const auto& child : children) {
        if (!child) continue;
        sumX += child->position().x;
        ++count;
    }
    for (const auto& child : children)
        if (child) child->SetParent(nullptr, true);
    // The handlers run by the detaching may have destroyed the group itself, so it is checked
    // again before use.
    if (!self) return;
    const float meanX = count == 0 ? 0.0f : sumX / static_cast<float>(count);
    group->SetPosition(Vector3(meanX, height, 0));
    for (const auto& child : children)
        if (child && self) child->SetParent(group, true);
}
