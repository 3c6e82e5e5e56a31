// Names the program's window for the desktop: WM_CLASS, which a desktop
// shell matches against the launcher's StartupWMClass. freeglut sets none.
#pragma once

// Instance and class of the window, as the desktop entry names them.
constexpr const char* windowInstanceName = "velmora";
constexpr const char* windowClassName = "Velmora";

// Sets WM_CLASS on the window of the current GLX context and flushes it to
// the server. Does nothing when the current context has no X11 window
// (another GLUT platform, or no context).
void nameWindowClass();
