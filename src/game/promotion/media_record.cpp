/*
 * Keeps a map from media file name to the version and address it was fetched with, mirrored in a
 * JSON file. load() replaces the map from disk, current() compares against it, and fetched()
 * updates one entry and saves the whole map. load() has to run first, or fetched() would write a
 * record without the earlier entries.
 */
#include "game/promotion/media_record.h"

#include "platform/core/engine.h"
#include "platform/core/json_parse.h"
#include "platform/core/log.h"

namespace promo {

std::string MediaRecord::recordFile() const {
  const std::string descriptor = names_.descriptorFile;
  return descriptor.substr(0, descriptor.rfind('.')) + ".media.json";
}

void MediaRecord::load() {
  files_.clear();
  sp::DataDir* dir = sp::engine().dataDir();
  const auto text = dir ? dir->read(recordFile()) : std::nullopt;
  if (!text) return;
  try {
    const nlohmann::json doc = sp::parseJson(*text);
    // An entry of the wrong shape is skipped and the others stay; only an exception empties the
    // whole record.
    for (const auto& [file, entry] : doc.items())
      if (entry.is_object() && entry.value("Version", nlohmann::json()).is_number_integer() &&
          entry.value("Url", nlohmann::json()).is_string())
        files_[file] = {entry["Version"].get<int64_t>(), entry["Url"].get<std::string>()};
  } catch (const std::exception& e) {
    files_.clear();
    sp::Log::warning(std::string(names_.prefix) + recordFile() + ": " + e.what() + "; its media are fetched again");
  }
}

bool MediaRecord::current(const std::string& file, int32_t version, const std::string& url) const {
  const auto it = files_.find(file);
  // The file is checked too, since an entry can outlive the file it describes.
  return it != files_.end() && it->second.first == version && it->second.second == url && fileExists(file);
}

void MediaRecord::fetched(const std::string& file, int32_t version, const std::string& url) {
  files_[file] = {version, url};
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [name, entry] : files_) doc[name] = {{"Version", entry.first}, {"Url", entry.second}};
  sp::DataDir* dir = sp::engine().dataDir();
  // When the write fails, the entry still counts in memory for this run.
  if (dir && !dir->write(recordFile(), doc.dump(2)))
    sp::Log::error(std::string(names_.prefix) + "cannot write " + recordFile() + ": " + dir->error());
}

}  // namespace promo
