#pragma once
// Which descriptor each media file of a handler was fetched for: its "Version" and the address
// it came from, kept beside the descriptor ("Kestrel_MoreApps.media.json"). A file is the
// descriptor's own only while both match; a file of an older version, or one from before this
// record existed, counts as missing and is fetched again.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "game/promotion/cache_utils.h"

namespace promo {

class MediaRecord {
 public:
  explicit MediaRecord(const HandlerNames& names) : names_(names) {}

  // Reads the record from the data directory; one that cannot be read counts as empty.
  void load();
  // Whether `file` exists and was fetched from url for that version.
  bool current(const std::string& file, int32_t version, const std::string& url) const;
  // Notes a file just written, and saves the record (a kill before that only costs a refetch).
  void fetched(const std::string& file, int32_t version, const std::string& url);

 private:
  std::string recordFile() const;

  const HandlerNames& names_;
  std::map<std::string, std::pair<int64_t, std::string>> files_;
};

}  // namespace promo
