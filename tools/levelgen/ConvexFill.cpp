/*
 * Splits a polygon into convex pieces, and separately thins out the corners of a closed outline.
 * For the split, `triangulate` cuts the polygon into triangles and `convexPieces` glues neighbours
 * together with `joined` until no pair can be merged. Until the end, pieces are lists of indices
 * into one shared polygon, which is how two pieces are recognised as sharing a side. That relies
 * on positive winding throughout, so the input is turned round first if needed. `simplifyClosed`
 * stands alone.
 */
#include "tools/levelgen/ConvexFill.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace levelgen {

using levels::cross;
using levels::dot;
using levels::length;

namespace {

using Piece = std::vector<int>;  ///< corner indices into the polygon, positive winding

// Strict, so a corner on a straight line does not count as convex and is not cut off as a flat
// triangle.
bool isConvexCorner(Vec2 a, Vec2 b, Vec2 c) { return cross(b - a, c - b) > 0.0; }

/// True when p lies inside or on the triangle abc (positive winding).
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c)
{
    return cross(b - a, p - a) >= 0.0 && cross(c - b, p - b) >= 0.0 && cross(a - c, p - c) >= 0.0;
}

double smallestAngle(Vec2 a, Vec2 b, Vec2 c)
{
    auto angle = [](Vec2 p, Vec2 q, Vec2 r) {
        const Vec2 u = q - p;
        const Vec2 v = r - p;
        return std::atan2(std::abs(cross(u, v)), dot(u, v));
    };
    return std::min({angle(a, b, c), angle(b, c, a), angle(c, a, b)});
}

// Ear clipping: cut off a convex corner whose triangle holds no other remaining corner, then
// repeat on what is left. Among the candidates it takes the one whose smallest angle is largest,
// which avoids slivers. Needs at least three corners; time grows with up to the cube of their
// count.
std::vector<Piece> triangulate(const Polygon& poly)
{
    std::vector<int> left(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i) {
        left[i] = static_cast<int>(i);
    }
    std::vector<Piece> triangles;
    while (left.size() > 3) {
        const std::size_t n = left.size();
        std::size_t best = n;
        double bestAngle = -1.0;
        for (std::size_t i = 0; i < n; ++i) {
            const int ia = left[(i + n - 1) % n];
            const int ib = left[i];
            const int ic = left[(i + 1) % n];
            const Vec2 a = poly[static_cast<std::size_t>(ia)];
            const Vec2 b = poly[static_cast<std::size_t>(ib)];
            const Vec2 c = poly[static_cast<std::size_t>(ic)];
            if (!isConvexCorner(a, b, c)) {
                continue;
            }
            bool empty = true;
            for (const int k : left) {
                if (k == ia || k == ib || k == ic) {
                    continue;
                }
                const Vec2 p = poly[static_cast<std::size_t>(k)];
                // Corners at the same position as one of the ear's own do not block it.
                // `inTriangle` counts the edge as inside, so a repeated point would otherwise rule
                // the ear out.
                if (p == a || p == b || p == c) {
                    continue;
                }
                if (inTriangle(p, a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) {
                continue;
            }
            const double angle = smallestAngle(a, b, c);
            if (angle > bestAngle) {
                bestAngle = angle;
                best = i;
            }
        }
        if (best == n) {
            return {};  // not a simple polygon
        }
        triangles.push_back({left[(best + n - 1) % n], left[best], left[(best + 1) % n]});
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(best));
    }
    triangles.push_back({left[0], left[1], left[2]});
    return triangles;
}

/// The union of two pieces that share the side a-b (a then b in `first`),
/// or an empty piece when the union is not convex or has too many corners.
Piece joined(const Polygon& poly, const Piece& first, const Piece& second, int a, int b, int maxCorners)
{
    // first runs ... a, b ...; second runs ... b, a ...
    auto rotateTo = [](const Piece& piece, int start) {
        const auto at = std::find(piece.begin(), piece.end(), start);
        Piece out(at, piece.end());
        out.insert(out.end(), piece.begin(), at);
        return out;
    };
    // Example, a square cut in two: first {0,1,2} and second {0,2,3} share the side from a = 2 to
    // b = 0. Rotated they are {0,1,2} and {2,3,0}; leaving out both ends of the second, already in
    // the first, gives {0,1,2,3}.
    Piece one = rotateTo(first, b);   // b ... a
    Piece two = rotateTo(second, a);  // a ... b
    Piece merged = one;
    merged.insert(merged.end(), two.begin() + 1, two.end() - 1);
    // Drop corners where the two pieces meet in a straight line.
    Piece corners;
    const std::size_t n = merged.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = poly[static_cast<std::size_t>(merged[(i + n - 1) % n])];
        const Vec2 q = poly[static_cast<std::size_t>(merged[i])];
        const Vec2 r = poly[static_cast<std::size_t>(merged[(i + 1) % n])];
        const double turn = cross(q - p, r - q);
        // `turn` is the sine of the corner's turning angle times both side lengths, so scaling the
        // tolerance by those lengths makes it independent of the polygon's size. A negative turn
        // beyond it means the union is not convex.
        if (turn < -1e-9 * length(q - p) * length(r - q)) {
            return {};
        }
        if (turn > 1e-9 * length(q - p) * length(r - q)) {
            corners.push_back(merged[i]);
        }
    }
    if (static_cast<int>(corners.size()) > maxCorners) {
        return {};
    }
    return corners;
}

}  // namespace

