#pragma once
// The persistent data directory. Names are relative ("promo/app1.png"); a name that is absolute
// or climbs out with ".." is refused, so outside input never chooses a path. Writes are atomic:
// a temporary file in the same folder, then a rename, so a crash never leaves half a file.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace sp {

class DataDir {
 public:
  explicit DataDir(std::filesystem::path root);
  // A directory that is only read (--memory-only): what the game writes goes to a private
  // temporary folder, read back over root and deleted with this object, so a copy of the game
  // beside the one that owns root changes nothing there.
  static std::unique_ptr<DataDir> readOnly(std::filesystem::path root);
  ~DataDir();
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;

  const std::filesystem::path& root() const { return root_; }
  bool onlyRead() const { return !scratch_.empty(); }

  // The default location: $XDG_DATA_HOME/skypark, else ~/.local/share/skypark.
  static std::filesystem::path defaultRoot();
  static bool validName(std::string_view name);

  bool exists(std::string_view name) const;
  std::optional<std::string> read(std::string_view name) const;
  // false (with error() set) when the name is invalid or the disk refuses.
  bool write(std::string_view name, std::string_view bytes);
  // Adds bytes at the end of the file (created when missing), flushed to the disk before it
  // answers; for logs of records, where a crash may lose at most the record being added.
  bool append(std::string_view name, std::string_view bytes);
  bool remove(std::string_view name);
  // Where the file of that name is read from (in a directory only read: the private copy once
  // written or removed, root's file until then).
  std::filesystem::path pathOf(std::string_view name) const;
  const std::string& error() const { return error_; }

 private:
  DataDir(std::filesystem::path root, std::filesystem::path scratch);
  // The checked path of a file to write, its folder made; nullopt (and error()) for a bad name.
  std::optional<std::filesystem::path> prepare(std::string_view name);
  std::filesystem::path root_;
  std::filesystem::path scratch_;  // empty: written in place
  std::set<std::string, std::less<>> removed_;  // root's files that the private copy has removed
  std::string error_;
};

}  // namespace sp
