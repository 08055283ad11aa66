// The control schemes live with the other shared game enumerations.
#pragma once

#include "data/GameTypes.h"
