#include "game/gameplay/VerticalMovement.h"
