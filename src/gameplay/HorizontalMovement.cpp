#include "gameplay/HorizontalMovement.h"
