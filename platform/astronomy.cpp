/*
 * Computes the Sun's apparent longitude and the moments of true new moon in Julian Ephemeris Days,
 * and converts between dynamical and universal time. The solar longitude sums truncated VSOP87
 * series for Earth's longitude and distance as polynomials in Julian millennia, turns them into
 * the geocentric Sun and adds FK5, nutation and aberration corrections. solar_longitude_moment
 * inverts that by Newton steps. New moons start from a mean-lunation polynomial and add periodic
 * and planetary corrections. delta_t_seconds is a piecewise fit by decimal year, and the jd/jde
 * conversions rest on it.
 */
#include "platform/astronomy.h"

#include <cmath>
#include <numbers>
#include <span>

namespace lancheng::astronomy {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;
constexpr double kArcsecond = kDegree / 3600.0;

double radians(double degrees) {
    return degrees * kDegree;
}

// fmod keeps the sign of its input, so negatives are lifted by 360: -30 gives 330, and 725 gives
// 5.
double normalise_degrees(double d) {
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// One periodic term of a VSOP87 series: amplitude (1e-8 rad or 1e-8 au), phase (rad) and
// frequency (rad per Julian millennium).
struct Term {
    // Each term adds a·cos(b + c·τ) to its series.
    double a, b, c;
};

// Earth's heliocentric longitude, VSOP87D truncated to the terms that matter at the level
// of a second of arc.
constexpr Term kL0[] = {
    {175347046, 0, 0},           {3341656, 4.6692568, 6283.07585},
    {34894, 4.6261, 12566.1517}, {3497, 2.7441, 5753.3849},
    {3418, 2.8289, 3.5231},      {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},   {2343, 6.1352, 3930.2097},
    {1324, 0.7425, 11506.7698},  {1273, 2.0371, 529.691},
    {1199, 1.1096, 1577.3435},   {990, 5.233, 5884.927},
    {902, 2.045, 26.298},        {857, 3.508, 398.149},
    {780, 1.179, 5223.694},      {753, 2.533, 5507.553},
    {505, 4.583, 18849.228},     {492, 4.205, 775.523},
    {357, 2.92, 0.067},          {317, 5.849, 11790.629},
    {284, 1.899, 796.298},       {271, 0.315, 10977.079},
    {243, 0.345, 5486.778},      {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},      {202, 2.458, 6069.777},
    {156, 0.833, 213.299},       {132, 3.411, 2942.463},
    {126, 1.083, 20.775},        {115, 0.645, 0.98},
    {103, 0.636, 4694.003},      {102, 0.976, 15720.839},
    {102, 4.267, 7.114},         {99, 6.21, 2146.17},
    {98, 0.68, 155.42},          {86, 5.98, 161000.69},
    {85, 1.3, 6275.96},          {85, 3.67, 71430.7},
    {80, 1.81, 17260.15},        {79, 3.04, 12036.46},
    {75, 1.76, 5088.63},         {74, 3.5, 3154.69},
    {74, 4.68, 801.82},          {70, 0.83, 9437.76},
    {62, 3.98, 8827.39},         {61, 1.82, 7084.9},
    {57, 2.78, 6286.6},          {56, 4.39, 14143.5},
    {56, 3.47, 6279.55},         {52, 0.19, 12139.55},
    {52, 1.33, 1748.02},         {51, 0.28, 5856.48},
    {49, 0.49, 1194.45},         {41, 5.37, 8429.24},
    {41, 2.4, 19651.05},         {39, 6.17, 10447.39},
    {37, 6.04, 10213.29},        {37, 2.57, 1059.38},
    {36, 1.71, 2352.87},         {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},        {30, 0.44, 83996.85},
    {30, 2.74, 1349.87},         {25, 3.16, 4690.48},
};
// The constant term here is Earth's mean motion: 628331966747e-8 = 6283.3 rad per millennium,
// about 2π per year.
constexpr Term kL1[] = {
    {628331966747, 0, 0},       {206059, 2.678235, 6283.07585},
    {4303, 2.6351, 12566.1517}, {425, 1.59, 3.523},
    {119, 5.796, 26.298},       {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},       {72, 1.14, 529.69},
    {68, 1.87, 398.15},         {67, 4.41, 5507.55},
    {59, 2.89, 5223.69},        {56, 2.17, 155.42},
    {45, 0.4, 796.3},           {36, 0.47, 775.52},
    {29, 2.65, 7.11},           {21, 5.34, 0.98},
    {19, 1.85, 5486.78},        {19, 4.97, 213.3},
    {17, 2.99, 6275.96},        {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},        {15, 1.21, 10977.08},
    {12, 2.83, 1748.02},        {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},        {12, 2.08, 4694.0},
    {11, 0.77, 553.57},         {10, 1.3, 6286.6},
    {10, 4.24, 1349.87},        {9, 2.7, 242.73},
    {9, 5.64, 951.72},          {8, 5.3, 2352.87},
    {6, 2.65, 9437.76},         {6, 4.67, 4690.48},
};
constexpr Term kL2[] = {
    {52919, 0, 0},     {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},
    {16, 5.19, 26.3},  {16, 3.68, 155.42},        {10, 0.76, 18849.23},    {9, 2.06, 77713.77},
    {7, 0.83, 775.52}, {5, 4.66, 1577.34},        {4, 1.03, 7.11},         {4, 3.44, 5573.14},
    {3, 5.14, 796.3},  {3, 6.05, 5507.55},        {3, 1.19, 242.73},       {3, 6.12, 529.69},
    {3, 0.31, 398.15}, {3, 2.28, 553.57},         {2, 4.38, 5223.69},      {2, 3.75, 0.98},
};
constexpr Term kL3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0},         {17, 5.49, 12566.15}, {3, 5.2, 155.42},
    {1, 4.72, 3.52},        {1, 5.3, 18849.23}, {1, 5.97, 242.73},
};
constexpr Term kL4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
constexpr Term kL5[] = {{1, 3.14, 0}};

