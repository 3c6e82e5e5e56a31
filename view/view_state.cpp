// View control's state, every mutable global of the module in one place,
// each at its start value, and the reset that puts them back there.
#include "view/view_state.h"
#include "view/view.h"

ViewState viewState;
ViewVolume viewVolume;
DragState dragState;
FullscreenState fullscreenState;
bool resizeRedrawDue = false;

void viewStartAgain()
{
    viewResetState();
}

void viewResetState()
{
    viewState = ViewState{};
    viewVolume = ViewVolume{};
    dragState = DragState{};
    fullscreenState = FullscreenState{};
    resizeRedrawDue = false;
}
