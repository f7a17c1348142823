/*
 * Builds and runs a button's click list. bind(), bindSetActive() and setCallback() append three
 * kinds of entry, which click() tells apart by testing callback, then object, then target.
 */
#include "platform/ui/widgets.h"

#include "platform/core/log.h"
#include "platform/core/object.h"

namespace sp {

Button& Button::bind(Component& target, std::string op, Args args) {
  if (!Operations::find(target.typeName(), op))
    throw OperationError("Button " + object().name() + ": " + std::string(target.typeName()) + " has no operation " +
                         op);
  onClick.push_back({std::string(target.typeName()) + "." + op, &target, nullptr, std::move(args), {}});
  return *this;
}

Button& Button::bindSetActive(Object& object, bool active) {
  onClick.push_back({"GameObject.SetActive", nullptr, &object, {active}, {}});
  return *this;
}

void Button::click() {
  // Copy: an action may rebuild this button's list or deactivate it.
  const std::vector<ClickAction> actions = onClick;
  for (const ClickAction& a : actions) {
    if (a.callback) {
      a.callback();
      continue;
    }
    if (a.object) {
      // A first argument that is missing or not a bool counts as false and deactivates the object.
      a.object->setActive(!a.args.empty() && std::get_if<bool>(&a.args[0]) && std::get<bool>(a.args[0]));
      continue;
    }
    if (!a.target) continue;
    // "Door.Open" becomes "Open". Without a dot, npos + 1 wraps to 0 and the whole name is kept.
    const std::string op = a.operation.substr(a.operation.find('.') + 1);
    try {
      Operations::call(*a.target, op, a.args);
    } catch (const OperationError& e) {
      // Logged rather than passed on, so the remaining actions still run.
      Log::error("Button " + object().name() + ": " + a.operation + ": " + e.what());
    }
  }
}

Button& Button::setCallback(const std::string& name, std::function<void()> fn) {
  // A bound operation of the same name stays; the new callback goes to the end of the list.
  std::erase_if(onClick, [&](const ClickAction& a) { return a.callback && a.operation == name; });
  ClickAction a;
  a.operation = name;
  a.callback = std::move(fn);
  onClick.push_back(std::move(a));
  return *this;
}

std::vector<std::string> Button::operations() const {
  std::vector<std::string> out;
  for (const ClickAction& a : onClick) out.push_back(a.operation);
  return out;
}

}  // namespace sp
