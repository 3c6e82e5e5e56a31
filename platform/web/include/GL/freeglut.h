// freeglut's header in the browser, where Emscripten's GLUT has only
// GL/glut.h: the standard API, and the freeglut functions the program calls
// beyond it, which glut_menu.js and glut_fullscreen.js supply.
#pragma once

#include <GL/glut.h>

#ifdef __cplusplus
extern "C" {
#endif

void glutLeaveFullScreen(void);

#ifdef __cplusplus
}
#endif