// Earth-Sun distance: only the aberration needs it, so a few terms are plenty.
constexpr Term kR0[] = {
    {100013989, 0, 0},          {1670700, 3.0984635, 6283.07585}, {13956, 3.05525, 12566.1517},
    {3084, 5.1985, 77713.7715}, {1628, 1.1739, 5753.3849},        {1576, 2.8469, 7860.4194},
};
constexpr Term kR1[] = {{103019, 1.10749, 6283.07585}, {1721, 1.0644, 12566.1517}};
constexpr Term kR2[] = {{4359, 5.7846, 6283.0758}};

// The sum stays in the table's units of 1e-8 rad or 1e-8 au; the caller scales it.
double series(std::span<const Term> terms, double tau) {
    double sum = 0;
    for (const Term& t : terms) sum += t.a * std::cos(t.b + t.c * tau);
    return sum;
}

// Multipliers of D, M, M', F, Omega and the longitude coefficient (0.0001" and its rate per
// century) of the leading terms of the IAU 1980 nutation series.
struct NutationTerm {
    signed char d, m, mp, f, om;
    double psi, psi_t;
};
constexpr NutationTerm kNutation[] = {
    {0, 0, 0, 0, 1, -171996, -174.2}, {-2, 0, 0, 2, 2, -13187, -1.6}, {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2},       {0, 1, 0, 0, 0, 1426, -3.4},    {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},      {0, 0, 0, 2, 1, -386, -0.4},    {0, 0, 1, 2, 2, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5},     {-2, 0, 1, 0, 0, -158, 0},      {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},         {2, 0, 0, 0, 0, 63, 0},         {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0},         {0, 0, -1, 0, 1, -58, -0.1},    {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},          {0, 0, -2, 2, 1, 46, 0},        {2, 0, 0, 2, 2, -38, 0},
    {0, 0, 2, 2, 2, -31, 0},          {0, 0, 2, 0, 0, 29, 0},         {-2, 0, 1, 2, 2, 29, 0},
    {0, 0, 0, 2, 0, 26, 0},           {-2, 0, 0, 2, 0, -22, 0},       {0, 0, -1, 2, 1, 21, 0},
    {0, 2, 0, 0, 0, 17, -0.1},        {2, 0, -1, 0, 1, 16, 0},        {-2, 2, 0, 2, 2, -16, 0.1},
};

