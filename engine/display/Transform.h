#pragma once

#include <cmath>

namespace eng {

/// A point or vector in content units.
struct Vec2 {
    float x = 0;
    float y = 0;
};

/// A 2D affine transform: (x, y) maps to (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// this ∘ other: apply other first, then this.
    [[nodiscard]] Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    [[nodiscard]] Affine inverse() const {
        const float det = a * d - b * c;
        if (det == 0.0f) {
            return {};
        }
        const float inv = 1.0f / det;
        Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }

    /// Translate, then rotate (degrees, clockwise on screen since y points down), then scale.
    [[nodiscard]] static Affine trs(float x, float y, float rotationDeg, float sx, float sy) {
        const float rad = rotationDeg * 3.14159265358979f / 180.0f;
        const float cs = std::cos(rad);
        const float sn = std::sin(rad);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }
};

/// An RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    [[nodiscard]] static Color rgb255(int r, int g, int b, float alpha = 1) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, alpha};
    }
};

}  // namespace eng
