/*
 * Plain values, passed and returned by copy, with componentwise arithmetic and interpolation. The
 * Vec3 and Color forms of Lerp apply the float one to each component.
 */
#pragma once
// Small value types shared by the engine layer and the game. Units are board cells unless a
// name says pixels.

#include <cmath>
#include <compare>

namespace sg {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  // Exact float comparison with no tolerance, so results that differ by rounding are unequal.
  friend bool operator==(Vec2, Vec2) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec2i {
  int x = 0, y = 0;
  friend Vec2i operator+(Vec2i a, Vec2i b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2i operator-(Vec2i a, Vec2i b) { return {a.x - b.x, a.y - b.y}; }
  friend bool operator==(Vec2i, Vec2i) = default;
  // Orders by x, then by y: (1, 5) comes before (2, 0).
  friend auto operator<=>(Vec2i, Vec2i) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3() = default;
  // Leaving out z puts the point at depth 0.
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  Vec2 xy() const { return {x, y}; }
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// Linear RGBA, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
  static constexpr Color FromRgb8(int r, int g, int b, int a = 255) {
    // Channels are scaled, not clamped: 255 gives 1 and 128 gives about 0.502.
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
};

// `t` is not clamped, so an overshooting ease carries past the end: from 0 to 10 at 1.1 gives 11.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace sg
