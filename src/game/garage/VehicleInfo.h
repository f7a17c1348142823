#pragma once
// One vehicle's details as a plain record.
#include <cstdint>
#include <string>

struct VehicleInfo {
  std::string name;
  int32_t price = 0;
  int32_t stars = 0;
  int32_t handling = 0;
  int32_t control = 0;
  int32_t fuel = 0;
  int32_t speed = 0;
  int32_t acceleration = 0;

  void SetVehiclesDetails(const VehicleInfo& info);
};
