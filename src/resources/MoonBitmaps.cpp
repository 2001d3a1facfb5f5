// Made by scripts/make_moon_bitmaps.py; run it again instead of editing this file.
#include "resources/MoonBitmaps.h"

#include "platform/ui/ResourceTables.h"

namespace {

// Each picture is a black square, a grey disc of radius 118 and one yellow path for the lit part.
// The path runs down the disc's edge, on the right up to age 14 and on the left from 15, and
// returns along a half ellipse whose sweep flag picks the side. The half width is 118 *
// |cos(2π(age + 0.5) / 29.53)|, the phase at the middle of the day. Age 3 gives 86.77, so the
// middle row is lit from x = 214.77 to 246; age 10 gives 72.65 towards the left, lit from 55.35 to
// 246.
const BitmapResource kMoonBitmaps[] = {
    // age 0
    {7832,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 1 128.0,246.0 A117.33,118 0 0 0 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 1
    {7805,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 1 128.0,246.0 A112.04,118 0 0 0 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 2
    {7806,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 1 128.0,246.0 A101.70,118 0 0 0 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 3
    {7807,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 1 128.0,246.0 A86.77,118 0 0 0 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 4
    {7822,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 1 128.0,246.0 A67.92,118 0 0 0 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 5
    {7823,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 1 128.0,246.0 A46.01,118 0 0 0 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 6
    {7830,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 1 128.0,246.0 A22.03,118 0 0 0 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 7
    {7808,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 1 128.0,246.0 A2.95,118 0 0 1 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 8
    {7809,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 1 128.0,246.0 A27.79,118 0 0 1 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 9
    {7810,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 1 128.0,246.0 A51.38,118 0 0 1 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 10
    {7833,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 1 128.0,246.0 A72.65,118 0 0 1 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 11
    {7811,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 1 128.0,246.0 A90.65,118 0 0 1 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 12
    {7834,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 1 128.0,246.0 A104.56,118 0 0 1 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 13
    {7812,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 1 128.0,246.0 A113.75,118 0 0 1 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 14
    {7825,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 1 128.0,246.0 A117.81,118 0 0 1 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 15
    {7813,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 0 128.0,246.0 A116.56,118 0 0 0 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 16
    {7814,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 0 128.0,246.0 A110.05,118 0 0 0 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 17
    {7815,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 0 128.0,246.0 A98.58,118 0 0 0 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 18
    {7816,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 0 128.0,246.0 A82.66,118 0 0 0 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 19
    {7817,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 0 128.0,246.0 A63.02,118 0 0 0 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 20
    {7818,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 0 128.0,246.0 A40.53,118 0 0 0 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 21
    {7819,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 0 128.0,246.0 A16.22,118 0 0 0 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 22
    {7826,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 0 128.0,246.0 A8.83,118 0 0 1 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 23
    {7820,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 0 128.0,246.0 A33.48,118 0 0 1 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 24
    {7827,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 0 128.0,246.0 A56.62,118 0 0 1 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 25
    {7828,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 0 128.0,246.0 A77.20,118 0 0 1 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 26
    {7821,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 0 128.0,246.0 A94.31,118 0 0 1 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 27
    {7829,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 0 128.0,246.0 A107.16,118 0 0 1 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 28
    {7831,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 0 128.0,246.0 A115.17,118 0 0 1 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
    // age 29
    {7835,
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" shape-rendering="crispEdges"><rect width="256" height="256" fill="#000"/><circle cx="128" cy="128" r="118" fill="#5a5a5a"/><path d="M128.0,10.0 A118,118 0 0 0 128.0,246.0 A118.00,118 0 0 1 128.0,10.0 Z" fill="#f4d23c"/></svg>)svg",
     256, 256},
};

} // namespace

// The pictures are filed by number, and the numbers do not follow the age: age 3 is 7807, but age
// 4 is 7822 and age 7 is 7808. A caller therefore needs a table from age to number and cannot add
// the age to a first id. When the pictures are made anew, each number has to stay with its age, or
// such a table would show the wrong phase. Nothing in this file calls the function at startup, so
// it has to run before a picture is looked up.
void RegisterMoonBitmaps() {
    // The rows come in order of age, but each carries its own number, so their order has no
    // bearing on which phase a number shows. The reference matters: it passes on the array
    // element, which lives as long as the program, where a copy would end with its turn of the
    // loop. The last row, age 29, is a special case: its half width rounds to 118.00, so the path
    // returns along the edge it came down, encloses nothing and leaves the disc all grey. Age 0
    // still shows a sliver 0.67 wide.
    for (const BitmapResource& bitmap : kMoonBitmaps) {
        // A row gives the number, the SVG text and the size, and leaves the name at its default,
        // so these bitmaps are known by number, while the hot bar's pictures have number 0 and a
        // name. The size of 256 by 256 stands both in the row and in the SVG text, and the two
        // have to agree for the disc, centred at 128, to keep its place and scale.
        RegisterBitmapResource(bitmap);
    }
}
