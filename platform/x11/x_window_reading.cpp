// Xlib's property, tree, name and class requests behind x_window_reading.h,
// each reply freed where it is read.
#include "platform/x11/x_window_reading.h"

#include "platform/x11/x_error_guard.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace x11 {

namespace {

// A property as the server holds it: its type (None when the window has no
// such property) and, where its format is 32 bits, its items.
struct PropertyRead {
    Atom type = None;
    std::vector<unsigned long> items;
};

PropertyRead readProperty(Display* dpy, Window w, const char* name, Atom type, long maxCount)
{
    PropertyRead read;
    const Atom property = XInternAtom(dpy, name, True);
    if (property == None)
        return read;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, property, 0, maxCount, False, type, &read.type, &format, &count, &after, &data) !=
        Success)
        read.type = None;
    if (read.type != None && format == 32 && data != nullptr) {
        // Xlib hands 32-bit items over as longs, whatever the size of long.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        read.items.assign(values, values + count);
    }
    if (data != nullptr)
        XFree(data);
    return read;
}

} // namespace

std::vector<unsigned long> property32(Display* dpy, Window w, const char* name, Atom type, long maxCount)
{
    PropertyRead read = readProperty(dpy, w, name, type, maxCount);
    if (type != AnyPropertyType && read.type != type)
        return {};
    return read.items;
}

bool hasProperty(Display* dpy, Window w, const char* name)
{
    return readProperty(dpy, w, name, AnyPropertyType, 1).type != None;
}

namespace {

struct Tree {
    Window root = 0;
    Window parent = 0;
    std::vector<Window> children;
};

Tree queryTree(Display* dpy, Window w)
{
    Tree tree;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, w, &tree.root, &tree.parent, &children, &count))
        tree = Tree{};
    else if (children != nullptr)
        tree.children.assign(children, children + count);
    if (children != nullptr)
        XFree(children);
    return tree;
}

} // namespace

std::vector<Window> childWindows(Display* dpy, Window w)
{
    return queryTree(dpy, w).children;
}

bool parentIsTheRoot(Display* dpy, Window w)
{
    const Tree tree = queryTree(dpy, w);
    return tree.root != 0 && tree.parent == tree.root;
}

std::string windowName(Display* dpy, Window w)
{
    char* name = nullptr;
    std::string result;
    if (XFetchName(dpy, w, &name) && name != nullptr)
        result = name;
    if (name != nullptr)
        XFree(name);
    return result;
}

WindowClass windowClass(Display* dpy, Window w)
{
    WindowClass result;
    XClassHint hint{nullptr, nullptr};
    if (XGetClassHint(dpy, w, &hint)) {
        result.instance = hint.res_name != nullptr ? hint.res_name : "";
        result.name = hint.res_class != nullptr ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return result;
}

namespace {

const char* const checkProperty = "_NET_SUPPORTING_WM_CHECK";

Window namedWindow(Display* dpy, Window w, const char* property)
{
    const std::vector<unsigned long> named = property32(dpy, w, property, XA_WINDOW);
    return named.size() == 1 ? static_cast<Window>(named[0]) : 0;
}

} // namespace

Window checkWindow(Display* dpy)
{
    return namedWindow(dpy, DefaultRootWindow(dpy), checkProperty);
}

bool windowManagerRunning(Display* dpy)
{
    // The check window may be gone, which is an X error here and only
    // means "none".
    XErrorGuard guard(dpy);
    const Window wm = checkWindow(dpy);
    return wm != 0 && namedWindow(dpy, wm, checkProperty) == wm;
}

} // namespace x11
