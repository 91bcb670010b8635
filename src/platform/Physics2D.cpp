#include "platform/Physics2D.h"

#include <box2d/box2d.h>

namespace sg {

Physics2D::Physics2D(Scene& scene) : scene_(scene), world_(std::make_unique<b2World>(b2Vec2(0, 0))) {}
Physics2D::~Physics2D() = default;

void Physics2D::Step(float) { world_->Step(1.f / 60.f, 8, 3); }

}  // namespace sg
