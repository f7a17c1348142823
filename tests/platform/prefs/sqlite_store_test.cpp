/*
 * Drives the preference store against real database files in a temporary directory. Values written
 * through one store are mostly read back through another, because a value read from the same store
 * may not have left memory. Damage is made with raw bytes or a separate SQLite connection, then a
 * store is opened and judged by its values, the files it moved aside and the logged error lines.
 * Stores flush when destroyed, so the blocks around them decide when data is on disk. The log is
 * shared by the whole process and has to be cleared before lines are counted.
 */
#include "platform/prefs/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "prefs_fixture.h"

namespace sp {
namespace {

namespace fs = std::filesystem;
using test::errorLines;
using test::readFile;
using test::writeFile;

// Runs statements on the database file with a connection of its own, as another program would.
void sql(const fs::path& file, const char* statements) {
  sqlite3* db = nullptr;
  // ASSERT only returns from this function, so the calling test goes on after a failed open; its
  // own checks have to notice the missing data.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  // SQLite allocated the message, so SQLite has to free it; a null pointer, as after success, is
  // allowed.
  sqlite3_free(err);
  sqlite3_close(db);
}

// The databases moved aside in dir, without their log files.
std::vector<fs::path> corruptCopies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // A moved database can have log files beside it with the same name plus a suffix. They are
    // left out so that the size of the result is the number of databases moved.
    if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      out.push_back(e.path());
  }
  return out;
}

// Each test gets its own directory and an empty log. Stores declared in a test body are destroyed
// before the fixture, so their last flush still finds the directory in place.
class SqliteStoreTest : public ::testing::Test {
 protected:
  SqliteStoreTest() {
    Log::setEchoToStderr(false);
    Log::clear();
  }
  fs::path db() const { return dir_.path() / "prefs.db"; }

  test::TempDir dir_;
};

TEST_F(SqliteStoreTest, ReadsWritesAndTypesMatchTheInterfaceAndSurviveAReopen) {
  // The batches are separate maps because one map holds a key once and is walked in key order.
  // Writing "Swap" first as a number and then as text needs two batches to keep that order.
  const std::map<std::string, PrefValue> writes[] = {
      {{"Level", 5}, {"GameOver", std::string("Crash")}},
      {{"Min", std::numeric_limits<int32_t>::min()}, {"Max", std::numeric_limits<int32_t>::max()}},
      {{"Neg", -1}, {"Zero", 0}, {"Empty", std::string()}},
      // Keys come from outside: quotes, SQL, unicode and the empty key are plain keys.
      {{"it's", 1}, {"a\"b", 2}, {"'); DROP TABLE prefs; --", std::string("x'y\"z")}},
      {{"ключ 🚗", std::string("вперёд ✓")}, {"", 42}},
      // A key holds one type at a time; the later write wins.
      {{"Swap", 7}}, {{"Swap", std::string("seven")}}, {{"Back", std::string("s")}}, {{"Back", 3}},
  };
  std::map<std::string, PrefValue> expected;
  {
    SqlitePrefStore store(dir_.path());
    ASSERT_TRUE(store.saves());
    EXPECT_EQ(store.getInt("Never"), 0);
    EXPECT_EQ(store.getInt("Never", 9), 9);
    EXPECT_EQ(store.getString("Never"), "");
    for (const auto& batch : writes)
      for (const auto& [key, value] : batch) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
          store.setInt(key, *i);
          EXPECT_EQ(store.getInt(key, 9), *i) << key;
          // Reading a key as the other type acts as if the key were absent: the caller's default
          // comes back, with no conversion such as 5 to "5".
          EXPECT_EQ(store.getString(key), "") << key;
        } else {
          store.setString(key, std::get<std::string>(value));
          EXPECT_EQ(store.getString(key), std::get<std::string>(value)) << key;
          EXPECT_EQ(store.getInt(key, 9), 9) << key;
        }
        expected[key] = value;
      }
    // The snapshot also tells a stored empty string or zero from a missing key, which the getters
    // with their defaults cannot do.
    EXPECT_EQ(store.snapshot(), expected);
    EXPECT_TRUE(store.flush());
  }
  SqlitePrefStore reopened(dir_.path());
  EXPECT_EQ(reopened.snapshot(), expected);
  EXPECT_EQ(reopened.getInt("Swap", 9), 9);
  EXPECT_EQ(reopened.getString("Swap"), "seven");
  EXPECT_EQ(reopened.getString("Back"), "");
  EXPECT_EQ(reopened.getInt("Back"), 3);
  EXPECT_TRUE(errorLines().empty());
}

