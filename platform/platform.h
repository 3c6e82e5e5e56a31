// What each platform gives the program: the few things that GLUT leaves to
// it. CMake builds one set of these per platform, the same units in each
// folder: x11/ on Linux, win32/ on Windows, web/ in the browser; everything
// else is the same files on all three.
#pragma once

// glutInit, guarded against what the platform's GLUT start-up would end the
// process for though nothing is wrong. With X11: a window manager that has
// ended leaves the root naming its check window, which freeglut's look at
// the window manager then cannot read. Any other error ends the process as
// GLUT and Xlib would, with their messages.
void startGlut(int* argc, char** argv);

// Process policy for a program that draws frames: keep freed memory for the
// next frame. main calls it first; so do the benchmark and the tests that
// measure frames.
void keepFreedMemoryForTheNextFrame();

// How many of the screen's own pixels make one of the desktop's logical
// pixels (1.25 on a display scaled to 125 %), at the window of the current
// context, or before there is one at the main screen: GLUT gives the window's
// size and the pointer in the screen's pixels, while the window's start size
// and place, and how far a drag turns, are the desktop's pixels. Never below
// 1. With X11: 1, the screen's pixels are the desktop's. In a browser: 1,
// the page hands the program the canvas in the screen's pixels, its drags
// too. On Windows: the monitor's DPI over 96, as the manifest makes the
// program aware of it.
double desktopScale();

// Names the window of the current context for the desktop, where the
// platform asks for a name: with X11, WM_CLASS (freeglut sets none), which a
// desktop shell matches against the launcher's StartupWMClass. Does nothing
// when the current context has no window of the platform's.
void nameWindowClass();

// How fullscreen goes for the window of the current context, asked on the
// way in (the answer may change with the desktop):
enum class FullscreenWay {
    // Someone other than the program makes the window fullscreen and keeps
    // what it had, so the way back is glutLeaveFullScreen. With X11: a
    // running window manager that announces it (EWMH: _NET_WM_STATE_FULLSCREEN
    // in the root's _NET_SUPPORTED). On Windows always: freeglut saves the
    // window's rectangle and style itself. In a browser: the browser.
    ByTheWindowManager,
    // freeglut resizes the window itself, and moves it by minus its place in
    // its parent, taking that for a frame's offset: right in a frame (a
    // window manager that leaves fullscreen to the window). Also with no X11
    // window behind the current context, where there is nothing to mend.
    ByTheProgramInAFrame,
    // The same straight in the root window, with no frame (no window
    // manager, or one that does not frame): freeglut's move then lands the
    // window at minus its own position, and it is moved to the corner after.
    ByTheProgramInTheRoot,
};
FullscreenWay fullscreenWay();

// Whether the window, made fullscreen by the program, has since left
// fullscreen by the desktop's own doing, so that the next toggle is to go in
// again rather than out. In a browser: its own Esc (which the page never
// sees), or a refusal of fullscreen. With X11 and on Windows never: a window
// manager's own way out is not watched for, as freeglut does not.
bool fullscreenEndedOutside();
