#pragma once
// Every preference key the game reads or writes, in one place.
#include <string>

namespace keys {
// Level run and progress
inline constexpr const char* Level = "Level";
inline constexpr const char* UnlockedLevel = "UnlockedLevel";
inline constexpr const char* Earning = "Earning";
inline constexpr const char* TotalEarning = "TotalEarning";
inline constexpr const char* GameOver = "GameOver";
// The last run's driving time in milliseconds, for the results
inline constexpr const char* RunTime = "RunTime";
// Vehicle ownership: "Vehicle1" ... "Vehicle15" for showroom index 0 ... 14
inline std::string vehicleOwned(int index0) { return "Vehicle" + std::to_string(index0 + 1); }
inline constexpr const char* Vehicle = "Vehicle";
// Settings
inline constexpr const char* Graphics = "Graphics";
inline constexpr const char* Quality = "Quality";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Music = "Music";
inline constexpr const char* Controls = "Controls";
// Dialogs and one-shot effects
inline constexpr const char* Privacy = "Privacy";
inline constexpr const char* RateStatus = "RateStatus";
inline constexpr const char* RateUs = "RateUs";
inline constexpr const char* Shaker = "Shaker";
inline constexpr const char* Mode = "Mode";
// Rewarded videos and prizes
inline constexpr const char* FreeCash = "FreeCash";
inline constexpr const char* IsFreeCash = "IsFreeCash";
inline constexpr const char* GamePlayReward = "GamePlayReward";
inline constexpr const char* DoubleDailyReward = "DoubleDailyReward";
inline constexpr const char* Earn1000 = "Earn1000";
inline constexpr const char* dailyReward = "dailyReward";
inline constexpr const char* MY_REWARD_KEY = "MY_REWARD_KEY";
// Games service
inline constexpr const char* wasUserLogin = "wasUserLogin";
}  // namespace keys
