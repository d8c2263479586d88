#pragma once
// Headings in degrees: the conversion factors and the one normalisation every part uses.
#include "rtl/Tipi.h"

// Degrees to radians and back. Doubles: an extended expression widens them like any other
// named quantity.
constexpr double GradiInRadianti = 0.017453292519943295;
constexpr double RadiantiInGradi = 57.29577951308232;

// A heading brought into range with at most one step each way: above 360 subtract 360, then
// below 0 add 360 (360 stays 360).
inline Real NormaAngolo(Real a)
{
    if (a > 360)
        a = a - 360;
    if (a < 0)
        a = a + 360;
    return a;
}
