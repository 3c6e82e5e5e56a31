// The mouse and touch for the program, as freeglut gives them with X11:
// buttons and motion carry the pointer's new position in canvas pixels, a
// drag goes on outside the canvas (X11's implicit grab), and the wheel is
// buttons 3 and 4, pressed and released. On a touch screen a one-finger drag
// is a left-button drag (pressed where the finger came down), a tap a click,
// and a long press opens the menu.
var LibraryVelmoraPointer = {
  $VelmoraPointer__deps: ['$VelmoraGlut', '$VelmoraMenu'],
  $VelmoraPointer: {
    buttonsHeld: 0,       // bit 1 << GLUT button of each button pressed on the canvas
    touch: null,          // the finger that acts as the left button
    longPressMs: 500,
    touchSlop: 4,         // CSS pixels a finger may wander before a press is a drag

    canvasPoint: function(event) {
      var canvas = Module['canvas'];
      var rect = canvas.getBoundingClientRect();
      var sx = rect.width > 0 ? canvas.width / rect.width : 1;
      var sy = rect.height > 0 ? canvas.height / rect.height : 1;
      return [Math.floor((event.clientX - rect.left) * sx), Math.floor((event.clientY - rect.top) * sy)];
    },

    onMousedown: function(event) {
      if (!VelmoraGlut.running()) return;
      if (VelmoraMenu.isOpen()) {
        if (!VelmoraMenu.menu.contains(event.target)) {
          VelmoraMenu.close();
          event.preventDefault();
        }
        return;
      }
      if (event.target != Module['canvas']) return;
      event.preventDefault();
      var point = VelmoraPointer.canvasPoint(event);
      if (event.button == VelmoraMenu.button && VelmoraMenu.func) {
        VelmoraMenu.open(event.clientX, event.clientY, event.button);
        return;
      }
      VelmoraPointer.buttonsHeld |= 1 << event.button;
      VelmoraGlut.mouseButton(event.button, 0, point, VelmoraGlut.eventModifiers(event));
    },

    onMouseup: function(event) {
      if (!VelmoraGlut.running()) return;
      if (VelmoraMenu.isOpen()) {
        VelmoraMenu.releaseOn(event);
        return;
      }
      var bit = 1 << event.button;
      if (!(VelmoraPointer.buttonsHeld & bit)) return;
      VelmoraPointer.buttonsHeld &= ~bit;
      event.preventDefault();
      VelmoraGlut.mouseButton(event.button, 1, VelmoraPointer.canvasPoint(event), VelmoraGlut.eventModifiers(event));
    },

    onMousemove: function(event) {
      if (!VelmoraGlut.running()) return;
      if (VelmoraMenu.isOpen()) {
        VelmoraMenu.moved = true;
        return;
      }
      if (!VelmoraPointer.buttonsHeld) return;
      event.preventDefault();
      VelmoraGlut.motion(VelmoraPointer.canvasPoint(event), VelmoraGlut.eventModifiers(event));
    },

    onWheel: function(event) {
      if (!VelmoraGlut.running() || VelmoraMenu.isOpen() || event.deltaY == 0) return;
      event.preventDefault();
      var button = event.deltaY < 0 ? 3 : 4;
      var point = VelmoraPointer.canvasPoint(event);
      var modifiers = VelmoraGlut.eventModifiers(event);
      VelmoraGlut.mouseButton(button, 0, point, modifiers);
      VelmoraGlut.mouseButton(button, 1, point, modifiers);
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
      VelmoraGlut.mouseButton(0, 0, touch.start, touch.modifiers);
    },

    onTouchstart: function(event) {
      if (!VelmoraGlut.running() || event.target != Module['canvas']) return;
      event.preventDefault();
      if (VelmoraMenu.isOpen()) {
        VelmoraMenu.close();
        return;
      }
      if (VelmoraPointer.touch) return; // a second finger changes nothing
      var finger = event.changedTouches[0];
      var touch = {
        id: finger.identifier, clientX: finger.clientX, clientY: finger.clientY,
        start: VelmoraPointer.canvasPoint(finger), modifiers: VelmoraGlut.eventModifiers(event),
        pressed: false, timer: 0
      };
      touch.timer = setTimeout(function() {
        if (VelmoraPointer.touch !== touch || touch.pressed) return;
        VelmoraPointer.touch = null;
        if (VelmoraMenu.func && VelmoraGlut.running()) VelmoraMenu.open(touch.clientX, touch.clientY, -1);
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
      VelmoraGlut.motion(VelmoraPointer.canvasPoint(finger), touch.modifiers);
    },

    onTouchend: function(event) {
      var finger = VelmoraPointer.findTouch(event.changedTouches);
      if (!finger) return;
      event.preventDefault();
      var touch = VelmoraPointer.touch;
      VelmoraPointer.pressTouch(touch);
      VelmoraPointer.touch = null;
      VelmoraGlut.mouseButton(0, 1, VelmoraPointer.canvasPoint(finger), touch.modifiers);
    }
  }
};

mergeInto(LibraryManager.library, LibraryVelmoraPointer);
