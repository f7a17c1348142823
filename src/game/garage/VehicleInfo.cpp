/*
 * Replaces the whole record with a copy of another, every field included.
 */
#include "game/garage/VehicleInfo.h"

void VehicleInfo::SetVehiclesDetails(const VehicleInfo& info) { *this = info; }
