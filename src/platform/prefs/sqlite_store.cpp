#include "platform/prefs/sqlite_store.h"

#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/files/persist.h"

namespace fs = std::filesystem;

namespace sp {
namespace {

#if defined(__EMSCRIPTEN__)
// A page has no shared memory for WAL's index: a rollback journal, deleted at each commit, so
// that the file the page writes back to IndexedDB holds the whole save.
constexpr const char* kJournalPragma = "PRAGMA journal_mode=DELETE";
constexpr const char* kJournalMode = "delete";
#else
constexpr const char* kJournalPragma = "PRAGMA journal_mode=WAL";
constexpr const char* kJournalMode = "wal";
#endif

// WAL keeps the file sound through any crash: a commit is one append to the log, and a torn
// append is discarded on the next open. synchronous=FULL syncs the log at every commit, so a
// flushed write also survives a power cut or an OS crash, not only a killed process (NORMAL
// may lose the last commits there). Flushes are rare (scene changes, a claimed prize, a
// sign-out), so the millisecond a sync costs is never felt in play.
constexpr const char* kSynchronous = "PRAGMA synchronous=FULL";
// Another copy of the game on the same data directory holds the lock only for a commit.
constexpr int kBusyTimeoutMs = 1000;
// The first findings of an integrity check say enough; a badly damaged file has hundreds.
constexpr size_t kMaxVerdict = 200;
constexpr int kTypeInt = 0;
constexpr int kTypeText = 1;
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL, int_value INTEGER, text_value TEXT)";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs (key, type, int_value, text_value) VALUES (?1, ?2, ?3, ?4)";
const std::vector<std::string> kColumns = {"key", "type", "int_value", "text_value"};
constexpr uintmax_t kWalHeader = 32;
constexpr uintmax_t kWalFrameHeader = 24;

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_ROW or SQLITE_DONE, or the error of preparing or stepping.
  int step() { return rc_ = stmt_ ? sqlite3_step(stmt_) : rc_; }
  std::string text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

// Damage is a reason to set the file aside; anything else (locked, unreadable, out of memory)
// is not, and the player's file stays where it is.
bool isDamage(int rc) { return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT; }

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

fs::path withSuffix(const fs::path& p, const char* suffix) { return fs::path(p.string() + suffix); }

bool taken(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// A row of (key, type, int_value, text_value) as a value of its type; false when it fits none.
bool readRow(sqlite3_stmt* s, std::string& key, PrefValue& value) {
  const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  key = k ? std::string(k, static_cast<size_t>(sqlite3_column_bytes(s, 0))) : std::string();
  const int type = sqlite3_column_int(s, 1);
  const sqlite3_int64 number = sqlite3_column_int64(s, 2);
  if (type == kTypeInt && sqlite3_column_type(s, 2) == SQLITE_INTEGER &&
      number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
    value = static_cast<int32_t>(number);
    return true;
  }
  if (type == kTypeText && sqlite3_column_type(s, 3) == SQLITE_TEXT) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
    value = t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, 3))) : std::string();
    return true;
  }
  return false;
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(const fs::path& dir, Mode mode) : path_(dir / kFileName) { open(mode); }

SqlitePrefStore::~SqlitePrefStore() {
  SqlitePrefStore::flush();  // this store's own: nothing derived is left to call
  closeConnection();
}

void SqlitePrefStore::open(Mode mode) {
  std::string why;
  if (mode == Mode::ReadOnly) {
    if (!readOnly(why)) values_.clear();  // nothing saved yet, or nothing readable: a fresh game
    Log::error("Prefs: " + path_.string() + " is only read in this run; progress will not be saved");
    return;
  }
  std::error_code ec;
  fs::create_directories(path_.parent_path(), ec);
  const fs::path log = withSuffix(path_, "-wal");
  const uintmax_t logBytes = taken(log) ? fs::file_size(log, ec) : 0;
  Check check = Check::Unusable;
  std::map<std::string, PrefValue> kept;
  if (ec)
    why = ec.message();
  else if (openConnection(why))
    check = checkFile(why);
  if (check == Check::Bad) {
    kept = salvage();
    closeConnection();
    check = moveAside(why, kept.size()) && openConnection(why) ? checkFile(why) : Check::Unusable;
  }
  if (check == Check::Sound && sqlite3_db_readonly(db_, "main") == 1) {
    why = "the file is read-only";
    check = Check::Unusable;
  }
  if (check == Check::Sound && setUp(why) && load(why)) {
    discardStaleLog(logBytes);
    for (auto& [key, value] : kept) set(key, std::move(value));
    if (!kept.empty()) flush();
    return;
  }
  closeConnection();
  values_.clear();
  std::string readWhy;
  if (readOnly(readWhy))
    Log::error("Prefs: cannot save to " + path_.string() + " (" + why +
               "); playing with its saved values, progress will not be saved");
  else
    Log::error("Prefs: cannot use " + path_.string() + " (" + why +
               "); preferences are kept in memory only, progress will not be saved");
}

