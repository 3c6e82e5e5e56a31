// Entry point of Velmora: opens the one window, sets up the graphics state
// and View control, registers the six callbacks and hands over to GLUT.
#include "app/app.h"

#include "view/view.h"

#include <GL/glut.h>

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(400, 200);
    glutInitWindowPosition(50, 50);
    glutCreateWindow("Velmora");
    initGraphics();
    viewCreateQuitMenu();
    viewSetVolume(-1.5f, 1.5f, -1.5f, 1.5f, -500.0f, 500.0f);
    viewSetPanFactor(1.0f);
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
