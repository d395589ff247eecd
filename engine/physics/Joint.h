#pragma once

class b2Joint;

namespace eng {

class Body;
class Physics;

/// A weld holding two bodies together. Made by Physics::weld and owned by the
/// world; it goes when removed or when either body goes.
class Joint {
public:
    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;

    [[nodiscard]] Body& bodyA() const { return *m_a; }
    [[nodiscard]] Body& bodyB() const { return *m_b; }
    /// The body at the far end from `body`.
    [[nodiscard]] Body& other(const Body& body) const { return &body == m_a ? *m_b : *m_a; }

private:
    friend class Physics;
    Joint(b2Joint& joint, Body& a, Body& b) : m_joint(&joint), m_a(&a), m_b(&b) {}

    b2Joint* m_joint;
    Body* m_a;
    Body* m_b;
};

}  // namespace eng