TEST_F(SqliteStoreTest, OnlyFlushedWritesReachTheFileAndTheDestructorFlushes) {
  // Held by pointer so that the test can choose when the destructor runs while the rest of the
  // test goes on.
  auto writer = std::make_unique<SqlitePrefStore>(dir_.path());
  writer->setInt("Flushed", 1);
  ASSERT_TRUE(writer->flush());
  writer->setInt("Pending", 2);
  {
    // A second store opens the same file while the writer is still alive, and sees the state of
    // the last flush: "Pending" is still absent and gives the default of -1.
    SqlitePrefStore other(dir_.path());
    EXPECT_EQ(other.getInt("Flushed"), 1);
    EXPECT_EQ(other.getInt("Pending", -1), -1);
  }
  // No flush is called for "Pending", so the destructor is what has to write it.
  writer.reset();
  SqlitePrefStore reopened(dir_.path());
  EXPECT_EQ(reopened.getInt("Pending"), 2);
}

TEST_F(SqliteStoreTest, TheEngineSavesItsStoreAtEverySceneChangeAndOnQuit) {
  auto engine = std::make_unique<Engine>();
  engine->setPrefs(std::make_unique<SqlitePrefStore>(dir_.path()));
  engine->registerScene("Next", [](Scene&) {});
  engine->prefs().setInt("Level", 3);
  engine->loadSceneNow("Next");
  // Read through a separate store while the engine still runs, so the value must have been saved
  // by the scene change and not by shutdown.
  EXPECT_EQ(SqlitePrefStore(dir_.path()).getInt("Level"), 3);
  engine->prefs().setString("GameOver", "Crash");
  engine.reset();
  EXPECT_EQ(SqlitePrefStore(dir_.path()).getString("GameOver"), "Crash");
}

TEST_F(SqliteStoreTest, AFailedFlushReportsFalseAndKeepsTheChangesForTheNextFlush) {
  SqlitePrefStore store(dir_.path());
  store.setInt("Level", 4);
  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &blocker), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything, so the flush
  // finds the database locked.
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(store.flush());
  ASSERT_EQ(errorLines().size(), 1u);
  EXPECT_TRUE(errorLines()[0].starts_with("Prefs: could not save 1 changes (database is locked)"));
  sqlite3_exec(blocker, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);
  // Nothing is set again between the two flushes. The value can only arrive if the failed flush
  // kept its list of changes.
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(SqlitePrefStore(dir_.path()).getInt("Level"), 4);
}

// Each case leaves a bad prefs.db (and maybe stale log files) in a directory that also holds
// other files of the game.
struct Damage {
  const char* name;
  void (*make)(const fs::path& db);
};