bool SqlitePrefStore::openConnection(std::string& why) {
  return openConnection(why, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path_.string());
}

bool SqlitePrefStore::openConnection(std::string& why, int flags, const std::string& name) {
  const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    closeConnection();
    return false;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // A file under suspicion is only read: closing must not checkpoint its log into it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return true;
}

// The values of a store that cannot be written, read once into memory. Where even the log's
// index cannot be made (a read-only directory), the file is read as it stands: every flush
// checkpointed, so it holds the progress.
bool SqlitePrefStore::readOnly(std::string& why) {
  for (const std::string& name : {path_.string(), "file:" + path_.string() + "?immutable=1"}) {
    values_.clear();
    const bool read = openConnection(why, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, name) && load(why);
    closeConnection();
    if (read) return true;
  }
  values_.clear();
  return false;
}

// Every row of a damaged table that can still be read, in rowid order, hopping over damage
// (ever further, a bounded number of times) to reach the intact pages after it.
std::map<std::string, PrefValue> SqlitePrefStore::salvage() {
  std::map<std::string, PrefValue> out;
  sqlite3_int64 after = std::numeric_limits<sqlite3_int64>::min();
  for (int hop = 0; hop < 62; ++hop) {
    Statement rows(db_, "SELECT key, type, int_value, text_value, rowid FROM prefs WHERE rowid > ?1 ORDER BY rowid");
    if (!rows.get()) break;
    sqlite3_bind_int64(rows.get(), 1, after);
    int rc;
    while ((rc = rows.step()) == SQLITE_ROW) {
      after = sqlite3_column_int64(rows.get(), 4);
      std::string key;
      PrefValue value;
      if (readRow(rows.get(), key, value)) out.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc == SQLITE_DONE || after == std::numeric_limits<sqlite3_int64>::min()) break;
    after += sqlite3_int64(1) << hop;
  }
  return out;
}

// After a kill in the middle of a flush, or damage, the log holds bytes beyond its last whole
// commit; SQLite ignores them silently, and the player should hear of it in the log.
void SqlitePrefStore::discardStaleLog(uintmax_t logBytes) {
  if (logBytes == 0) return;
  int frames = 0;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &frames, nullptr) != SQLITE_OK) return;
  Statement size(db_, "PRAGMA page_size");
  if (size.step() != SQLITE_ROW) return;
  const uintmax_t page = static_cast<uintmax_t>(sqlite3_column_int64(size.get(), 0));
  const uintmax_t used = frames > 0 ? kWalHeader + static_cast<uintmax_t>(frames) * (page + kWalFrameHeader) : 0;
  if (logBytes > used)
    Log::warning("Prefs: discarded " + std::to_string(logBytes - used) + " bytes of " + path_.filename().string() +
                 "-wal that held no whole save (an unfinished or damaged flush)");
}