// Nutation in longitude, radians; t in Julian centuries from J2000 (TT).
double nutation_in_longitude(double t) {
    // These are the fundamental arguments D, M, M', F and Ω, each a cubic in t in degrees,
    // converted to radians.
    const double t2 = t * t, t3 = t2 * t;
    const double d = radians(297.85036 + 445267.111480 * t - 0.0019142 * t2 + t3 / 189474);
    const double m = radians(357.52772 + 35999.050340 * t - 0.0001603 * t2 - t3 / 300000);
    const double mp = radians(134.96298 + 477198.867398 * t + 0.0086972 * t2 + t3 / 56250);
    const double f = radians(93.27191 + 483202.017538 * t - 0.0036825 * t2 + t3 / 327270);
    const double om = radians(125.04452 - 1934.136261 * t + 0.0020708 * t2 + t3 / 450000);
    double psi = 0;
    for (const NutationTerm& n : kNutation) {
        const double arg = n.d * d + n.m * m + n.mp * mp + n.f * f + n.om * om;
        // Each coefficient drifts linearly with t. At t = 0 the leading term gives -171996 ×
        // 0.0001″ = -17.2″ times sin Ω.
        psi += (n.psi + n.psi_t * t) * std::sin(arg);
    }
    // The sum is in units of 0.0001″, so 1e-4 turns it into arcseconds before the
    // arcsecond-to-radian factor.
    return psi * 1e-4 * kArcsecond;
}

}  // namespace

double delta_t_seconds(double y) {
    if (y < 1800) {
        const double u = (y - 1820) / 100;
        return -20 + 32 * u * u;
    }
    if (y < 1860) {
        const double t = y - 1800;
        return 13.72 - 0.332447 * t + 0.0068612 * t * t + 0.0041116 * std::pow(t, 3) -
               0.00037436 * std::pow(t, 4) + 0.0000121272 * std::pow(t, 5) -
               0.0000001699 * std::pow(t, 6) + 0.000000000875 * std::pow(t, 7);
    }
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * std::pow(t, 3) -
               0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
    }
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * std::pow(t, 3) -
               0.000197 * std::pow(t, 4);
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * std::pow(t, 3);
    }
    // This piece starts at 1941, but t counts from 1950.
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + std::pow(t, 3) / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - std::pow(t, 3) / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * std::pow(t, 3) +
               0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820) / 100;
    if (y < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - y);
    return -20 + 32 * u * u;
}

namespace {
// Counts mean Gregorian years of 365.2425 days from J2000, so kJ2000 + 365.2425 gives 2001.0.
double decimal_year(double jd) {
    return 2000.0 + (jd - kJ2000) / 365.2425;
}
}  // namespace

double jde_to_jd(double jde) {
    // ΔT in seconds becomes days: 63.86 s at 2000 is about 0.000739 days. The year is taken from
    // the input time itself.
    return jde - delta_t_seconds(decimal_year(jde)) / 86400.0;
}
double jd_to_jde(double jd) {
    return jd + delta_t_seconds(decimal_year(jd)) / 86400.0;
}

double solar_apparent_longitude(double jde) {
    // tau is Julian millennia from J2000 for the VSOP series. t = 10·tau is Julian centuries,
    // which nutation needs.
    const double tau = (jde - kJ2000) / 365250.0;
    const double t = tau * 10;
    // Heliocentric longitude of the Earth, then turned round to the geocentric Sun.
    double l = series(kL5, tau);
    l = l * tau + series(kL4, tau);
    l = l * tau + series(kL3, tau);
    l = l * tau + series(kL2, tau);
    l = l * tau + series(kL1, tau);
    l = l * tau + series(kL0, tau);
    // The series is in 1e-8 rad. Adding π points from Earth to the Sun. l is left unreduced here;
    // normalise_degrees wraps it at the end.
    l = l * 1e-8 + kPi;
    double r = series(kR2, tau);
    r = r * tau + series(kR1, tau);
    r = r * tau + series(kR0, tau);
    // r is the distance in au, close to 1; it only scales the aberration below.
    r *= 1e-8;
    const double fk5 = -0.09033 * kArcsecond;
    // At r = 1 the aberration is -20.49″: the Sun appears that far behind its geometric place, a
    // little less when farther away.
    const double aberration = -20.4898 * kArcsecond / r;
    const double lambda = l + fk5 + nutation_in_longitude(t) + aberration;
    return normalise_degrees(lambda / kDegree);
}

