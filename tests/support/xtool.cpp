// Small command-line front end to xsession for the scripts: wait for a window,
// save its screenshot, send it a key.
//   velmora_xtool wait NAME SECONDS
//   velmora_xtool shot NAME FILE.png
//   velmora_xtool key NAME KEYSYM
#include "xsession.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s wait NAME SECONDS | shot NAME FILE | key NAME KEYSYM\n", argv[0]);
        return 2;
    }
    const std::string command = argv[1];
    const std::string name = argv[2];
    Display* dpy = xsession::openDisplay();
    if (dpy == nullptr) {
        std::fprintf(stderr, "%s: cannot open display '%s'\n", argv[0], std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 1;
    }
    int rc = 0;
    if (command == "wait") {
        rc = xsession::waitForWindow(dpy, name, std::atof(argv[3])) ? 0 : 1;
        if (rc != 0)
            std::fprintf(stderr, "%s: no window named '%s' appeared\n", argv[0], name.c_str());
    } else if (command == "shot" || command == "key") {
        const Window w = xsession::findWindow(dpy, name);
        if (w == 0) {
            std::fprintf(stderr, "%s: no window named '%s'\n", argv[0], name.c_str());
            rc = 1;
        } else if (command == "shot") {
            rc = xsession::savePng(xsession::grabWindow(dpy, w), argv[3]) ? 0 : 1;
        } else {
            const KeySym keysym = XStringToKeysym(argv[3]);
            if (keysym == NoSymbol) {
                std::fprintf(stderr, "%s: unknown key '%s'\n", argv[0], argv[3]);
                rc = 2;
            } else {
                // Focus follows the pointer on a bare X server.
                const xsession::Geometry g = xsession::windowGeometry(dpy, w);
                xsession::movePointer(dpy, g.x + g.width / 2, g.y + g.height / 2);
                xsession::tapKey(dpy, keysym);
            }
        }
    } else {
        std::fprintf(stderr, "%s: unknown command '%s'\n", argv[0], command.c_str());
        rc = 2;
    }
    XCloseDisplay(dpy);
    return rc;
}
