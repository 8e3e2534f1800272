// The video core's palette module, for the files that include it by this name: see emupal.h.
#pragma once

#include "emupal.h"
