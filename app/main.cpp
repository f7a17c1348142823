#include "game_app.h"
#include "options.h"

int main(int argc, char** argv) {
  Options options;
  if (auto exit = parseOptions(argc, argv, options)) return *exit;
  return runGame(options);
}
