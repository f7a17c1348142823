#include "game/gameplay/HorizontalMovement.h"
