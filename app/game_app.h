#pragma once
#include "options.h"

// Sets up the engine and its backends for the options, and runs the game or the script.
// Returns the process exit status.
int runGame(const Options& options);
