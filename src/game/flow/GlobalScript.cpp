#include "game/flow/GlobalScript.h"
