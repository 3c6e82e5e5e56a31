// Shared by the real-window tests: a started velmora with helpers to read
// its picture (disc extents, grey levels), drive it through XTest as a user
// would, and wait for the picture to settle with a bounded timeout.
#pragma once

// GoogleTest before Xlib: Xlib's None and Bool macros break its headers.
#include <gtest/gtest.h>

#include "clear_colour.h"
#include "scene_layout.h"
#include "image_measures.h"
#include "velmora_process.h"

#include <X11/keysym.h>

#include <functional>
#include <string>
#include <vector>

namespace window_suite {

using xsession::Image;
using xsession::Rgb;

bool sameImage(const Image& a, const Image& b);
// How many pixels of two pictures differ; -1 when their sizes do.
int differingPixels(const Image& a, const Image& b);

// Horizontal or vertical run of non-background pixels through (x, y), as the
// first and last index of the run; {-1, -1} when (x, y) is background.
struct Span {
    int first = -1;
    int last = -1;
    double centre() const { return (first + last) / 2.0; }
    int length() const { return last - first + 1; }
};
Span rowSpan(const Image& image, int x, int y);
Span columnSpan(const Image& image, int x, int y);

// "400x200 at 50,50", for failure messages.
std::string describe(const xsession::Geometry& g);
bool sameGeometry(const xsession::Geometry& a, const xsession::Geometry& b);
// Where a fullscreen window sits: the screen's whole size from its corner.
xsession::Geometry screenGeometry(Display* dpy);

// Whether a picture is the scene as drawn for its size: background in two
// opposite corners, both discs where the layout puts them.
bool showsTheScene(const Image& image);

class Viewer : public VelmoraProcess {
public:
    using VelmoraProcess::VelmoraProcess;

    // Waits (at most timeoutSeconds) until the picture satisfies pred; the
    // last picture read is kept in picture().
    bool waitForPicture(const std::function<bool(const Image&)>& pred, double timeoutSeconds = 5.0);
    // The first frame: background corners and both discs drawn.
    bool waitForFirstFrame();
    bool waitForChangeFrom(const Image& before, double timeoutSeconds = 5.0);
    bool waitForSameAs(const Image& expected, double timeoutSeconds = 5.0);
    // Waits until the picture has stayed the same for quietSeconds: after a
    // run of events whose final picture is not known beforehand.
    bool settle(double quietSeconds = 0.3, double timeoutSeconds = 10.0);
    // Waits until the window's place and size are exactly these.
    bool waitForGeometry(const xsession::Geometry& wanted, double timeoutSeconds = 5.0);
    const Image& picture() const { return picture_; }

    // Left-button drag from (x0, y0) to (x1, y1) in window pixels, in steps
    // of at most stepPixels, with the modifiers held throughout.
    void drag(int x0, int y0, int x1, int y1, const std::vector<unsigned long>& modifiers, int stepPixels = 5);

    // Pointer and buttons in window pixels.
    void moveTo(int x, int y);
    void button(int button, bool down);

    // The program's menu: a window other than its own, larger than a pixel,
    // override-redirect (or, under Wine, titled as freeglut titles its
    // menus, framed by the window manager where there is one); 0 while none
    // is shown.
    Window menuWindow();
    // Right click at (x, y) of the window; the menu's window, or 0 if none
    // appeared within 5 s.
    Window openMenu(int x, int y);

    // Fails the current test with a saved screenshot named after it.
    std::string evidence(const std::string& what);

private:
    Image picture_;
};

// The fullscreen round trip, in its two halves, for every test that takes it
// (the bare server's, each desktop's, and after a window manager has ended):
// "#" into fullscreen: the window takes the screen and is drawn at its size,
// with background in the four corners and the middle and each disc where
// the layout puts it for that size; "#" back: the window at `back` again.
// Each is a fatal failure when the window never gets there; what the way
// back shows is the caller's to judge, as desktops differ in when they show it.
void expectHashIntoFullscreen(Viewer& viewer, const std::string& what);
void expectHashBackTo(Viewer& viewer, const xsession::Geometry& back);


// Esc, then status 0 within 5 s.
void expectEscEndsWithStatusZero(Viewer& viewer, const std::vector<unsigned long>& modifiers = {});

} // namespace window_suite
