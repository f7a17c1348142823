#pragma once
// The star-rating dialog that the main menu and the results screen open through RateUs:
//
//   "RateUs" (the component, on an object that is always active)
//   "RateDialog" (panel root, inactive) / "Body" / "Message", "Stars" / "Star1".."Star5",
//                "Submit", "Thanks", "Close"
namespace sp {
class Object;
class Scene;
}  // namespace sp
class RateUs;

namespace scenes {

struct RateDialog {
  sp::Object& root;
  RateUs& rateUs;
};

// Under the given canvas (drawn above what was placed before it), or on a canvas of its own
// (sort order 20) when canvas is nullptr.
RateDialog addRateDialog(sp::Scene& scene, sp::Object* canvas);

}  // namespace scenes
