#pragma once
// Positions of the Sun and the Moon that the lunisolar calendar needs: the apparent
// longitude of the Sun (for the 24 solar terms) and the moments of true new moon.
// Times are Julian Days; "jde" is dynamical time (TT), "jd" is universal time (UT).
namespace lancheng::astronomy {

inline constexpr double kJ2000 = 2451545.0;

// TT - UT in seconds for a decimal year (polynomial fits to the observed values, with the
// usual parabolic extrapolation outside them).
double delta_t_seconds(double decimal_year);

double jde_to_jd(double jde);
double jd_to_jde(double jd);

// Apparent geocentric ecliptic longitude of the Sun in degrees [0, 360), referred to the
// true equinox of date: VSOP87 Earth series, FK5 correction, nutation and aberration.
double solar_apparent_longitude(double jde);

// The moment (jde) at which the apparent solar longitude equals longitude_deg, searched
// from a guess that lies within about ten days of it.
double solar_longitude_moment(double longitude_deg, double jde_guess);

// The true new moon of lunation number k (k = 0 is the new moon of early January 2000),
// in jde. Accurate to well under a minute for the centuries around 2000.
double new_moon_jde(long k);

// The lunation number whose new moon lies nearest to jde.
long nearest_lunation(double jde);

}  // namespace lancheng::astronomy
