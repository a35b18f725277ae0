#pragma once
// The placements live with the speaker model, below the calculations, whose measurement context
// names them for the room drawings.

#include "foundation/speaker_id.h"
