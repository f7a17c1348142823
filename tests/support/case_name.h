#pragma once
// Names each case of a parameterised test after its `name` field, so that test lists read
// "Amounts/AdsAmountTest.X/OneAdmobReady" rather than a byte dump of the case.
#include <gtest/gtest.h>

#include <string>

struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};
