#pragma once
// A garage's purchase event: bound after the garage's buy operation on its buy button, it
// reports the vehicle on show (name and price) when that vehicle has become owned since this
// component started, so a refused purchase (too few coins) is not counted and each vehicle
// bought counts once.
#include <string>
#include <vector>

#include "platform/core/component.h"

class PurchaseReport : public sp::Component {
  SP_COMPONENT(PurchaseReport)
 public:
  // By the vehicle index of the ownership keys; the first vehicle is given, never bought.
  std::vector<std::string> ItemNames;
  std::vector<int> ItemPrices;
  const int* shownIndex = nullptr;  // the garage's index of the vehicle on show

  void CheckPurchase();

 protected:
  void start() override;

 private:
  std::vector<bool> ownedAtStart_;
};
