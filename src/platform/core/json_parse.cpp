/*
 * Reads the text twice: a first pass keeps a stack of the open containers, so a failure can be
 * reported with its path, and only text that passes is parsed again into a document. A callback
 * returning false ends the first pass and leaves the stack as it stood, which message() then turns
 * into the path.
 */
#include "platform/core/json_parse.h"

#include <vector>

namespace sp {
namespace {

using json = nlohmann::json;

// A first pass that builds nothing: it follows the path of the value being read, stops at the
// first error and says where it was.
class PathTracker : public nlohmann::json_sax<json> {
 public:
  explicit PathTracker(int maxDepth) : maxDepth_(maxDepth) {}

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(false); }
  bool key(string_t& k) override {
    // The key stays after its value ends, so an error before the next key is placed at this one.
    frames_.back().key = k;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error_ = e.what();
    return false;
  }

  // "where: what", or just "what" for the top level.
  std::string message() const {
    std::string where;
    for (const Frame& f : frames_) {
      // An array's count is the index of the value being read, since only finished values are
      // counted. Frames with key "pieces", count 2, key "size" and count 1 give
      // "pieces[2].size[1]".
      if (f.array)
        where += "[" + std::to_string(f.count) + "]";
      else if (!f.key.empty())
        where += (where.empty() ? "" : ".") + f.key;
    }
    return where.empty() ? error_ : where + ": " + error_;
  }

 private:
  struct Frame {
    bool array;
    size_t count = 0;  // values finished in an array
    std::string key;
  };

  bool value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
    return true;
  }
  bool open(bool array) {
    // With maxDepth 64, the 65th open container is refused. It is not pushed, so the path ends at
    // its place in the parent.
    if (static_cast<int>(frames_.size()) >= maxDepth_) {
      error_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
      return false;
    }
    frames_.push_back({array, 0, {}});
    return true;
  }
  bool close() {
    // Pop first, so that value() counts the closed container as one finished element of its parent
    // array, if it has one.
    frames_.pop_back();
    return value();
  }

  int maxDepth_;
  std::vector<Frame> frames_;
  std::string error_;
};

}  // namespace

json parseJson(std::string_view text, int maxDepth) {
  PathTracker tracker(maxDepth);
  if (!json::sax_parse(text, &tracker)) throw JsonParseError(tracker.message());
  // The recursion limit was checked by the first pass, as this one has none of its own.
  return json::parse(text);
}

}  // namespace sp