std::vector<Polygon> convexPieces(const Polygon& input, int maxCorners)
{
    Polygon poly = input;
    if (levels::signedArea(poly) < 0) {
        std::reverse(poly.begin(), poly.end());
    }
    std::vector<Piece> pieces = triangulate(poly);
    if (pieces.empty()) {
        return {};
    }
    // Join across the longest shared sides first: it leaves fat pieces.
    bool joinedAny = true;
    while (joinedAny) {
        joinedAny = false;
        std::map<std::pair<int, int>, std::size_t> sideOwner;
        struct Shared {
            double length;
            std::size_t first, second;
            int a, b;
        };
        std::vector<Shared> shared;
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            const Piece& piece = pieces[p];
            for (std::size_t i = 0; i < piece.size(); ++i) {
                const int a = piece[i];
                const int b = piece[(i + 1) % piece.size()];
                // Neighbours with the same winding run along their common side in opposite
                // directions, so the partner is filed under the reversed pair. Indices are
                // compared, not positions.
                const auto other = sideOwner.find({b, a});
                if (other != sideOwner.end()) {
                    shared.push_back({length(poly[static_cast<std::size_t>(a)] - poly[static_cast<std::size_t>(b)]),
                                      p, other->second, a, b});
                } else {
                    sideOwner[{a, b}] = p;
                }
            }
        }
        std::sort(shared.begin(), shared.end(), [](const Shared& x, const Shared& y) { return x.length > y.length; });
        std::vector<bool> used(pieces.size(), false);
        for (const Shared& s : shared) {
            // A merge makes the other recorded sides of both pieces stale, so they sit out the
            // rest of this pass. The next pass rebuilds the map.
            if (used[s.first] || used[s.second]) {
                continue;
            }
            Piece merged = joined(poly, pieces[s.first], pieces[s.second], s.a, s.b, maxCorners);
            if (merged.empty()) {
                continue;
            }
            pieces[s.first] = std::move(merged);
            // Emptied rather than erased, because the recorded piece numbers must stay valid until
            // the pass ends. Each merge costs one piece, so the outer loop comes to an end.
            pieces[s.second].clear();
            used[s.first] = used[s.second] = true;
            joinedAny = true;
        }
        std::erase_if(pieces, [](const Piece& piece) { return piece.empty(); });
    }
    std::vector<Polygon> out;
    for (const Piece& piece : pieces) {
        Polygon polygon;
        for (const int i : piece) {
            polygon.push_back(poly[static_cast<std::size_t>(i)]);
        }
        out.push_back(std::move(polygon));
    }
    return out;
}

namespace {

void simplifyRange(const Polygon& poly, std::size_t from, std::size_t to, double tolerance, std::vector<bool>& keep)
{
    // Corners strictly between from and to, going forward round the polygon.
    const std::size_t n = poly.size();
    double worst = -1.0;
    std::size_t worstAt = from;
    for (std::size_t i = (from + 1) % n; i != to; i = (i + 1) % n) {
        const double d = levels::distancePointSegment(poly[i], poly[from], poly[to]);
        if (d > worst) {
            worst = d;
            worstAt = i;
        }
    }
    // With tolerance 2, a corner 3 off the chord is kept and both halves are examined again; if
    // the farthest is only 1 off, the whole stretch is dropped. An empty stretch leaves `worst` at
    // -1 and ends the recursion.
    if (worst > tolerance) {
        keep[worstAt] = true;
        simplifyRange(poly, from, worstAt, tolerance, keep);
        simplifyRange(poly, worstAt, to, tolerance, keep);
    }
}

}  // namespace

Polygon simplifyClosed(const Polygon& poly, double tolerance)
{
    const std::size_t n = poly.size();
    if (n < 4) {
        return poly;
    }
    // A closed outline has no ends to start from, so corner 0 and the corner farthest from it
    // serve as fixed ends. Both survive, even where the outline runs straight through them.
    std::size_t far = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (length(poly[i] - poly[0]) > length(poly[far] - poly[0])) {
            far = i;
        }
    }
    std::vector<bool> keep(n, false);
    keep[0] = keep[far] = true;
    simplifyRange(poly, 0, far, tolerance, keep);
    // This range wraps past the last corner back to 0.
    simplifyRange(poly, far, 0, tolerance, keep);
    Polygon out;
    for (std::size_t i = 0; i < n; ++i) {
        if (keep[i]) {
            out.push_back(poly[i]);
        }
    }
    return out;
}

}  // namespace levelgen
