/*
 * Builds the JSON depth first, one object per node, with recursion ending at an object that has no
 * children. Keys that depend on a tag, a widget or children are left out when they don't apply, so
 * a reader must test for them.
 */
#include "platform/automation/tree_json.h"

#include "platform/core/object.h"
#include "platform/ui/widgets.h"

using nlohmann::json;

namespace sp {

json objectJson(const Object& o) {
  json j;
  j["name"] = o.name();
  j["active"] = o.activeSelf();
  if (o.tag() != "Untagged") j["tag"] = o.tag();
  json comps = json::array();
  for (const auto& c : o.components()) comps.push_back(std::string(c->typeName()));
  j["components"] = comps;
  if (const auto* t = o.getComponent<Text>()) j["text"] = t->text;
  // An unfilled image gets no "fill", which keeps it distinct from one filled to 0.
  if (const auto* img = o.getComponent<Image>(); img && img->filled) j["fill"] = img->fillAmount;
  if (const auto* s = o.getComponent<Slider>()) j["value"] = s->value;
  if (const auto* b = o.getComponent<Button>()) {
    j["interactable"] = b->interactable;
    j["onClick"] = b->operations();
  }
  if (o.childCount() > 0) {
    json children = json::array();
    for (const auto& ch : o.children()) children.push_back(objectJson(*ch));
    j["children"] = children;
  }
  return j;
}

}  // namespace sp
