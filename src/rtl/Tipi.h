#pragma once
// Fixed number types of the system and the single-precision point.
#include <cstdint>

using Integer = int32_t;
using Cardinal = uint32_t;
using Real = double;
using Single = float;
using Extended = long double;

struct TPointF {
    float X = 0.0f;
    float Y = 0.0f;
};
inline bool operator==(const TPointF &a, const TPointF &b) { return a.X == b.X && a.Y == b.Y; }
