// freeglut's header in the browser, where Emscripten's GLUT has only
// GL/glut.h: the standard API, and the freeglut functions the program calls
// beyond it, which glut_mends.js supplies.
#pragma once

#include <GL/glut.h>

#ifdef __cplusplus
extern "C" {
#endif

void glutLeaveFullScreen(void);

#ifdef __cplusplus
}
#endif
