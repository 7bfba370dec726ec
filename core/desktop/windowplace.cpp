// Bringing a stored window place back onto a screen.
#include "core/desktop/windowplace.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace fylo {

namespace {

// A width of 0 or less counts as 1, so the overlap must be at least one pixel; a window 30 wide
// needs all 30, one 800 wide needs ReachableEdge.
bool TopEdgeOn(const ScreenRect& window, const ScreenRect& screen) {
    if (window.top < screen.top || window.top >= screen.Bottom()) return false;
    const int overlap = std::min(window.Right(), screen.Right()) - std::max(window.left, screen.left);
    return overlap >= std::min(std::max(window.width, 1), ReachableEdge);
}

// Squared distance between the two rectangles; 0 when they overlap.
std::int64_t Distance(const ScreenRect& a, const ScreenRect& b) {
    const std::int64_t dx = std::max({0, b.left - a.Right(), a.left - b.Right()});
    const std::int64_t dy = std::max({0, b.top - a.Bottom(), a.top - b.Bottom()});
    // Squared in 64 bits, since a gap of 50000 pixels already gives 2.5 billion, too much for a
    // 32-bit int.
    return dx * dx + dy * dy;
}

}  // namespace

ScreenRect PlaceOnScreens(const ScreenRect& stored, const std::vector<ScreenRect>& screens) {
    const ScreenRect* nearest = nullptr;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (const ScreenRect& screen : screens) {
        if (screen.width <= 0 || screen.height <= 0) continue;
        if (TopEdgeOn(stored, screen)) return stored;
        const std::int64_t distance = Distance(stored, screen);
        // Strictly less, so the first of equally near screens wins.
        if (distance < best) {
            best = distance;
            nearest = &screen;
        }
    }
    if (!nearest) return stored;
    ScreenRect placed = stored;
    // The size is cut before the place is clamped: std::clamp needs its lower bound not above its
    // upper one. On a screen from 0 to 1920, a window 800 wide stored at left 3000 moves to 1120.
    placed.width = std::min(stored.width, nearest->width);
    placed.height = std::min(stored.height, nearest->height);
    placed.left = std::clamp(stored.left, nearest->left, nearest->Right() - placed.width);
    placed.top = std::clamp(stored.top, nearest->top, nearest->Bottom() - placed.height);
    return placed;
}

ScreenRect BoundsToKeep(const ScreenRect& stored, const ScreenRect& shown, bool positionsKnown) {
    if (positionsKnown) return shown;
    // Only the place is kept from stored; the size is the shown one either way.
    return {stored.left, stored.top, shown.width, shown.height};
}

}  // namespace fylo