const Damage kDamages[] = {
    {"not a database",
     [](const fs::path& db) {
       writeFile(db, "this is not a database, just text the disk was left with\n");
       // SQLite looks for its log under exactly these names. If they stayed behind, they would lie
       // beside the fresh database as if they belonged to it.
       writeFile(db.string() + "-wal", "stale log");
       writeFile(db.string() + "-shm", "stale index");
     }},
    {"a database of something else", [](const fs::path& db) { sql(db, "CREATE TABLE scores (x); INSERT INTO scores VALUES (1)"); }},
    {"a preference table of another layout",
     [](const fs::path& db) { sql(db, "CREATE TABLE prefs (name TEXT PRIMARY KEY, value)"); }},
    {"damaged pages",
     [](const fs::path& db) {
       {
         // The inner block closes the store, so all 300 rows are in the file before its bytes are
         // read and changed.
         SqlitePrefStore store(db.parent_path());
         for (int i = 0; i < 300; ++i) store.setString("Key" + std::to_string(i), std::string(100, 'v'));
       }
       std::string bytes = readFile(db);
       // The loop below overwrites the second and third 4096-byte pages, so the file must be
       // longer than that. The first page, with the SQLite header, stays whole: the file still
       // looks like a database and the damage lies deeper.
       ASSERT_GT(bytes.size(), 4u * 4096);
       for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
       writeFile(db, bytes);
     }},
};

TEST_F(SqliteStoreTest, ABadFileIsMovedAsideWithItsLogAndAFreshStoreBegins) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    test::TempDir dir;
    const fs::path db = dir.path() / "prefs.db";
    // These neighbours are compared at the end of the round: moving the database aside must not
    // touch other files in the directory.
    writeFile(dir.path() / "skypark.log", "log line\n");
    writeFile(dir.path() / "promo" / "app1.png", "png bytes");
    damage.make(db);
    // The bytes are taken before a store opens the file, as the reference for the copy moved
    // aside.
    const std::string bad = readFile(db);
    const bool staleLog = fs::exists(db.string() + "-wal");
    Log::clear();
    {
      SqlitePrefStore store(dir.path());
      EXPECT_TRUE(store.saves());
      // Only the case with damaged pages held preferences, all named "Key" plus a number. Any
      // other name would have come from foreign data.
      for (const auto& [key, value] : store.snapshot()) EXPECT_TRUE(key.starts_with("Key")) << key;  // only what was readable
      store.setInt("Level", 2);
    }
    const std::vector<fs::path> moved = corruptCopies(dir.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(readFile(moved[0]) == bad);  // no dump of binary pages on failure
    if (staleLog) {
      EXPECT_EQ(readFile(moved[0].string() + "-wal"), "stale log");
      EXPECT_TRUE(fs::exists(moved[0].string() + "-shm"));  // an index SQLite rebuilds at will
    }
    const std::vector<std::string> errors = errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Prefs: prefs.db is corrupt (")) << errors[0];
    EXPECT_NE(errors[0].find("moved it to " + moved[0].filename().string()), std::string::npos) << errors[0];
    EXPECT_EQ(readFile(dir.path() / "skypark.log"), "log line\n");
    EXPECT_EQ(readFile(dir.path() / "promo" / "app1.png"), "png bytes");

    Log::clear();
    // The replacement must be a sound database: a second opening finds the new value and logs no
    // error, so the recovery is not repeated at each start.
    SqlitePrefStore reopened(dir.path());
    EXPECT_EQ(reopened.getInt("Level"), 2);
    EXPECT_TRUE(errorLines().empty());
  }
}

TEST_F(SqliteStoreTest, AnEarlierCorruptCopyIsNeverOverwritten) {
  for (int i = 0; i < 3; ++i) {
    // Each round overwrites the fresh database that the previous round left. Different texts make
    // it visible if one copy replaced another.
    writeFile(db(), "garbage " + std::to_string(i));
    SqlitePrefStore store(dir_.path());
    EXPECT_TRUE(store.saves());
  }
  std::vector<std::string> contents;
  for (const fs::path& p : corruptCopies(dir_.path())) contents.push_back(readFile(p));
  // Directory order is unspecified, so the contents are sorted before the comparison.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"garbage 0", "garbage 1", "garbage 2"}));
}

