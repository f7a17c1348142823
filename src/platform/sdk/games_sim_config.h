#pragma once
// What the simulated Play Games service answers: whether a sign-in succeeds, fails or never
// answers, after how long, and whether score and achievement reports are accepted. Read from
// "games.json" in the data directory (docs/services.md); by default sign-in succeeds and every
// report is accepted.
#include <string>
#include <string_view>

namespace sp {

enum class SignInAnswer { Succeed, Fail, Never };
// "succeed", "fail", "never": the names used in the file and the record.
const char* signInAnswerName(SignInAnswer answer);

struct GamesSimConfig {
  SignInAnswer signIn = SignInAnswer::Succeed;
  float answerSeconds = 0.0f;  // unscaled seconds before an answer (at least the next frame)
  bool scoresAccepted = true;
  bool achievementsAccepted = true;
};

// Parses the JSON text of "games.json" over config. On a fault returns false with a message
// naming it in error, and leaves config as it was.
bool parseGamesSimConfig(std::string_view json, GamesSimConfig& config, std::string& error);

}  // namespace sp
