#pragma once
// The context the drawing tests draw on: OpenGL ES 3.0 when SKYPARK_TEST_GL is "es", desktop GL
// otherwise. tests/CMakeLists.txt runs those tests a second time so.
#include <cstdlib>
#include <string_view>

namespace sp::test {

inline bool testsOnEs() {
  const char* v = std::getenv("SKYPARK_TEST_GL");
  return v && std::string_view(v) == "es";
}

}  // namespace sp::test
