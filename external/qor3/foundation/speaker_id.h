#pragma once
// The speaker placements of the room drawings. The numbers are shared with the user interface's
// placement enumeration and stored as plain ints by the room view, so they never change.

namespace qor {

enum class Speaker_ID : int {
    NONE = 0,
    CENTER = 1,
    SUBWOOFER_LEFT = 2,
    SUBWOOFER_RIGHT = 3,
    FRONT_LEFT = 4,
    FRONT_RIGHT = 5,
    SURROUND_LEFT = 6,
    SURROUND_RIGHT = 7,
    SURROUND_LEFT_SHIFTED = 8,
    SURROUND_RIGHT_SHIFTED = 9,
    BACK_LEFT = 10,
    BACK_RIGHT = 11,
    HEIGHT_FRONT_LEFT = 12,
    HEIGHT_FRONT_RIGHT = 13,
    HEIGHT_SURROUND_LEFT = 14,
    HEIGHT_SURROUND_RIGHT = 15,
    HEIGHT_SURROUND_LEFT_SHIFTED = 16,
    HEIGHT_SURROUND_RIGHT_SHIFTED = 17,
    HEIGHT_BACK_LEFT = 18,
    HEIGHT_BACK_RIGHT = 19,
    CEILING_FRONT_LEFT = 20,
    CEILING_FRONT_RIGHT = 21,
    CEILING_SURROUND_LEFT = 22,
    CEILING_SURROUND_RIGHT = 23,
    CEILING_BACK_LEFT = 24,
    CEILING_BACK_RIGHT = 25,
    WALL_FRONT_LEFT = 26,
    WALL_FRONT_RIGHT = 27,
    WALL_BACK_LEFT = 28,
    WALL_BACK_RIGHT = 29,
    FRONT_WIDE_LEFT = 30,
    FRONT_WIDE_RIGHT = 31,
    SUBWOOFER_BACK_LEFT = 32,
    SUBWOOFER_BACK_RIGHT = 33,
};

}  // namespace qor
