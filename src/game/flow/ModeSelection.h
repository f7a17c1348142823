#pragma once
// The mode selection: "Training" leads to the vehicle selection, "Carrier" to the level
// selection; the back key toggles its exit confirmation. It plays no click sounds.
#include <string>

#include "platform/core/component.h"

namespace sp {
class Object;
}

class ModeSelection : public sp::Component {
  SP_COMPONENT(ModeSelection)
 public:
  sp::Object* loading = nullptr;
  sp::Object* exitDlg = nullptr;
  bool isExit = false;

  void TrainingMode();
  void CarrierMode();
  void YesExit();
  void NoExit();
  void MoreApps(std::string moreApps);
  void Rateus(std::string rateUs);
  void PrivacyPolicy(std::string Policy);

 protected:
  void start() override;
  void update() override;

 private:
  void pickMode(const char* mode, const char* scene);
};
