// Definitions that take the place of libGL's and freeglut's for the program's
// calls: each appends a Call; queries return the values set in recording::.
#include "recording_gl.h"

#include "app/app.h"
#include "platform/platform.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>

namespace recording {

// Lets tests run the program's drawing and window code without a display, by defining the library
// functions it links against. Calls from the program pile up in one list in the order made, and
// tests then read that list whole, by name or filtered. Answers flow the other way: a test sets
// the variables below, and the query functions hand them back. Recorded calls never alter those
// answers, and the list grows until reset() empties it, so reset() has to run between tests.
std::vector<Call> calls;
int modifiers = 0;
// The window as the program opens it.
int windowX = ::windowX;
// The leading :: picks the program's own variable; without it the name would mean the one being
// defined here.
int windowY = ::windowY;
int windowWidth = ::windowWidth;
int windowHeight = ::windowHeight;
FullscreenWay fullscreenWay = FullscreenWay::ByTheProgramInTheRoot;
bool fullscreenEndedOutside = false;
void* glxDisplay = nullptr;
// All zero until reset() first runs, which gives it a usable matrix.
float projection[16] = {};

void reset()
{
    calls.clear();
    modifiers = 0;
    windowX = ::windowX;
    windowY = ::windowY;
    windowWidth = ::windowWidth;
    windowHeight = ::windowHeight;
    fullscreenWay = FullscreenWay::ByTheProgramInTheRoot;
    fullscreenEndedOutside = false;
    glxDisplay = nullptr;
    std::fill(std::begin(projection), std::end(projection), 0.0f);
    // In OpenGL's column-major order, elements 0 and 5 scale x and y. With 1/3 and 1, x = 3 lands
    // on the right edge of the view and y = 1 on the top edge; the z scale stays 0.
    projection[0] = 1.0f / 3.0f;
    projection[5] = projection[15] = 1.0f;
}

// Returns copies, so the result stays valid after reset() or further calls.
std::vector<Call> named(const std::string& name)
{
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.name == name)
            out.push_back(c);
    return out;
}

int count(const std::string& name)
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.name == name; }));
}

// The result follows the order of the calls, not of keep, and repeats stay in. Calls glBegin,
// glVertex3f, glEnd with keep {glEnd, glBegin} give glBegin, glEnd.
std::vector<std::string> sequence(const std::vector<std::string>& keep)
{
    std::vector<std::string> out;
    for (const Call& c : calls)
        if (std::find(keep.begin(), keep.end(), c.name) != keep.end())
            out.push_back(c.name);
    return out;
}

std::vector<std::string> sequence()
{
    std::vector<std::string> out;
    for (const Call& c : calls)
        out.push_back(c.name);
    return out;
}

namespace {

// Arguments are widened to double, which holds floats and 32-bit integers exactly. A float 0.1f is
// therefore recorded as that float's value, not as the double 0.1, and expectations should be
// written with float literals. The pointer is stored as given and never followed.
void record(const char* name, std::vector<double> args = {}, std::string text = {}, const void* pointer = nullptr)
{
    calls.push_back(Call{name, std::move(args), std::move(text), pointer});
}

} // namespace

} // namespace recording

using recording::record;

// The stand-ins as a table, one a line where it fits.
// clang-format off
// GL
void glBegin(GLenum mode) { record("glBegin", {static_cast<double>(mode)}); }
void glEnd() { record("glEnd"); }
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { record("glVertex3f", {x, y, z}); }
void glColor3f(GLfloat r, GLfloat g, GLfloat b) { record("glColor3f", {r, g, b}); }
void glPushMatrix() { record("glPushMatrix"); }
void glPopMatrix() { record("glPopMatrix"); }
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { record("glTranslatef", {x, y, z}); }
void glRotatef(GLfloat a, GLfloat x, GLfloat y, GLfloat z) { record("glRotatef", {a, x, y, z}); }
void glScalef(GLfloat x, GLfloat y, GLfloat z) { record("glScalef", {x, y, z}); }
void glLoadIdentity() { record("glLoadIdentity"); }
// The cast is needed because a braced list refuses to narrow an integer variable to double; float
// arguments widen without one.
void glMatrixMode(GLenum mode) { record("glMatrixMode", {static_cast<double>(mode)}); }
// Leaves recording::projection alone: a later glGetFloatv still gives the matrix the test set, not
// one worked out from these bounds.
void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f)
{
    record("glOrtho", {l, r, b, t, n, f});
}
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h)
{
    record("glViewport", {static_cast<double>(x), static_cast<double>(y), static_cast<double>(w), static_cast<double>(h)});
}
void glClear(GLbitfield mask) { record("glClear", {static_cast<double>(mask)}); }
void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) { record("glClearColor", {r, g, b, a}); }
void glDepthFunc(GLenum f) { record("glDepthFunc", {static_cast<double>(f)}); }
void glEnable(GLenum cap) { record("glEnable", {static_cast<double>(cap)}); }
void glFlush() { record("glFlush"); }
void glGetFloatv(GLenum pname, GLfloat* out)
{
    record("glGetFloatv", {static_cast<double>(pname)});
    // Copies all 16 floats, so out must have room for them. For any other pname out is left
    // untouched, and the caller sees whatever it held before.
    if (pname == GL_PROJECTION_MATRIX)
        std::memcpy(out, recording::projection, sizeof recording::projection);
}

