#pragma once
// A template that can be instantiated any number of times: a name and a function that fills a
// fresh root object with children and components.
#include <functional>
#include <string>

namespace sp {

class Object;

struct Prefab {
  std::string name;
  std::function<void(Object& root)> build;
};

}  // namespace sp
