/*
 * Starts the clock before parsing, then runs the game unless parsing already settled the exit
 * status.
 */
#include "game_app.h"
#include "options.h"
#include "process_clock.h"

int main(int argc, char** argv) {
  markMainStart();
  Options options;
  if (auto exit = parseOptions(argc, argv, options)) return *exit;
  return runGame(options);
}