SqlitePrefStore::Check SqlitePrefStore::checkFile(std::string& why) {
  {
    Statement integrity(db_, "PRAGMA integrity_check");
    const int rc = integrity.step();
    if (rc != SQLITE_ROW) {
      why = sqlite3_errmsg(db_);
      return isDamage(rc) ? Check::Bad : Check::Unusable;
    }
    if (const std::string verdict = integrity.text(0); verdict != "ok") {
      why = "integrity check: " + verdict.substr(0, kMaxVerdict);
      return Check::Bad;
    }
  }
  bool anyTable = false;
  {
    Statement tables(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    if (tables.step() != SQLITE_ROW) {
      why = sqlite3_errmsg(db_);
      return Check::Unusable;
    }
    anyTable = sqlite3_column_int(tables.get(), 0) > 0;
  }
  std::vector<std::string> columns;
  bool keyIsPrimary = false;
  Statement info(db_, "PRAGMA table_info(prefs)");
  int rc;
  while ((rc = info.step()) == SQLITE_ROW) {
    columns.push_back(info.text(1));
    if (columns.back() == "key") keyIsPrimary = sqlite3_column_int(info.get(), 5) == 1;
  }
  if (rc != SQLITE_DONE) {
    why = sqlite3_errmsg(db_);
    return Check::Unusable;
  }
  if (columns.empty() && !anyTable) return Check::Sound;  // a new, empty file
  if (columns != kColumns || !keyIsPrimary) {
    why = columns.empty() ? "no preference table" : "unexpected preference table layout";
    return Check::Bad;
  }
  return Check::Sound;
}

bool SqlitePrefStore::setUp(std::string& why) {
  {
    Statement journal(db_, kJournalPragma);
    if (journal.step() != SQLITE_ROW) {
      why = sqlite3_errmsg(db_);
      return false;
    }
    if (const std::string mode = journal.text(0); mode != kJournalMode)
      Log::warning("Prefs: journal mode is " + mode + ", not " + kJournalMode);
  }
  if (!exec(db_, kSynchronous) || !exec(db_, kCreateTable) ||
      sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK) {
    why = sqlite3_errmsg(db_);
    return false;
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return true;
}

bool SqlitePrefStore::load(std::string& why) {
  Statement rows(db_, "SELECT key, type, int_value, text_value FROM prefs");
  int rc;
  while ((rc = rows.step()) == SQLITE_ROW) {
    std::string key;
    PrefValue value;
    if (readRow(rows.get(), key, value))
      values_.emplace(std::move(key), std::move(value));
    else
      Log::error("Prefs: ignored the unreadable value of \"" + key + "\"");
  }
  if (rc != SQLITE_DONE) {
    why = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

// The damaged file and its log go aside under one new name (SQLite pairs "<name>-wal" with
// "<name>"), so nothing is lost and a stale log can never be replayed into the fresh store.
bool SqlitePrefStore::moveAside(std::string& why, size_t kept) {
  const std::string base = path_.string() + ".corrupt-" + timestamp();
  fs::path target;
  for (int n = 0; n < 1000 && target.empty(); ++n) {
    const fs::path candidate = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    if (!taken(candidate) && !taken(withSuffix(candidate, "-wal")) && !taken(withSuffix(candidate, "-shm")))
      target = candidate;
  }
  if (target.empty()) {
    why += "; no free name to move it to";
    return false;
  }
  std::error_code ec;
  fs::rename(path_, target, ec);
  for (const char* suffix : {"-wal", "-shm"})
    if (!ec && taken(withSuffix(path_, suffix))) fs::rename(withSuffix(path_, suffix), withSuffix(target, suffix), ec);
  if (ec) {
    why += "; cannot move it aside: " + ec.message();
    return false;
  }
  Log::error("Prefs: " + path_.filename().string() + " is corrupt (" + why + "); moved it to " +
             target.filename().string() + " and started fresh preferences with the " + std::to_string(kept) +
             " values it could still read");
  return true;
}

void SqlitePrefStore::closeConnection() {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

int32_t SqlitePrefStore::getInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

std::string SqlitePrefStore::getString(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string();
}

void SqlitePrefStore::setInt(const std::string& key, int32_t value) { set(key, PrefValue(value)); }

void SqlitePrefStore::setString(const std::string& key, const std::string& value) { set(key, PrefValue(value)); }

// An unchanged value is already saved or already pending, so it queues nothing.
void SqlitePrefStore::set(const std::string& key, PrefValue value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
    if (it->second == value) return;
    it->second = std::move(value);
  }
  pending_.insert(key);
}

bool SqlitePrefStore::flush() {
  if (!db_) {  // said once, at open
    pending_.clear();
    return false;
  }
  if (pending_.empty()) return true;
  std::string why;
  if (writePending(why)) {
    pending_.clear();
    // The main file takes the commit at once, so a damaged log can never cost progress.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
      Log::warning(std::string("Prefs: saved, but could not checkpoint the log (") + sqlite3_errmsg(db_) + ")");
    persistDataDir();
    return true;
  }
  if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
  Log::error("Prefs: could not save " + std::to_string(pending_.size()) + " changes (" + why + "); will retry");
  return false;
}

bool SqlitePrefStore::writePending(std::string& why) {
  auto fail = [&] {
    why = sqlite3_errmsg(db_);
    return false;
  };
  if (!exec(db_, "BEGIN IMMEDIATE")) return fail();
  for (const std::string& key : pending_) {
    const PrefValue& value = values_.at(key);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* i = std::get_if<int32_t>(&value)) {
      sqlite3_bind_int(upsert_, 2, kTypeInt);
      sqlite3_bind_int(upsert_, 3, *i);
      sqlite3_bind_null(upsert_, 4);
    } else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_int(upsert_, 2, kTypeText);
      sqlite3_bind_null(upsert_, 3);
      sqlite3_bind_text(upsert_, 4, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) why = sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    if (rc != SQLITE_DONE) return false;
  }
  return exec(db_, "COMMIT") || fail();
}

}  // namespace sp
