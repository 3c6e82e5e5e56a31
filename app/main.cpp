// Entry point of Velmora: sets the process's allocator policy, opens the one
// window, sets up the graphics state and View control, registers the six
// callbacks and hands over to GLUT.
#include "app/app.h"
#include "platform/platform.h"

#include "view/view.h"

#include <GL/glut.h>

int main(int argc, char** argv)
{
    keepFreedMemoryForTheNextFrame();
    openWindow(&argc, argv, windowTitle);
    setUpScene();
    viewCreateQuitMenu();
    glutReshapeFunc(viewReshape);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(viewSpecialCallback);
    glutMotionFunc(viewMotionCallback);
    glutMouseFunc(viewMouseCallback);
    glutDisplayFunc(display);
    // Returns only if GLUT ever ends its loop; Esc and "Quitter" exit inside it.
    glutMainLoop();
    return 0;
}