TEST_F(SqliteStoreTest, RowsThatDoNotFitTheirTypeAreSkippedWithAnErrorLine) {
  { SqlitePrefStore create(dir_.path()); }
  // The second column is the type, 0 for a number and 1 for text. 4294967296 is 2 to the power 32,
  // which cut down to 32 bits would quietly become 0. The other two bad rows have a text type
  // without text and an unknown type.
  sql(db(),
      "INSERT INTO prefs VALUES ('Good', 0, 5, NULL);"
      "INSERT INTO prefs VALUES ('TooBig', 0, 4294967296, NULL);"
      "INSERT INTO prefs VALUES ('NoText', 1, 3, NULL);"
      "INSERT INTO prefs VALUES ('Odd', 7, 1, 'x');");
  SqlitePrefStore store(dir_.path());
  EXPECT_EQ(store.snapshot(), (std::map<std::string, PrefValue>{{"Good", 5}}));
  EXPECT_EQ(errorLines().size(), 3u);
  // Bad rows alone do not make the file corrupt: it stays in place and the good row is used.
  EXPECT_TRUE(corruptCopies(dir_.path()).empty());
}

TEST_F(SqliteStoreTest, AnUnusableDirectoryFallsBackToMemoryAndSaysSoOnce) {
  writeFile(dir_.path() / "file", "a file where a folder should be");
  // A regular file stands where a parent folder is needed, so creating the directory fails even
  // for root, whom permission bits would not stop.
  SqlitePrefStore store(dir_.path() / "file" / "data");
  EXPECT_FALSE(store.saves());
  ASSERT_EQ(errorLines().size(), 1u);
  EXPECT_TRUE(errorLines()[0].starts_with("Prefs: cannot use ")) << errorLines()[0];
  EXPECT_TRUE(errorLines()[0].ends_with("; preferences are kept in memory only, progress will not be saved"))
      << errorLines()[0];

  store.setInt("Level", 3);
  store.setString("Mode", "Training");
  EXPECT_EQ(store.getInt("Level"), 3);
  EXPECT_EQ(store.getString("Mode"), "Training");
  // Both flushes report failure, yet the log still holds the single line from opening, so repeated
  // saves do not fill it.
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(errorLines().size(), 1u);
}

