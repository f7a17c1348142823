#include "game/gameplay/HorizontalRotation.h"
