#include "platform/prefs/sqlite_store.h"

#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace sp {
namespace {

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

}  // namespace

SqlitePrefStore::SqlitePrefStore(const fs::path& dir) : path_(dir / kFileName) { open(); }

SqlitePrefStore::~SqlitePrefStore() {
  flush();
  closeConnection();
}

void SqlitePrefStore::open() {
  std::string why;
  std::error_code ec;
  fs::create_directories(path_.parent_path(), ec);
  Check check = Check::Unusable;
  if (ec)
    why = ec.message();
  else if (openConnection(why))
    check = checkFile(why);
  if (check == Check::Bad) {
    closeConnection();
    check = moveAside(why) && openConnection(why) ? checkFile(why) : Check::Unusable;
  }
  if (check == Check::Sound && setUp(why) && load(why)) return;
  closeConnection();
  values_.clear();
  Log::error("Prefs: cannot use " + path_.string() + " (" + why + "); preferences are kept in memory only");
}

bool SqlitePrefStore::openConnection(std::string& why) {
  const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
    Statement journal(db_, "PRAGMA journal_mode=WAL");
    if (journal.step() != SQLITE_ROW) {
      why = sqlite3_errmsg(db_);
      return false;
    }
    if (const std::string mode = journal.text(0); mode != "wal")
      Log::warning("Prefs: journal mode is " + mode + ", not wal");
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
    sqlite3_stmt* s = rows.get();
    std::string key = rows.text(0);
    const int type = sqlite3_column_int(s, 1);
    const sqlite3_int64 number = sqlite3_column_int64(s, 2);
    if (type == kTypeInt && sqlite3_column_type(s, 2) == SQLITE_INTEGER &&
        number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max())
      values_.emplace(std::move(key), static_cast<int32_t>(number));
    else if (type == kTypeText && sqlite3_column_type(s, 3) == SQLITE_TEXT)
      values_.emplace(std::move(key), rows.text(3));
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
bool SqlitePrefStore::moveAside(std::string& why) {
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
             target.filename().string() + " and started fresh preferences");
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
  if (!db_) {
    if (!pending_.empty())
      Log::error("Prefs: " + std::to_string(pending_.size()) + " changes not saved: preferences are kept in memory only");
    pending_.clear();
    return false;
  }
  if (pending_.empty()) return true;
  std::string why;
  if (writePending(why)) {
    pending_.clear();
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
