#pragma once
// Fixed number types of the system and the single-precision point.
#include <cstdint>
#include <cstring>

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

namespace rtl {
// Bitwise equality of two plain values (no NaN surprises): 0 and -0 differ, a NaN equals itself.
template <class T>
bool BitUguali(const T &a, const T &b)
{
    // the stored bits are the point; TPointF has no padding
    return std::memcmp(&a, &b, sizeof a) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
}
} // namespace rtl
