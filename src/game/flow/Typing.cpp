/*
 * Reveals or erases a message by rewriting the whole text with a longer or shorter prefix at each
 * step. Typer stores the message and the delay, then starts TypeIn; TypeIn and TypeOff count units
 * and call show. Length and prefix both walk the string with characterAt, so they agree on
 * malformed bytes too.
 */
#include "game/flow/Typing.h"

#include "platform/core/object.h"
#include "platform/core/operations.h"
#include "platform/ui/widgets.h"

using namespace sp;

namespace {

// A scene binds the three routines by name; each runs under its own name.
SP_OPERATIONS(Typing, Typer, TypeIn, TypeOff, clearText);

const char kReplacement[] = "\xEF\xBF\xBD";

// One character of UTF-8 text: its bytes and how many UTF-16 code units it takes. A malformed
// byte counts as one replacement character.
struct Character {
  // At least 1 even for a malformed byte, so the loops that advance by it come to an end.
  size_t bytes;
  size_t units;
  bool valid;
};

Character characterAt(const std::string& s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The leading bits give the length: 0xC3 starts two bytes and 0xF0 four, while a stray
  // continuation byte such as 0x80 gives 0.
  size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  // The second test catches a sequence cut off by the end of the string, before the loop below
  // could read past it.
  if (len == 0 || i + len > s.size()) return {1, 1, false};
  for (size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return {1, 1, false};
  return {len, len == 4 ? 2u : 1u, true};
}

}  // namespace

size_t Typing::unitLength(const std::string& utf8) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    const Character c = characterAt(utf8, i);
    units += c.units;
    i += c.bytes;
  }
  return units;
}

std::string Typing::unitPrefix(const std::string& utf8, size_t units) {
  std::string out;
  size_t taken = 0;
  for (size_t i = 0; i < utf8.size();) {
    const Character c = characterAt(utf8, i);
    // For "a" followed by a four-byte character, a limit of 2 yields just "a", because 1 + 2
    // exceeds it.
    if (taken + c.units > units) break;
    out += c.valid ? utf8.substr(i, c.bytes) : kReplacement;
    taken += c.units;
    i += c.bytes;
  }
  return out;
}

void Typing::awake() { textComp = getComponent<Text>(); }

void Typing::show(size_t units) {
  if (textComp) textComp->text = unitPrefix(message, units);
}

void Typing::Typer(std::string msg, float startTime) {
  startdelay = startTime;
  message = std::move(msg);
  // TypeIn reads message and startdelay from the members, so both are set before it starts.
  startRoutine("TypeIn", TypeIn());
}

Routine Typing::TypeIn() {
  co_await WaitForSeconds{startdelay};
  const size_t length = unitLength(message);
  for (size_t n = 0; n <= length; ++n) {
    show(n);
    co_await WaitForSeconds{typingDelay};
  }
}

Routine Typing::TypeOff() {
  // The counter is unsigned, so it is tested before it is decremented: a length of 2 shows 2, 1
  // and 0 units, then stops.
  for (size_t n = unitLength(message) + 1; n-- > 0;) {
    show(n);
    co_await WaitForSeconds{typingDelay};
  }
}

Routine Typing::clearText() {
  co_await WaitForSeconds{4.0f};
  if (Object* parent = object().parent()) parent->setActive(false);
  if (textComp) textComp->text.clear();
  stopRoutine("clearText");
}
