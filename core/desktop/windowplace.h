// Where the main window opens: the stored bounds when the user can reach the window there,
// else the bounds moved onto the nearest screen.
#pragma once

#include <vector>

namespace fylo {

// A rectangle in screen pixels; the right and bottom edges lie outside it.
struct ScreenRect {
    int left = 0, top = 0, width = 0, height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const ScreenRect&) const = default;
};

// How much of the window's top edge must lie on a screen for the user to take hold of it.
inline constexpr int ReachableEdge = 40;

// The stored bounds (frame included) when their top edge lies on one of the screens (the usable
// areas, without panels) over ReachableEdge pixels, or over the whole width of a narrower window;
// else the bounds moved wholly onto the nearest screen, keeping the size where it fits and
// cutting it to the screen where it does not. No screens: the stored bounds.
ScreenRect PlaceOnScreens(const ScreenRect& stored, const std::vector<ScreenRect>& screens);

// The bounds to write back at the end: those shown, where the window system tells where windows
// are. Where it does not (a Wayland session, where every place reads 0,0 or the frame's own
// offset), the place that was read stays as it was, for the next session that knows places,
// and only the size is the one shown.
ScreenRect BoundsToKeep(const ScreenRect& stored, const ScreenRect& shown, bool positionsKnown);

}  // namespace fylo
