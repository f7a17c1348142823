#pragma once
// An object and its descendants as JSON: name, active flag, component type names, and for
// widgets their text, fill amount, interactable flag and bound operations.
#include <nlohmann/json.hpp>

namespace sp {
class Object;
nlohmann::json objectJson(const Object& object);
}  // namespace sp
