#include "gameplay/VerticalMovement.h"
