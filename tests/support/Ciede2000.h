/*
 * Turns sRGB colours into Lab and measures the distance between two Lab colours. SrgbToLab must
 * come first, since Ciede2000 takes Lab values only. Neither function keeps state.
 */
#pragma once
// The CIEDE2000 colour difference, the measure of how far apart two colours look to a person:
// about 1 is the smallest difference one sees side by side, 20 or more reads as another colour at
// a glance. sRGB in 0..255, D65 white.

#include <cmath>
#include <numbers>

namespace sg::test {

struct Lab {
  double L, a, b;
};

inline Lab SrgbToLab(double r8, double g8, double b8) {
  auto linear = [](double v) {
    v /= 255;
    // The straight segment covers channel values up to 10 of 255; from 11 on the power curve
    // applies.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const double r = linear(r8), g = linear(g8), b = linear(b8);
  // Dividing by the white point makes white come out as x = y = z = 1, hence L = 100 and a and b
  // near 0.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  // Both branches meet at t = 216/24389, where each gives 6/29.
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  const double fx = f(x), fy = f(y), fz = f(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

inline double Ciede2000(Lab p, Lab q) {
  constexpr double kDeg = std::numbers::pi / 180;
  const double pow25to7 = 6103515625.0;  // 25^7
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double cMean7 = std::pow((c1 + c2) / 2, 7);
  // Close to 0.5 for greys and near 0 for vivid colours, so a is stretched mainly near neutral.
  const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + pow25to7)));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
  auto hueOf = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = std::atan2(b, a) / (std::numbers::pi / 180);
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hueOf(p.b, a1), h2 = hueOf(q.b, a2);
  const double dL = q.L - p.L, dC = c2p - c1p;
  double dh = 0;
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    // Takes the short way round: from 350 to 10 degrees is -340, which becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(dh / 2 * kDeg);
  const double lMean = (p.L + q.L) / 2, cMeanP = (c1p + c2p) / 2;
  // A grey has hue 0, so the unhalved sum is simply the other colour's hue. Otherwise the mean
  // also goes the short way: 350 and 10 give 0, not 180.
  double hMean = h1 + h2;
  if (c1p * c2p != 0) {
    if (std::fabs(h1 - h2) <= 180) hMean = (h1 + h2) / 2;
    else hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos((hMean - 30) * kDeg) + 0.24 * std::cos(2 * hMean * kDeg) +
                   0.32 * std::cos((3 * hMean + 6) * kDeg) - 0.20 * std::cos((4 * hMean - 63) * kDeg);
  // Peaks at 30 for hue 275, so the rotation term rt matters only around blue.
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double cMeanP7 = std::pow(cMeanP, 7);
  const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + pow25to7));
  const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
  const double sc = 1 + 0.045 * cMeanP, sh = 1 + 0.015 * cMeanP * t;
  const double rt = -std::sin(2 * dTheta * kDeg) * rc;
  const double l = dL / sl, c = dC / sc, h = dH / sh;
  return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

}  // namespace sg::test
