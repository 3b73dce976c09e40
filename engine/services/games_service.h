#pragma once
// The platform games service's boards and achievements, and their local stand-in.
//
// The stand-in keeps its boards and achievements in SQLite: a file in the data folder for the
// game (opened by the application before the first scene), memory otherwise (tests). A board
// keeps each player's highest value; ranks run by value, highest first, and a tie goes to the
// player who reached the value first. An achievement keeps the highest percent reported.
//
// Answers reach their callbacks on the main thread on a later frame, through the world's net
// module, and never once the owner given at the call has been destroyed. Reports while nobody is
// signed in answer failure. The board and achievement screens are simple overlays with a Close
// button ("GamesServiceOverlay").

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/net/rest_client.h"

struct sqlite3;

namespace engine {

class GameObject;

struct BoardEntry {
    std::string playerId;
    std::string displayName;
    int64_t value = 0;
    int rank = 0;  // 1 = best
};

struct BoardScores {
    std::string boardId;
    // The board's entries, best first.
    std::vector<BoardEntry> scores;
    // The signed-in player's entry, when the board holds one.
    std::optional<BoardEntry> own;
    int total = 0;
};

struct AchievementProgress {
    std::string id;
    double percent = 0;
    bool completed() const { return percent >= 100.0; }
};

class GamesService {
public:
    static GamesService& Instance();
    ~GamesService();

    // The store: a file path, or ":memory:". Until opened, the service uses a memory store.
    // A store that cannot be opened is logged and the service falls back to memory.
    bool OpenStore(const std::string& path);
    const std::string& storePath() const { return path_; }
    // The game's own store file in the data folder.
    static std::string DefaultStorePath();

    // The signed-in player (an empty id signs out).
    void SetPlayer(const std::string& playerId, const std::string& displayName);
    bool signedIn() const { return !playerId_.empty(); }
    const std::string& playerId() const { return playerId_; }

    using Done = std::function<void(bool)>;
    // Keeps the higher of the stored and the reported value for the signed-in player.
    void ReportScore(int64_t value, const std::string& boardId, Done done, const RestOwner& owner = {});
    // The whole board (all-time scope), with the player's own entry and the board's size.
    void LoadScores(const std::string& boardId, std::function<void(const BoardScores&)> done,
                    const RestOwner& owner = {});
    // Keeps the higher of the stored and the reported percent (0..100) for the signed-in player.
    void ReportProgress(const std::string& achievementId, double percent, Done done,
                        const RestOwner& owner = {});
    void LoadAchievements(std::function<void(const std::vector<AchievementProgress>&)> done,
                          const RestOwner& owner = {});

    // The screens: one board, every board, the achievements. Opening one closes the other.
    void ShowLeaderboardUI(const std::string& boardId);
    void ShowAllLeaderboardsUI();
    void ShowAchievementsUI();
    void CloseUI();
    bool uiOpen() const;

    // Reads now, for the screens and for tests.
    BoardScores ReadBoard(const std::string& boardId) const;
    std::vector<AchievementProgress> ReadAchievements(const std::string& playerId) const;

    // --- for tests and the playable build ---
    // Another player's best value (kept like a report of theirs).
    void SeedScore(const std::string& boardId, const std::string& playerId, const std::string& displayName,
                   int64_t value);
    // Every later report to this board or achievement answers `ok` (true again clears it).
    void ScriptReportResult(const std::string& id, bool ok);
    // Every screen opened, in order: "board <id>", "boards", "achievements".
    const std::vector<std::string>& uiJournal() const { return uiJournal_; }
    // Back to an empty memory store, nobody signed in, no scripts, an empty journal.
    void Reset();

private:
    GamesService();
    void EnsureStore();
    bool Exec(const char* sql) const;
    bool Answer(const std::string& id) const;
    void Post(const RestOwner& owner, std::function<void()> answer);
    void Upsert(const std::string& boardId, const std::string& playerId, const std::string& displayName,
                int64_t value);
    void OpenOverlay(const std::string& title, const std::vector<std::string>& lines, int highlight);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string playerId_;
    std::string displayName_;
    std::map<std::string, bool> scripted_;
    std::vector<std::string> uiJournal_;
    Ref<GameObject> overlay_;
};

}  // namespace engine
