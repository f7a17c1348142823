/*
 * Checks the settings key by key on a copy and hands the copy over only when the whole text has
 * passed. The first fault ends the parse with its message.
 */
#include "platform/sdk/games_sim_config.h"

#include <nlohmann/json.hpp>

namespace sp {

const char* signInAnswerName(SignInAnswer answer) {
  switch (answer) {
    case SignInAnswer::Succeed: return "succeed";
    case SignInAnswer::Fail: return "fail";
    case SignInAnswer::Never: return "never";
  }
  return "?";
}

bool parseGamesSimConfig(std::string_view text, GamesSimConfig& config, std::string& error) {
  using json = nlohmann::json;
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test catches.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // Keys absent from the text keep the value config came with. In {"answerSeconds": 2, "signIn":
  // "maybe"} the 2 reaches only this copy, so the refusal leaves the caller's value alone.
  GamesSimConfig next = config;
  for (const auto& [key, v] : doc.items()) {
    if (key == "signIn") {
      bool known = false;
      // An enumerator missing from this list would be refused even if signInAnswerName knows it.
      for (SignInAnswer a : {SignInAnswer::Succeed, SignInAnswer::Fail, SignInAnswer::Never})
        if (v.is_string() && v.get<std::string>() == signInAnswerName(a)) {
          next.signIn = a;
          known = true;
        }
      if (!known) {
        error = "signIn must be \"succeed\", \"fail\" or \"never\"";
        return false;
      }
    } else if (key == "answerSeconds") {
      // The type test comes first because get<double> throws on a value that is not a number.
      if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 3600.0) {
        error = "answerSeconds must be a number of seconds from 0 to 3600";
        return false;
      }
      next.answerSeconds = v.get<float>();
    } else if (key == "scores" || key == "achievements") {
      if (!v.is_string() || (v.get<std::string>() != "accept" && v.get<std::string>() != "reject")) {
        error = key + " must be \"accept\" or \"reject\"";
        return false;
      }
      (key == "scores" ? next.scoresAccepted : next.achievementsAccepted) = v.get<std::string>() == "accept";
    } else {
      error = "unknown key " + key;
      return false;
    }
  }
  config = next;
  return true;
}

}  // namespace sp
