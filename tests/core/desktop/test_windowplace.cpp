// The stored window place: kept where the window can be reached, else brought onto the
// nearest screen.
#include <gtest/gtest.h>

#include "core/desktop/windowplace.h"

namespace fylo {
namespace {

TEST(WindowPlace, ReachableBoundsStayAndOthersComeOntoTheNearestScreen) {
    // Two screens side by side, the right one lower and smaller.
    const std::vector<ScreenRect> screens{{0, 0, 1280, 1024}, {1280, 200, 800, 600}};
    struct Case {
        const char* what;
        ScreenRect stored, expected;
    };
    for (const Case& c : {
             Case{"on the first screen", {100, 100, 400, 500}, {100, 100, 400, 500}},
             Case{"on the second screen", {1500, 300, 400, 500}, {1500, 300, 400, 500}},
             Case{"partly off, top edge held", {1200, 900, 400, 500}, {1200, 900, 400, 500}},
             Case{"far right and below", {3000, 2000, 400, 500}, {1680, 300, 400, 500}},
             Case{"negative", {-800, -600, 400, 500}, {0, 0, 400, 500}},
             Case{"title bar above the screen", {100, -20, 400, 500}, {100, 0, 400, 500}},
             Case{"top edge on the screen by too little", {-370, 100, 400, 500}, {0, 100, 400, 500}},
             Case{"narrow window held over its whole width", {1250, 100, 30, 200}, {1250, 100, 30, 200}},
             Case{"larger than the nearest screen", {2500, 300, 1000, 900}, {1280, 200, 800, 600}},
             Case{"above the second screen's gap", {1600, 0, 300, 100}, {1600, 200, 300, 100}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceOnScreens(c.stored, screens), c.expected);
    }
    EXPECT_EQ(PlaceOnScreens({3000, 2000, 400, 500}, {}), (ScreenRect{3000, 2000, 400, 500})) << "no screens";
}

}  // namespace
}  // namespace fylo
