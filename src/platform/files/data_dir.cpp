/*
 * Keeps named files under root, or, when root is only read, in a scratch folder laid over it. A
 * non-empty scratch_ is what switches the mode: it decides where prepare() sends writes, where
 * pathOf() looks and whether the destructor deletes anything. Writers pass through prepare(),
 * which checks the name and makes the folder; exists() and read() check the name themselves before
 * asking pathOf(). Failed writes and appends leave their reason in error_, which a later success
 * does not clear.
 */
#include "platform/files/data_dir.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace sp {

DataDir::DataDir(fs::path root) : root_(std::move(root)) {
  std::error_code ec;
  fs::create_directories(root_, ec);
}

DataDir::DataDir(fs::path root, fs::path scratch) : root_(std::move(root)), scratch_(std::move(scratch)) {}

std::unique_ptr<DataDir> DataDir::readOnly(fs::path root) {
  std::error_code ec;
  // mkdtemp needs the six X's at the end and overwrites them in place, so folder holds the real
  // path afterwards.
  std::string folder = (fs::temp_directory_path(ec) / "skypark-memory-XXXXXX").string();
  // Without a private folder every write fails, as on a read-only disk.
  fs::path scratch = ::mkdtemp(folder.data()) ? fs::path(folder) : fs::path("/nonexistent/skypark-memory");
  // scratch is non-empty even when mkdtemp failed, so onlyRead() still holds and no write reaches
  // root.
  return std::unique_ptr<DataDir>(new DataDir(std::move(root), std::move(scratch)));
}

DataDir::~DataDir() {
  std::error_code ec;
  if (onlyRead()) fs::remove_all(scratch_, ec);
}

fs::path DataDir::pathOf(std::string_view name) const {
  if (!onlyRead()) return root_ / fs::path(name);
  fs::path copy = scratch_ / fs::path(name);
  std::error_code ec;
  // A removed name resolves to its scratch path although no file is there, which hides root's file
  // from exists() and read().
  return removed_.count(name) || fs::exists(copy, ec) ? copy : root_ / fs::path(name);
}

fs::path DataDir::defaultRoot() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "skypark";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "skypark";
  return fs::current_path() / "skypark-data";
}

bool DataDir::validName(std::string_view name) {
  if (name.empty()) return false;
  const fs::path p(name);
  if (p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p)
    if (part == ".." || part == ".") return false;
  // C file calls stop at a NUL, so a name holding one would open a different, shorter path.
  return name.find('\0') == std::string_view::npos;
}

bool DataDir::exists(std::string_view name) const {
  std::error_code ec;
  return validName(name) && fs::is_regular_file(pathOf(name), ec);
}

std::optional<std::string> DataDir::read(std::string_view name) const {
  if (!validName(name)) return std::nullopt;
  std::ifstream in(pathOf(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<fs::path> DataDir::prepare(std::string_view name) {
  if (!validName(name)) {
    error_ = "invalid file name '" + std::string(name) + "'";
    return std::nullopt;
  }
  fs::path target = (onlyRead() ? scratch_ : root_) / fs::path(name);
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  removed_.erase(std::string(name));
  return target;
}

bool DataDir::write(std::string_view name, std::string_view bytes) {
  const auto prepared = prepare(name);
  if (!prepared) return false;
  const fs::path& target = *prepared;
  std::error_code ec;
  // In the same folder, so the rename stays on one filesystem; with process id 42, "a.png" is
  // first written as "a.png.tmp42".
  const fs::path tmp = target.string() + ".tmp" + std::to_string(::getpid());
  {
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
      error_ = "cannot create " + tmp.string();
      return false;
    }
    // The sync comes before the rename, so the final name is not switched to bytes the disk has
    // yet to receive.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
                    ::fsync(::fileno(f)) == 0;
    std::fclose(f);
    if (!ok) {
      error_ = "cannot write " + tmp.string();
      fs::remove(tmp, ec);
      return false;
    }
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    error_ = "cannot rename to " + target.string() + ": " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

bool DataDir::append(std::string_view name, std::string_view bytes) {
  // Asked before prepare(), which clears the removal mark: a removed name must still give the
  // scratch path here, so that the append starts an empty file instead of copying root's old
  // contents back.
  const fs::path before = validName(name) ? pathOf(name) : fs::path();
  const auto prepared = prepare(name);
  if (!prepared) return false;
  const fs::path& target = *prepared;
  std::error_code ec;
  // The private copy carries on from root's file.
  if (before != target && fs::is_regular_file(before, ec) && !fs::copy_file(before, target, ec)) {
    error_ = "cannot copy " + before.string() + ": " + ec.message();
    return false;
  }
  std::FILE* f = std::fopen(target.c_str(), "ab");
  if (!f) {
    error_ = "cannot open " + target.string() + " to append";
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
                  ::fsync(::fileno(f)) == 0;
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) {
    error_ = "cannot append to " + target.string();
    return false;
  }
  return true;
}

bool DataDir::remove(std::string_view name) {
  if (!validName(name)) return false;
  std::error_code ec;
  if (!onlyRead()) return fs::remove(pathOf(name), ec);
  // Asked before the mark is set, since pathOf() would then no longer lead to root's file.
  const bool existed = exists(name);
  fs::remove(scratch_ / fs::path(name), ec);
  removed_.emplace(name);
  return existed;
}

}  // namespace sp
