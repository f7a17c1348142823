#pragma once
// The showroom's purchase event: bound after the showroom's buy operation on its buy button,
// it reports the vehicle shown (name and price) when that vehicle has become owned since this
// component started, so a refused purchase (too few coins) is not counted.
#include <vector>

#include "platform/core/component.h"

class VehicleShowroom;

class PurchaseReport : public sp::Component {
  SP_COMPONENT(PurchaseReport)
 public:
  VehicleShowroom* showroom = nullptr;

  void CheckPurchase();

 protected:
  void start() override;

 private:
  bool owned(int index) const;
  std::vector<bool> ownedAtStart_;
};
