#pragma once
// Operations that buttons are bound to, registered by exact name under their component type
// ("LevelSelection" / "LoadLevel"). A button's click and the automation driver's "call" take the
// same route through here.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/component.h"

namespace sp {

using Arg = std::variant<int, double, std::string, bool>;
using Args = std::vector<Arg>;

struct OperationError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using OperationFn = std::function<void(Component&, const Args&)>;

class Operations {
 public:
  static void add(std::string_view type, std::string_view op, OperationFn fn);
  static const OperationFn* find(std::string_view type, std::string_view op);
  // Runs "Type.Op" on target; throws OperationError for an unknown name or bad arguments.
  static void call(Component& target, std::string_view op, const Args& args);
  static std::vector<std::string> names(std::string_view type);
};

namespace detail {
template <class T> T argAs(const Arg& a) {
  using U = std::decay_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
  } else if constexpr (std::is_integral_v<U>) {
    if (auto* i = std::get_if<int>(&a)) return static_cast<U>(*i);
  } else if constexpr (std::is_floating_point_v<U>) {
    if (auto* d = std::get_if<double>(&a)) return static_cast<U>(*d);
    if (auto* i = std::get_if<int>(&a)) return static_cast<U>(*i);
  } else if constexpr (std::is_same_v<U, std::string>) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
  }
  throw OperationError("wrong argument type");
}
}  // namespace detail

// Adapts a member function with int, float, bool or string parameters to an OperationFn.
template <class C, class... P> OperationFn op(void (C::*fn)(P...)) {
  return [fn](Component& target, const Args& args) {
    if (args.size() != sizeof...(P))
      throw OperationError("expects " + std::to_string(sizeof...(P)) + " argument(s), got " +
                           std::to_string(args.size()));
    auto* self = dynamic_cast<C*>(&target);
    if (!self) throw OperationError("target has the wrong type");
    [&]<size_t... I>(std::index_sequence<I...>) {
      (self->*fn)(detail::argAs<P>(args[I])...);
    }(std::index_sequence_for<P...>{});
  };
}

// A member that returns a routine: the operation starts it on the component under the
// operation's name.
template <class C> OperationFn op(Routine (C::*fn)(), std::string name) {
  return [fn, name](Component& target, const Args& args) {
    if (!args.empty()) throw OperationError("expects 0 argument(s), got " + std::to_string(args.size()));
    auto* self = dynamic_cast<C*>(&target);
    if (!self) throw OperationError("target has the wrong type");
    self->startRoutine(name, (self->*fn)());
  };
}
template <class C, class... P> OperationFn op(void (C::*fn)(P...), std::string) { return op(fn); }

// Registers operations at static-initialisation time; SP_OPERATIONS below writes one.
struct OperationRegistrar {
  OperationRegistrar(std::string_view type, std::vector<std::pair<std::string, OperationFn>> ops) {
    for (auto& [name, fn] : ops) Operations::add(type, name, std::move(fn));
  }
};

}  // namespace sp

// Registers member functions as operations under their own names, so each name is written once:
//   SP_OPERATIONS(LevelSelection, LoadLevel, PlayGame);
// registers "LevelSelection"/"LoadLevel" as &LevelSelection::LoadLevel, and so on (a member
// returning a routine starts it under that name). Use it once per type, in the type's source
// file and namespace.
#if defined(__CPPCHECK__)
// cppcheck's preprocessor cannot follow the rescanning below (tools/cppcheck); to it this is a
// plain registration.
#define SP_OPERATIONS(Type, ...) static const int kOperationsOf##Type = 0
#else
#define SP_OPERATIONS(Type, ...) \
  static const ::sp::OperationRegistrar kOperationsOf##Type{#Type, {SP_OPS_EACH_(Type, __VA_ARGS__)}}
#endif

// One {"name", op(&Type::name, "name")} per name: a macro cannot recurse, so each entry defers the next
// and SP_OPS_SCAN_ rescans up to 256 times.
#define SP_OPS_EACH_(Type, ...) __VA_OPT__(SP_OPS_SCAN_(SP_OPS_ENTRY_(Type, __VA_ARGS__)))
#define SP_OPS_ENTRY_(Type, name, ...) \
  {#name, ::sp::op(&Type::name, #name)}, __VA_OPT__(SP_OPS_AGAIN_ SP_OPS_PARENS_(Type, __VA_ARGS__))
#define SP_OPS_AGAIN_() SP_OPS_ENTRY_
#define SP_OPS_PARENS_ ()
#define SP_OPS_SCAN_(...) SP_OPS_SCAN4_(SP_OPS_SCAN4_(SP_OPS_SCAN4_(SP_OPS_SCAN4_(__VA_ARGS__))))
#define SP_OPS_SCAN4_(...) SP_OPS_SCAN3_(SP_OPS_SCAN3_(SP_OPS_SCAN3_(SP_OPS_SCAN3_(__VA_ARGS__))))
#define SP_OPS_SCAN3_(...) SP_OPS_SCAN2_(SP_OPS_SCAN2_(SP_OPS_SCAN2_(SP_OPS_SCAN2_(__VA_ARGS__))))
#define SP_OPS_SCAN2_(...) SP_OPS_SCAN1_(SP_OPS_SCAN1_(SP_OPS_SCAN1_(SP_OPS_SCAN1_(__VA_ARGS__))))
#define SP_OPS_SCAN1_(...) __VA_ARGS__
