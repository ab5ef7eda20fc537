// Decimal figures such as 0.3 or 1.08 have no exact binary form, so
// arithmetic on them lands a few units in the last place beside the figure
// worked out by hand: 86.4 / 0.3 gives 288.00000000000006. Where a number is
// cut to a whole number or to a count of decimals, that noise would move the
// result a whole step (the ceiling of it is 289), so a number this close to a
// whole number, or to the half between two, is taken as that number first.
#pragma once

namespace fb {

// x, or the nearest multiple of 1/2 when x lies within 1e-9 of it relative to
// x's size and within a millionth absolutely. The absolute bound keeps the
// fractions of large figures, such as instants in seconds, whose noise is
// still far below it.
double settled(double x);

// x rounded to the given count of decimals after settling it in units of its
// last decimal, halves to the even neighbour: 2.675 (stored as 2.67499999…)
// gives 2.68 to two decimals as 2.665 gives 2.66, and 288.00000000000006
// gives 288 to none.
double roundedToDecimals(double x, int decimals);

} // namespace fb
