/*
 * Provides leaderboards and achievements from a local SQLite store and draws simple overlay
 * screens for them. Reports and loads touch the store immediately, capture the outcome by value,
 * and hand the callback to the current world's NetModule for delivery. Scores and progress only
 * ever rise in the store, so a lower report is accepted but changes nothing. The screens skip that
 * delivery path: they read the store directly, turn rows into text lines and build one overlay,
 * replacing the previous one. Report and load calls open an in-memory store if none is open yet,
 * whereas the screens then simply show an empty list.
 */
#include "engine/services/games_service.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/overlay_ui.h"
#include "engine/storage/folders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

using namespace overlay_ui;

// The composite keys allow one score per board and player and one progress row per achievement and
// player, which is what the upserts below conflict on. IF NOT EXISTS lets the schema run each time
// a store is opened.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY, name TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, player TEXT NOT NULL, value INTEGER NOT NULL,"
    " seq INTEGER NOT NULL, PRIMARY KEY(board, player));"
    "CREATE TABLE IF NOT EXISTS achievements(id TEXT NOT NULL, player TEXT NOT NULL, percent REAL NOT NULL,"
    " PRIMARY KEY(id, player));";

// One prepared statement; every outside text goes in as a bound parameter.
class Statement {
public:
    // A null database or a failed prepare leaves the handle null. Binds then do nothing, Step
    // returns SQLITE_ERROR, and finalizing null is harmless, so callers may chain calls without
    // testing first.
    Statement(sqlite3* db, const char* sql) {
        if (db && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            Log::Error(std::string("Games service store: ") + sqlite3_errmsg(db));
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // Copying is ruled out because two owners would finalize the same handle twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }
    Statement& Bind(int i, const std::string& s) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the string may go away before Step.
        // Parameter indexes start at 1, while the column readers below count from 0.
        if (stmt_) sqlite3_bind_text(stmt_, i, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, int64_t v) {
        if (stmt_) sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& Bind(int i, double v) {
        if (stmt_) sqlite3_bind_double(stmt_, i, v);
        return *this;
    }
    // SQLITE_ROW while rows come, SQLITE_DONE at the end.
    int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    // Column readers are valid only after Step has returned SQLITE_ROW. A NULL column gives an
    // empty string, since building a std::string from a null pointer is undefined.
    std::string Text(int col) const {
        const unsigned char* t = sqlite3_column_text(stmt_, col);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    double Real(int col) const { return sqlite3_column_double(stmt_, col); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Row limit for the three screens; a single board may add one more row for the player's own place.
constexpr int kShownRows = 10;

}  // namespace

GamesService& GamesService::Instance() {
    static GamesService service;
    return service;
}

GamesService::GamesService() = default;

GamesService::~GamesService() {
    // sqlite3_close refuses while statements are unfinalized; each Statement here is a local, so
    // none outlives the method that made it.
    if (db_) sqlite3_close(db_);
}

std::string GamesService::DefaultStorePath() {
    return Folders::DataFolder() + "/games_service.sqlite";
}

bool GamesService::Exec(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    Log::Error(std::string("Games service store: ") + (error ? error : "unknown error"));
    // SQLite allocates the message, so its own free function must release it; null is accepted.
    sqlite3_free(error);
    return false;
}

// Returns true only if the requested store opened and took its schema. Otherwise it switches to an
// in-memory store and returns false, so the service keeps working but the data ends with the
// connection. The old connection is closed first either way.
bool GamesService::OpenStore(const std::string& path) {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    path_ = path;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
        SQLITE_OK) {
        db_ = db;
        // Waits up to two seconds for a lock held by another connection before a statement fails
        // as busy.
        sqlite3_busy_timeout(db_, 2000);
        if (Exec("PRAGMA journal_mode=WAL;") && Exec(kSchema)) return true;
    } else {
        Log::Error("Games service store: cannot open " + path + ": " +
                   (db ? sqlite3_errmsg(db) : "out of memory"));
    }
    // SQLite usually hands back a handle even when opening fails, and it must still be closed.
    // This also covers a file that opened but rejected the journal mode or the schema.
    if (db) sqlite3_close(db);
    db_ = nullptr;
    Log::Warning("Games service store: boards and achievements are kept in memory only");
    path_ = ":memory:";
    sqlite3_open(":memory:", &db_);
    Exec(kSchema);
    return false;
}

void GamesService::EnsureStore() {
    if (!db_) OpenStore(":memory:");
}

void GamesService::SetPlayer(const std::string& playerId, const std::string& displayName) {
    playerId_ = playerId;
    // An empty id clears the name too and leaves the store untouched; rows saved for the earlier
    // player remain.
    displayName_ = playerId.empty() ? std::string() : displayName;
    if (playerId_.empty()) return;
    EnsureStore();
    Statement st(
        db_,
        "INSERT INTO players(id, name) VALUES(?1, ?2) ON CONFLICT(id) DO UPDATE SET name = excluded.name");
    st.Bind(1, playerId_).Bind(2, displayName_).Step();
}

bool GamesService::Answer(const std::string& id) const {
    auto it = scripted_.find(id);
    // An id without a script succeeds. Since a scripted success erases its entry, the map holds
    // failures only.
    return it == scripted_.end() || it->second;
}

// Callers work out their result first and pass a closure holding it, so the answer reflects the
// store at the time of the request. Without a world the callback never runs, although a write made
// before this call stays.
void GamesService::Post(const RestOwner& owner, std::function<void()> answer) {
    World* world = World::Current();
    NetModule* net = world ? world->GetModule<NetModule>() : nullptr;
    if (!net) {
        Log::Warning("Games service: no world to answer in; the answer is dropped");
        return;
    }
    auto deliver = net->Track(owner, [answer = std::move(answer)](const HttpResult&) { answer(); });
    deliver(HttpResult{});
}

void GamesService::Upsert(const std::string& boardId, const std::string& playerId,
                          const std::string& displayName, int64_t value) {
    EnsureStore();
    {
        // The player row is written first so the board's join can find a name; a repeated id just
        // takes the latest name.
        Statement st(db_,
                     "INSERT INTO players(id, name) VALUES(?1, ?2) ON CONFLICT(id) DO UPDATE SET name = "
                     "excluded.name");
        st.Bind(1, playerId).Bind(2, displayName).Step();
    }
    // seq orders ties: it changes only when the value rises.
    Statement st(db_,
                 "INSERT INTO scores(board, player, value, seq) VALUES(?1, ?2, ?3,"
                 " (SELECT COALESCE(MAX(seq), 0) + 1 FROM scores))"
                 " ON CONFLICT(board, player) DO UPDATE SET value = excluded.value, seq = excluded.seq"
                 " WHERE excluded.value > scores.value");
    // Say A holds 500 with seq 3 and B then reaches 500 with seq 4: A ranks first. If A reports
    // 500 again, the WHERE clause rejects the update and seq 3 stays, so repeating a score does
    // not cost A the place. The next seq is taken across all boards, which still orders the rows
    // within each one.
    st.Bind(1, boardId).Bind(2, playerId).Bind(3, value);
    // An update skipped by the WHERE clause also ends in SQLITE_DONE, so a lower score is not
    // logged as an error.
    if (st.Step() != SQLITE_DONE) Log::Error(std::string("Games service store: ") + sqlite3_errmsg(db_));
}

void GamesService::ReportScore(int64_t value, const std::string& boardId, Done done, const RestOwner& owner) {
    // Decided before anything is written, so a scripted failure leaves the board as it was. A
    // report that is not a new best still answers true.
    bool ok = signedIn() && !boardId.empty() && Answer(boardId);
    if (ok) Upsert(boardId, playerId_, displayName_, value);
    Post(owner, [done = std::move(done), ok] {
        if (done) done(ok);
    });
}

BoardScores GamesService::ReadBoard(const std::string& boardId) const {
    BoardScores board;
    board.boardId = boardId;
    if (!db_) return board;
    // The left join keeps scores whose player has no row in the players table, and COALESCE turns
    // the missing name into an empty text.
    Statement st(
        db_,
        "SELECT s.player, COALESCE(p.name, ''), s.value FROM scores s LEFT JOIN players p ON p.id = s.player"
        " WHERE s.board = ?1 ORDER BY s.value DESC, s.seq ASC");
    st.Bind(1, boardId);
    while (st.Step() == SQLITE_ROW) {
        // Rank is the position in the sorted result, so tied players get different ranks: two
        // scores of 500 at the top become 1 and 2.
        BoardEntry e{st.Text(0), st.Text(1), st.Int(2), static_cast<int>(board.scores.size()) + 1};
        // Must be copied before the move on the next line empties the entry.
        if (!playerId_.empty() && e.playerId == playerId_) board.own = e;
        board.scores.push_back(std::move(e));
    }
    board.total = static_cast<int>(board.scores.size());
    return board;
}

void GamesService::LoadScores(const std::string& boardId, std::function<void(const BoardScores&)> done,
                              const RestOwner& owner) {
    EnsureStore();
    BoardScores board = ReadBoard(boardId);
    if (!signedIn()) board.own.reset();
    Post(owner, [done = std::move(done), board = std::move(board)] {
        if (done) done(board);
    });
}

void GamesService::ReportProgress(const std::string& achievementId, double percent, Done done,
                                  const RestOwner& owner) {
    // The finite test is needed because clamping does not remove a NaN.
    bool ok = signedIn() && !achievementId.empty() && std::isfinite(percent) && Answer(achievementId);
    if (ok) {
        EnsureStore();
        Statement st(db_,
                     "INSERT INTO achievements(id, player, percent) VALUES(?1, ?2, ?3)"
                     " ON CONFLICT(id, player) DO UPDATE SET percent = excluded.percent"
                     " WHERE excluded.percent > achievements.percent");
        // Limits the percentage to the range the screens expect: 120 is stored as 100 and -5 as 0.
        // A value below the stored one is ignored, yet the report still counts as done.
        st.Bind(1, achievementId).Bind(2, playerId_).Bind(3, std::clamp(percent, 0.0, 100.0));
        ok = st.Step() == SQLITE_DONE;
    }
    Post(owner, [done = std::move(done), ok] {
        if (done) done(ok);
    });
}

std::vector<AchievementProgress> GamesService::ReadAchievements(const std::string& playerId) const {
    std::vector<AchievementProgress> out;
    if (!db_) return out;
    Statement st(db_, "SELECT id, percent FROM achievements WHERE player = ?1 ORDER BY id");
    st.Bind(1, playerId);
    while (st.Step() == SQLITE_ROW) out.push_back({st.Text(0), st.Real(1)});
    return out;
}

void GamesService::LoadAchievements(std::function<void(const std::vector<AchievementProgress>&)> done,
                                    const RestOwner& owner) {
    EnsureStore();
    // When signed out the callback gets an empty list rather than an error.
    auto list = signedIn() ? ReadAchievements(playerId_) : std::vector<AchievementProgress>{};
    Post(owner, [done = std::move(done), list = std::move(list)] {
        if (done) done(list);
    });
}

void GamesService::SeedScore(const std::string& boardId, const std::string& playerId,
                             const std::string& displayName, int64_t value) {
    // Bypasses the sign-in test and the scripted results, but the rule that a score only rises
    // still applies.
    Upsert(boardId, playerId, displayName, value);
}

void GamesService::ScriptReportResult(const std::string& id, bool ok) {
    if (ok)
        scripted_.erase(id);
    else
        scripted_[id] = false;
}

void GamesService::Reset() {
    // Closing the overlay comes first; the fresh in-memory store at the end replaces whichever
    // store was open, without deleting its file.
    CloseUI();
    playerId_.clear();
    displayName_.clear();
    scripted_.clear();
    uiJournal_.clear();
    OpenStore(":memory:");
}

// --- the screens ----------------------------------------------------------------------------

void GamesService::ShowLeaderboardUI(const std::string& boardId) {
    // Recorded before anything is drawn, so the request is noted even when no world exists to show
    // it.
    uiJournal_.push_back("board " + boardId);
    BoardScores board = ReadBoard(boardId);
    std::vector<std::string> lines;
    int highlight = -1;
    for (const BoardEntry& e : board.scores) {
        if (static_cast<int>(lines.size()) >= kShownRows) break;
        // The index is taken before the push, so it is the zero-based row: rank 3 highlights row
        // 2.
        if (board.own && e.rank == board.own->rank) highlight = static_cast<int>(lines.size());
        lines.push_back(std::to_string(e.rank) + ".  " + e.displayName + "   " + std::to_string(e.value));
    }
    // A player outside the visible ranks gets an extra last row. At rank 25 the ten top rows come
    // first, then the player's own as row index 10, highlighted.
    if (board.own && board.own->rank > kShownRows) {
        highlight = static_cast<int>(lines.size());
        lines.push_back(std::to_string(board.own->rank) + ".  " + board.own->displayName + "   " +
                        std::to_string(board.own->value));
    }
    if (lines.empty()) lines.push_back("No scores yet");
    OpenOverlay(boardId + "  (" + std::to_string(board.total) + ")", lines, highlight);
}

void GamesService::ShowAllLeaderboardsUI() {
    uiJournal_.push_back("boards");
    std::vector<std::string> lines;
    if (db_) {
        Statement st(db_, "SELECT board, COUNT(*), MAX(value) FROM scores GROUP BY board ORDER BY board");
        while (st.Step() == SQLITE_ROW && static_cast<int>(lines.size()) < kShownRows)
            lines.push_back(st.Text(0) + "   " + std::to_string(st.Int(1)) + " players");
    }
    if (lines.empty()) lines.push_back("No scores yet");
    OpenOverlay("Leaderboards", lines, -1);
}

void GamesService::ShowAchievementsUI() {
    uiJournal_.push_back("achievements");
    std::vector<std::string> lines;
    for (const AchievementProgress& a : ReadAchievements(playerId_)) {
        if (static_cast<int>(lines.size()) >= kShownRows) break;
        // The cast cuts off the fraction, so 99.9 shows as 99% and 100% appears only at full
        // progress.
        lines.push_back(a.id + "   " + std::to_string(static_cast<int>(a.percent)) + "%");
    }
    if (lines.empty()) lines.push_back("No achievements yet");
    OpenOverlay("Achievements", lines, -1);
}

bool GamesService::uiOpen() const {
    return static_cast<bool>(overlay_);
}

void GamesService::CloseUI() {
    if (overlay_) Destroy(overlay_.get());
    // Cleared at once, so the screen counts as closed immediately and a second call finds nothing
    // to destroy.
    overlay_ = {};
}

void GamesService::OpenOverlay(const std::string& title, const std::vector<std::string>& lines,
                               int highlight) {
    // Runs before the world test, so at most one overlay is held and an old one is closed even if
    // no new one can be built.
    CloseUI();
    if (!World::Current()) return;
    GameObject* root = OverlayCanvas("GamesServiceOverlay", 900);
    // The dim backdrop takes every pointer, so the game under the screen stays untouched.
    GameObject* shade = Child(root, "Shade", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    shade->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
    // The panel grows with its content: 160 units for title, margins and button plus 44 per row,
    // so 11 rows give 644.
    const float height = 160.0f + 44.0f * static_cast<float>(lines.size());
    GameObject* panel = Child(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, height});
    panel->AddComponent<Image>()->color = Color(0.12f, 0.14f, 0.2f, 1);
    AddLabel(Child(panel, "Title", {0, 1}, {1, 1}, {0, -36}, {-40, 56}), title, 32, TextAnchor::MiddleCenter);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Rows hang from the panel's top edge at the same 44 unit pitch: row 0 sits at -90 and row
        // 2 at -178.
        GameObject* row = Child(panel, "Row" + std::to_string(i), {0, 1}, {1, 1},
                                {0, -90.0f - 44.0f * static_cast<float>(i)}, {-60, 40});
        // A highlight of -1 matches no row, which is how the lists without an own entry ask for
        // none.
        if (static_cast<int>(i) == highlight)
            row->AddComponent<Image>()->color = Color(0.95f, 0.75f, 0.2f, 0.35f);
        GameObject* text = Child(row, "Label", {0, 0}, {1, 1}, {0, 0}, {-20, 0});
        AddLabel(text, lines[i], 26, TextAnchor::MiddleLeft);
    }
    GameObject* close = Child(panel, "Close", {0.5f, 0}, {0.5f, 0}, {0, 44}, {200, 60});
    close->AddComponent<Image>()->color = Color(0.25f, 0.25f, 0.3f, 1);
    // The listener captures nothing and goes through the singleton, so it holds no pointer to the
    // overlay it destroys.
    close->AddComponent<Button>()->onClick.AddListener([] { GamesService::Instance().CloseUI(); });
    AddFillLabel(close, "Close", 28);
    overlay_ = Ref<GameObject>(root);
}

}  // namespace engine
