#include "flow/GlobalScript.h"
