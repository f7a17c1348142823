#include "game/gameplay/VerticalRotation.h"
