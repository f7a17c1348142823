#pragma once
// A loaded (or loading) scene: a named list of root objects.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace sp {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // Loaded: its objects take part in frames. A scene being built in the background is not.
  bool loaded() const { return loaded_; }

  Object& createObject(std::string name, Object* parent = nullptr);
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  // A root by name, or a path from a root ("Canvas/Panel/Play"), inactive objects included.
  Object* find(std::string_view path) const;

 private:
  friend class Object;
  friend class Engine;
  std::string name_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace sp
