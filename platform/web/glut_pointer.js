// The mouse and touch for the program, as freeglut gives them with X11:
// buttons and motion carry the pointer's new position in canvas pixels, a
// drag goes on outside the canvas (X11's implicit grab), and the wheel is
// buttons 3 and 4, pressed and released. On a touch screen a one-finger drag
// is a left-button drag (pressed where the finger came down), a tap a click,
// and a long press calls onLongPress (glut_start.js opens the menu with it).
// The menu, when open, has had each event first (glut_start.js).
var LibraryVelmoraPointer = {
  $VelmoraPointer__deps: ['$VelmoraCalls'],
  $VelmoraPointer: {
    buttonsHeld: 0,       // bit 1 << GLUT button of each button pressed on the canvas
    touch: null,          // the finger that acts as the left button
    longPressMs: 500,
    touchSlop: 4,         // CSS pixels a finger may wander before a press is a drag
    onLongPress: null,    // function(clientX, clientY): a finger held still

    canvasPoint: function(event) {
      var canvas = Module['canvas'];
      var rect = canvas.getBoundingClientRect();
      var sx = rect.width > 0 ? canvas.width / rect.width : 1;
      var sy = rect.height > 0 ? canvas.height / rect.height : 1;
      return [Math.floor((event.clientX - rect.left) * sx), Math.floor((event.clientY - rect.top) * sy)];
    },

    onMousedown: function(event) {
      if (event.target != Module['canvas']) return;
      event.preventDefault();
      var point = VelmoraPointer.canvasPoint(event);
      VelmoraPointer.buttonsHeld |= 1 << event.button;
      VelmoraCalls.mouseButton(event.button, 0, point, VelmoraCalls.eventModifiers(event));
    },

    onMouseup: function(event) {
      var bit = 1 << event.button;
      if (!(VelmoraPointer.buttonsHeld & bit)) return;
      VelmoraPointer.buttonsHeld &= ~bit;
      event.preventDefault();
      VelmoraCalls.mouseButton(event.button, 1, VelmoraPointer.canvasPoint(event), VelmoraCalls.eventModifiers(event));
    },

    onMousemove: function(event) {
      if (!VelmoraPointer.buttonsHeld) return;
      event.preventDefault();
      VelmoraCalls.motion(VelmoraPointer.canvasPoint(event), VelmoraCalls.eventModifiers(event));
    },

    onWheel: function(event) {
      if (event.deltaY == 0) return;
      event.preventDefault();
      var button = event.deltaY < 0 ? 3 : 4;
      var point = VelmoraPointer.canvasPoint(event);
      var modifiers = VelmoraCalls.eventModifiers(event);
      VelmoraCalls.mouseButton(button, 0, point, modifiers);
      VelmoraCalls.mouseButton(button, 1, point, modifiers);
    },

    findTouch: function(list) {
      var touch = VelmoraPointer.touch;
      if (!touch) return null;
      for (var i = 0; i < list.length; i++) {
        if (list[i].identifier == touch.id) return list[i];
      }
      return null;
    },

    // A finger becomes the left button once it moves (pressed where it
    // came down) or lifts (a tap); held still, it opens the menu.
    pressTouch: function(touch) {
      if (touch.pressed) return;
      touch.pressed = true;
      clearTimeout(touch.timer);
      VelmoraCalls.mouseButton(0, 0, touch.start, touch.modifiers);
    },

    onTouchstart: function(event) {
      if (event.target != Module['canvas']) return;
      event.preventDefault();
      if (VelmoraPointer.touch) return; // a second finger changes nothing
      var finger = event.changedTouches[0];
      var touch = {
        id: finger.identifier, clientX: finger.clientX, clientY: finger.clientY,
        start: VelmoraPointer.canvasPoint(finger), modifiers: VelmoraCalls.eventModifiers(event),
        pressed: false, timer: 0
      };
      touch.timer = setTimeout(function() {
        if (VelmoraPointer.touch !== touch || touch.pressed) return;
        VelmoraPointer.touch = null;
        if (VelmoraPointer.onLongPress && VelmoraCalls.running()) VelmoraPointer.onLongPress(touch.clientX, touch.clientY);
      }, VelmoraPointer.longPressMs);
      VelmoraPointer.touch = touch;
    },

    onTouchmove: function(event) {
      var finger = VelmoraPointer.findTouch(event.changedTouches);
      if (!finger) return;
      event.preventDefault();
      var touch = VelmoraPointer.touch;
      if (!touch.pressed &&
          Math.abs(finger.clientX - touch.clientX) <= VelmoraPointer.touchSlop &&
          Math.abs(finger.clientY - touch.clientY) <= VelmoraPointer.touchSlop) return;
      VelmoraPointer.pressTouch(touch);
      VelmoraCalls.motion(VelmoraPointer.canvasPoint(finger), touch.modifiers);
    },

    onTouchend: function(event) {
      var finger = VelmoraPointer.findTouch(event.changedTouches);
      if (!finger) return;
      event.preventDefault();
      var touch = VelmoraPointer.touch;
      VelmoraPointer.pressTouch(touch);
      VelmoraPointer.touch = null;
      VelmoraCalls.mouseButton(0, 1, VelmoraPointer.canvasPoint(finger), touch.modifiers);
    }
  }
};

mergeInto(LibraryManager.library, LibraryVelmoraPointer);
