#include "gameplay/VerticalRotation.h"
