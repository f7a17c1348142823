/*
 * Keeps one table from "Type.Op" to function, filled by add() and read by call(), which looks the
 * name up under the target's own type name.
 */
#include "platform/core/operations.h"

namespace sp {
namespace {
std::map<std::string, OperationFn, std::less<>>& table() {
  // Built on first use, so registrars running during static initialisation in other source files
  // find it ready.
  static std::map<std::string, OperationFn, std::less<>> t;
  return t;
}
std::string key(std::string_view type, std::string_view op) {
  return std::string(type) + "." + std::string(op);
}
}  // namespace

void Operations::add(std::string_view type, std::string_view op, OperationFn fn) {
  // Adding the same name again replaces the earlier function.
  table()[key(type, op)] = std::move(fn);
}

const OperationFn* Operations::find(std::string_view type, std::string_view op) {
  auto it = table().find(key(type, op));
  return it == table().end() ? nullptr : &it->second;
}

void Operations::call(Component& target, std::string_view op, const Args& args) {
  const OperationFn* fn = find(target.typeName(), op);
  if (!fn) throw OperationError("unknown operation " + key(target.typeName(), op));
  (*fn)(target, args);
}

std::vector<std::string> Operations::names(std::string_view type) {
  std::vector<std::string> out;
  // The dot keeps type "Level" from matching "LevelSelection.LoadLevel". Names come out sorted, as
  // the map is.
  const std::string prefix = std::string(type) + ".";
  for (const auto& [k, fn] : table())
    if (k.rfind(prefix, 0) == 0) out.push_back(k.substr(prefix.size()));
  return out;
}

}  // namespace sp
