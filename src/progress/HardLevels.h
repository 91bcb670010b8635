#pragma once
// Level numbers the home and level screens mark as hard, one list per build's key prefix.

#include <array>

namespace sg {

inline constexpr std::array<int, 30> kHardLevelsWx{18,  31,  34,  39,  41,  46,  48,  55,  58,  59,
                                                   70,  78,  80,  82,  85,  93,  104, 106, 113, 116,
                                                   118, 124, 135, 136, 139, 142, 147, 151, 152, 153};

inline constexpr std::array<int, 57> kHardLevelsTap{
    31,  34,  39,  41,  46,  51,  58,  69,  80,  87,  88,  90,  92,  98,  103, 105, 114, 123, 126,
    129, 134, 143, 145, 149, 152, 154, 157, 160, 166, 174, 177, 183, 187, 191, 196, 203, 208, 212,
    215, 218, 227, 231, 237, 243, 247, 250, 261, 263, 265, 268, 273, 275, 281, 287, 290, 293, 297};

}  // namespace sg