// Each round wraps the longitude gap into [-180, 180], turns it into days at the mean rate and
// steps by that. The wrap lets a target of 0° seen from 359.9° move forward 0.1° instead of back
// 359.9°. The loop ends once a step is under 1e-7 days (about 0.009 s) or after 20 rounds, and
// returns the last estimate either way.
double solar_longitude_moment(double longitude_deg, double jde_guess) {
    // The Sun moves a little less than a degree a day; Newton steps with the mean rate
    // converge to far below a second within a few rounds.
    constexpr double kDaysPerDegree = 365.2422 / 360.0;
    double jde = jde_guess;
    for (int i = 0; i < 20; ++i) {
        double diff = std::fmod(longitude_deg - solar_apparent_longitude(jde), 360.0);
        if (diff > 180) diff -= 360;
        if (diff < -180) diff += 360;
        const double step = diff * kDaysPerDegree;
        jde += step;
        if (std::abs(step) < 1e-7) break;
    }
    return jde;
}

// Lunation k counts from the mean new moon at 2451550.09766, so k = 12 adds 12 × 29.530588861 =
// 354.367 days. t is centuries, at 1236.85 lunations per Julian century. The mean time is then
// corrected by terms in the anomalies of Sun and Moon, the Moon's latitude argument and node, and
// the planetary arguments.
double new_moon_jde(long lunation) {
    const double k = static_cast<double>(lunation);
    const double t = k / 1236.85;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    double jde =
        2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
    // e scales several of the terms that contain M, and e² scales the 2M term.
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    const double m = radians(2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3);
    const double mp =
        radians(201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4);
    const double f =
        radians(160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4);
    const double om = radians(124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3);
    using std::sin;
    jde += -0.40720 * sin(mp) + 0.17241 * e * sin(m) + 0.01608 * sin(2 * mp) +
           0.01039 * sin(2 * f) + 0.00739 * e * sin(mp - m) - 0.00514 * e * sin(mp + m) +
           0.00208 * e * e * sin(2 * m) - 0.00111 * sin(mp - 2 * f) - 0.00057 * sin(mp + 2 * f) +
           0.00056 * e * sin(2 * mp + m) - 0.00042 * sin(3 * mp) + 0.00042 * e * sin(m + 2 * f) +
           0.00038 * e * sin(m - 2 * f) - 0.00024 * e * sin(2 * mp - m) - 0.00017 * sin(om) -
           0.00007 * sin(mp + 2 * m) + 0.00004 * sin(2 * mp - 2 * f) + 0.00004 * sin(3 * m) +
           0.00003 * sin(mp + m - 2 * f) + 0.00003 * sin(2 * mp + 2 * f) -
           0.00003 * sin(mp + m + 2 * f) + 0.00003 * sin(mp - m + 2 * f) -
           0.00002 * sin(mp - m - 2 * f) - 0.00002 * sin(3 * mp + m) + 0.00002 * sin(4 * mp);
    // Perturbations by the planets.
    struct Planetary {
        double amplitude, base, rate;
    };
    static constexpr Planetary kPlanetary[] = {
        {0.000325, 299.77, 0.107408},  {0.000165, 251.88, 0.016321}, {0.000164, 251.83, 26.651886},
        {0.000126, 349.42, 36.412478}, {0.000110, 84.66, 18.206239}, {0.000062, 141.74, 53.303771},
        {0.000060, 207.14, 2.453732},  {0.000056, 154.84, 7.306860}, {0.000047, 34.52, 27.261239},
        {0.000042, 207.19, 0.121824},  {0.000040, 291.34, 1.844379}, {0.000037, 161.72, 24.198154},
        {0.000035, 239.56, 25.513099}, {0.000023, 331.55, 3.592518},
    };
    // Only the first planetary argument carries a t² term, hence the i == 0 case.
    for (std::size_t i = 0; i < std::size(kPlanetary); ++i) {
        double arg = kPlanetary[i].base + kPlanetary[i].rate * k;
        if (i == 0) arg -= 0.009173 * t2;
        jde += kPlanetary[i].amplitude * sin(radians(arg));
    }
    return jde;
}

long nearest_lunation(double jde) {
    // Inverts the mean part of new_moon_jde only, without its periodic corrections. The offset
    // from the k = 0 mean new moon is divided by the mean lunation and rounded, so 2451550.09766 +
    // 29.53 gives 1.
    return std::lround((jde - 2451550.09766) / 29.530588861);
}

}  // namespace lancheng::astronomy
