#pragma once
// Writes a text out one character at a time, erases it the same way, or clears it after a
// pause. Characters are counted as UTF-16 code units, as the text widgets of the original
// platform counted them; a prefix never ends inside a character.
#include <string>

#include "platform/core/component.h"

namespace sp {
class Text;
}

class Typing : public sp::Component {
  SP_COMPONENT(Typing)
 public:
  std::string message = "Hello World";
  sp::Text* textComp = nullptr;  // found on the same object when created
  float startdelay = 2.0f;
  float typingDelay = 0.01f;

  void Typer(std::string msg, float startTime);
  sp::Routine TypeIn();
  sp::Routine TypeOff();
  sp::Routine clearText();

  // The message's length in UTF-16 code units, and its first n units as UTF-8 (a trailing half
  // of a surrogate pair is left out).
  static size_t unitLength(const std::string& utf8);
  static std::string unitPrefix(const std::string& utf8, size_t units);

 protected:
  void awake() override;

 private:
  void show(size_t units);
};
