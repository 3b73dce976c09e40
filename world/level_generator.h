#pragma once
// LevelGenerator: builds a level's clusters from a CSV grid when its object starts. Each cell is
// empty or an integer: 88 opens a cluster (a copy of `clusterBase`), 89 closes it (sizes its box
// collider and re-centres its groups), and any value n >= 0 places object n of `levelObjects`,
// or the helper of its kind, into the group chosen by the object's name. Cell (row r, column c)
// stands for the world point (c, -r, 0) x `unitValue`; cells are taken column by column.

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "world/prefabs_enum.h"

class LevelGenerator : public engine::Component {
public:
    // The raw grid of a CSV text: rows by line feed (a carriage return before it dropped), cells
    // by comma, a cell in double quotes with "" for a quote; short rows padded with empty cells.
    using TextGrid = std::vector<std::vector<std::string>>;
    static TextGrid ParseCsv(const std::string& text);
    // A cell as the builder reads it: -1 when empty (or blank), else a 32-bit decimal integer
    // with optional blanks around it; false when the cell is neither.
    static bool CellToInt(const std::string& cell, int& out);

    engine::Ref<engine::TextAsset> levelTemplate;
    std::vector<std::vector<int>> levelTemplateGrid;
    engine::Ref<engine::GameObject> clusterBase;
    std::vector<engine::Ref<engine::GameObject>> levelObjects;
    std::vector<PrefabsEnum> levelHelpers;
    // By category: 0 coins, 1 hazards, 2 decoration, 3 fruits, 4 power-ups.
    std::vector<engine::Ref<engine::GameObject>> helperList;
    engine::Ref<engine::Transform> StartEndHelper;
    bool useHelpers = false;
    float unitValue = 1.4f;
    int re = 0;
    int co = 0;
    int clusterIndex = 0;
    engine::Ref<engine::Transform> currentCluster;
    engine::Ref<engine::GameObject> helperAvailable;
    float zDisplacement = 0;

    void Start() override;
    void readLevel();
    // Every cell to an integer; false (logged with the row and column) on the first bad cell.
    bool castToInt(const TextGrid& cells);
    void createLevel();
    // The group for an object template's name; also sets `helperAvailable` and `zDisplacement`.
    engine::Transform* getClusterCategory(const std::string& objectName);
    // Moves the group's pivot to the mean x of its direct children at `height`, children kept.
    static void CenterOnChildred(engine::Transform* group, float height);

private:
    void CloseCluster(int row, int column);
    void OpenCluster(int row, int column);
    void PlaceObject(int value, int row, int column);
    std::string TemplateLabel() const;

    int openRow_ = 0;
    int openColumn_ = 0;
};
