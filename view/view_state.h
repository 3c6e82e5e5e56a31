// View control's state: the one instance of each of its records, which the
// GLUT handlers hand to the pure core's decisions (view/view_logic.h), and
// their reset. Defined together in view/view_state.cpp.
#pragma once

#include "view/view_logic.h"

extern ViewState viewState;
extern ViewVolume viewVolume;
extern DragState dragState;
extern FullscreenState fullscreenState;

// Set by every reshape, taken by the frame after it (see viewResizeRedrawDue).
extern bool resizeRedrawDue;

// Every mutable global of View control back at its start value: the four
// records above and the redraw that a reshape leaves due. For tests; the
// program never goes back.
void viewResetState();