// GLUT
void glutInit(int* argc, char** argv)
{
    // Keeps the argc pointer itself, so a test can tell which variable was passed. Neither argc
    // nor argv is changed, and an empty argument list records an empty text.
    record("glutInit", {static_cast<double>(*argc)}, argv && *argc > 0 ? argv[0] : "", argc);
}
void glutInitDisplayMode(unsigned int mode) { record("glutInitDisplayMode", {static_cast<double>(mode)}); }
void glutInitWindowSize(int w, int h) { record("glutInitWindowSize", {static_cast<double>(w), static_cast<double>(h)}); }
void glutInitWindowPosition(int x, int y)
{
    record("glutInitWindowPosition", {static_cast<double>(x), static_cast<double>(y)});
}
int glutCreateWindow(const char* title)
{
    record("glutCreateWindow", {}, title);
    return 1;
}
// Callbacks are recorded as plain pointers and never invoked; a test can compare the pointer or
// cast it back to the same function type and call it.
void glutReshapeFunc(void (*f)(int, int)) { record("glutReshapeFunc", {}, {}, reinterpret_cast<const void*>(f)); }
void glutKeyboardFunc(void (*f)(unsigned char, int, int))
{
    record("glutKeyboardFunc", {}, {}, reinterpret_cast<const void*>(f));
}
void glutSpecialFunc(void (*f)(int, int, int)) { record("glutSpecialFunc", {}, {}, reinterpret_cast<const void*>(f)); }
void glutMotionFunc(void (*f)(int, int)) { record("glutMotionFunc", {}, {}, reinterpret_cast<const void*>(f)); }
void glutMouseFunc(void (*f)(int, int, int, int)) { record("glutMouseFunc", {}, {}, reinterpret_cast<const void*>(f)); }
void glutDisplayFunc(void (*f)()) { record("glutDisplayFunc", {}, {}, reinterpret_cast<const void*>(f)); }
// Returns at once, so the code after the main loop call runs within the test.
void glutMainLoop() { record("glutMainLoop"); }
void glutSwapBuffers() { record("glutSwapBuffers"); }
void glutPostRedisplay() { record("glutPostRedisplay"); }
// Leaves no entry in the list, unlike glutGet, so it does not show up in sequence().
int glutGetModifiers() { return recording::modifiers; }
int glutGet(GLenum query)
{
    record("glutGet", {static_cast<double>(query)});
    switch (query) {
    case GLUT_WINDOW_X:
        return recording::windowX;
    case GLUT_WINDOW_Y:
        return recording::windowY;
    case GLUT_WINDOW_WIDTH:
        return recording::windowWidth;
    case GLUT_WINDOW_HEIGHT:
        return recording::windowHeight;
    default:
        // Queries without a case get 0, though they are still recorded above.
        return 0;
    }
}
void glutFullScreen() { record("glutFullScreen"); }
// GLX and Xlib, for the window's class: the current display and drawable,
// and the class hint recorded as "instance/class".
Display* glXGetCurrentDisplay() { return static_cast<Display*>(recording::glxDisplay); }
// The drawable is non-zero exactly when a display is set, so the two agree on whether there is a
// window.
GLXDrawable glXGetCurrentDrawable() { return recording::glxDisplay != nullptr ? 2 : 0; }
int XSetClassHint(Display*, Window w, XClassHint* hint)
{
    // Both strings are copied here, so the caller may free the hint afterwards; neither may be
    // null.
    record("XSetClassHint", {static_cast<double>(w)}, std::string(hint->res_name) + "/" + hint->res_class);
    return 1;
}
int XFlush(Display*) { record("XFlush"); return 1; }
// The start-up's guard: the X error handler (the one in place handed back,
// as Xlib does), the syncs and freeglut's error function.
namespace { XErrorHandler xErrorHandler = nullptr; }
XErrorHandler XSetErrorHandler(XErrorHandler handler)
{
    record("XSetErrorHandler", {}, {}, reinterpret_cast<const void*>(handler));
    // Saved before being overwritten, so the caller can put it back later. Installing A and then B
    // returns null first and A second.
    const XErrorHandler previous = xErrorHandler;
    xErrorHandler = handler;
    return previous;
}
int XSync(Display*, Bool) { record("XSync"); return 1; }
void glutInitErrorFunc(void (*f)(const char*, va_list)) { record("glutInitErrorFunc", {}, {}, reinterpret_cast<const void*>(f)); }
// View control's look at the window manager, which reads X11 properties.
FullscreenWay fullscreenWay() { return recording::fullscreenWay; }
bool fullscreenEndedOutside() { return recording::fullscreenEndedOutside; }
void glutLeaveFullScreen() { record("glutLeaveFullScreen"); }
// Moving and resizing are only recorded: after glutReshapeWindow(800, 600), glutGet still reports
// the size held in recording::, and a test that needs the new size must set it.
void glutPositionWindow(int x, int y) { record("glutPositionWindow", {static_cast<double>(x), static_cast<double>(y)}); }
void glutReshapeWindow(int w, int h) { record("glutReshapeWindow", {static_cast<double>(w), static_cast<double>(h)}); }
// Each menu gets the same id, so entries are tied to their menu only by coming after its
// glutCreateMenu in the list.
int glutCreateMenu(void (*f)(int))
{
    record("glutCreateMenu", {}, {}, reinterpret_cast<const void*>(f));
    return 1;
}
void glutAddMenuEntry(const char* label, int value) { record("glutAddMenuEntry", {static_cast<double>(value)}, label); }
void glutAttachMenu(int button) { record("glutAttachMenu", {static_cast<double>(button)}); }
// clang-format on