// Runs fn in a child process that cannot write where root could (as root, as "nobody"), and
// returns its exit status.
int unprivileged(const fs::path& dir, const std::function<int()>& fn) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0) {
      // The group is changed before the user, because after setuid the process no longer has the
      // right to change its group. Exit code 90 marks a failed setup, apart from the small codes
      // that `fn` returns.
      if (chown(dir.c_str(), 65534, 65534) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
    }
    // _exit skips destructors and exit handlers. A normal return would carry on with the test in
    // the child and remove the directory the parent still uses.
    _exit(fn());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST_F(SqliteStoreTest, AStoreThatCannotBeWrittenIsPlayedFromMemoryWithItsSavedValues) {
  {
    SqlitePrefStore store(dir_.path());
    store.setInt("TotalEarning", 4200);
    store.setString("GameOver", "LevelComplete");
  }
  // The directory loses its write permission as well as the file, since SQLite creates its log
  // files beside the database.
  fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(db(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // A failed EXPECT in the child would not reach the parent's results, so the checks return codes:
  // 1 for wrong saved values, 2 for a flush that succeeded or a value lost from memory, 3 for the
  // wrong error lines.
  const int status = unprivileged(dir_.path(), [this] {
    Log::clear();
    SqlitePrefStore store(dir_.path());
    if (store.getInt("TotalEarning") != 4200 || store.getString("GameOver") != "LevelComplete") return 1;
    store.setInt("TotalEarning", 4500);
    if (store.flush() || store.getInt("TotalEarning") != 4500) return 2;
    const auto errors = errorLines();
    if (errors.size() != 1 || !errors[0].starts_with("Prefs: cannot save to ") ||
        !errors[0].ends_with("playing with its saved values, progress will not be saved"))
      return 3;
    return 0;
  });
  // Write permission is given back so that the temporary directory can be removed afterwards.
  fs::permissions(dir_.path(), fs::perms::owner_all);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(SqlitePrefStore(dir_.path()).getInt("TotalEarning"), 4200);
}

TEST_F(SqliteStoreTest, AReadOnlyStoreReadsTheSavedValuesAndNeverWrites) {
  { SqlitePrefStore(dir_.path()).setInt("Level", 5); }
  const std::string before = readFile(db());
  {
    SqlitePrefStore store(dir_.path(), SqlitePrefStore::Mode::ReadOnly);
    EXPECT_EQ(store.getInt("Level"), 5);
    store.setInt("Level", 6);
    EXPECT_FALSE(store.flush());
  }
  // Compared after the block, so the bytes cover the explicit flush as well as the destructor.
  EXPECT_EQ(readFile(db()), before);
  ASSERT_EQ(errorLines().size(), 1u);
  EXPECT_NE(errorLines()[0].find("progress will not be saved"), std::string::npos);
}

TEST_F(SqliteStoreTest, EveryFlushLeavesTheProgressInTheMainFileAndADamagedLogIsReported) {
  SqlitePrefStore store(dir_.path());
  store.setInt("TotalEarning", 900);
  ASSERT_TRUE(store.flush());
  // A copy of the directory as a kill now would leave it, with its log then damaged.
  test::TempDir killed;
  // The store is still open and only the main file is copied, without its log. Progress that was
  // still waiting in the log would be missing from the copy.
  fs::copy_file(db(), killed.path() / "prefs.db");
  writeFile(killed.path() / "prefs.db-wal", std::string(5000, '\x5a'));
  Log::clear();
  SqlitePrefStore reopened(killed.path());
  EXPECT_EQ(reopened.getInt("TotalEarning"), 900);
  bool reported = false;
  // Lines of every level are searched, because this message does not have to be an error: no
  // progress was lost.
  for (const LogLine& l : Log::lines()) reported |= l.text.starts_with("Prefs: discarded 5000 bytes of prefs.db-wal");
  EXPECT_TRUE(reported);
}

TEST_F(SqliteStoreTest, TheReadableRowsOfADamagedStoreAreKept) {
  {
    SqlitePrefStore store(dir_.path());
    for (int i = 0; i < 300; ++i) store.setString("Key" + std::to_string(i), std::string(100, 'v'));
    store.setInt("TotalEarning", 12345);
  }
  // One leaf page in the middle of the table is overwritten.
  std::string bytes = readFile(db());
  const size_t page = 4096, pages = bytes.size() / page;
  ASSERT_GT(pages, 8u);
  // The first 100 bytes of the page stay, so its header survives while the rows behind it are
  // ruined. In a file of 12 pages this would change bytes 24676 to 28671.
  for (size_t i = (pages / 2) * page + 100; i < (pages / 2 + 1) * page; ++i) bytes[i] = static_cast<char>(i * 13);
  writeFile(db(), bytes);
  Log::clear();
  {
    SqlitePrefStore store(dir_.path());
    const size_t kept = store.snapshot().size();
    // 301 values were saved. A 4096-byte page holds at most about 40 rows of over 100 bytes, so
    // losing one page must leave well over 200, while fewer than 301 proves that something was
    // really lost.
    EXPECT_GT(kept, 200u);
    EXPECT_LT(kept, 301u);
    ASSERT_EQ(corruptCopies(dir_.path()).size(), 1u);
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("started fresh preferences with the " + std::to_string(kept) + " values it could still read"),
              std::string::npos)
        << errorLines()[0];
  }
  SqlitePrefStore reopened(dir_.path());  // the kept rows were saved into the new file
  EXPECT_GT(reopened.snapshot().size(), 200u);
  // One surviving row is compared in full, so that a kept key with damaged text would be noticed.
  EXPECT_EQ(reopened.getString("Key299"), std::string(100, 'v'));
}

}  // namespace
}  // namespace sp
