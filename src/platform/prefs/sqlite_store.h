#pragma once
// The preference store kept on disk: one SQLite file, <dir>/prefs.db.
//
// Reads come from a map loaded at open, so a write is visible to every later read at once.
// Writes change the map and mark the key; flush() saves every marked key in one transaction,
// so a crash loses at most the writes made after the last successful flush and never leaves a
// half-saved set. A failed flush keeps its keys marked and the next flush tries them again.
//
// Every flush ends with a checkpoint, so the main file holds the player's progress and the
// write-ahead log is empty between flushes; a log found with bytes that hold no whole commit
// (an unfinished or damaged flush) is discarded with a warning.
//
// Opening never fails. A file that is not a sound preference database is moved aside to
// "prefs.db.corrupt-<timestamp>" and a fresh store begins with every row that could still be
// read from it. A store that cannot be written (a read-only directory or file, a full disk) is
// read, and its values are played with in memory; a directory that cannot hold a database at
// all leaves the store empty in memory. Either way one error line says that progress will not
// be saved, and every flush answers false. ReadOnly asks for that from the start.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/core/pref_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sp {

class SqlitePrefStore : public PrefStore {
 public:
  static constexpr const char* kFileName = "prefs.db";
  enum class Mode { ReadWrite, ReadOnly };

  explicit SqlitePrefStore(const std::filesystem::path& dir, Mode mode = Mode::ReadWrite);
  ~SqlitePrefStore() override;  // flushes
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  using PrefStore::getInt;
  int32_t getInt(const std::string& key, int32_t defaultValue) const override;
  void setInt(const std::string& key, int32_t value) override;
  std::string getString(const std::string& key) const override;
  void setString(const std::string& key, const std::string& value) override;
  bool flush() override;
  std::map<std::string, PrefValue> snapshot() const override { return values_; }

  // False when the store is only read, or fell back to memory only.
  bool saves() const override { return db_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }

 private:
  // Bad files are moved aside; an unusable one (locked, unreadable) is left where it is.
  enum class Check { Sound, Bad, Unusable };

  // Each step that can fail says why in `why`.
  void open(Mode mode);
  bool openConnection(std::string& why, int flags, const std::string& name);
  bool openConnection(std::string& why);
  bool readOnly(std::string& why);
  std::map<std::string, PrefValue> salvage();
  void discardStaleLog(uintmax_t logBytes);
  Check checkFile(std::string& why);
  bool moveAside(std::string& why, size_t kept);
  bool setUp(std::string& why);
  bool load(std::string& why);
  void closeConnection();
  void set(const std::string& key, PrefValue value);
  bool writePending(std::string& why);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::map<std::string, PrefValue> values_;
  std::set<std::string> pending_;
};

}  // namespace sp
