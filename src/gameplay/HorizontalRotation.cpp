#include "gameplay/HorizontalRotation.h"
