// The mouse and touch for the program, as freeglut gives them with X11:
// buttons and motion carry the pointer's new position in canvas pixels, a
// drag goes on outside the canvas (X11's implicit grab), and the wheel is
// buttons 3 and 4, pressed and released. The mouse is the mouse: a drag
// with no modifier held does nothing, as the program says.
// On a touch screen, as touch viewers work, with none of the page's Shift,
// Ctrl and Alt toggles held: one finger turns as a Shift drag does, two
// fingers spreading or pinching zoom as a Ctrl drag does (spreading by a
// pixel is a pixel of the drag downwards, which makes the spheres bigger),
// and two fingers moving together pan as an Alt drag does, the pointer at
// their midpoint. Which of the two a two-finger gesture is, is decided at
// its first move past the slop, by whether the distance between the fingers
// or their midpoint moved more, and holds until a finger lifts. With a
// toggle held, the toggles decide: one finger is a left-button drag with
// those modifiers, and a second finger changes nothing. Either way a drag
// is pressed where the finger came down, a tap is a click (no modifier but
// the toggles'), and a long press calls onLongPress (glut_start.js opens the
// menu with it). The menu, when open, has had each event first.
// A drag whose release cannot come (the page lost the focus or was hidden,
// the browser cancelled the pointer) ends as a window system ends it: the
// program gets the release where the pointer last was (releaseAll).
// Only what the browser lets be cancelled is (a touch event that is not
// cancelable, in the middle of a scroll, say, is left as it is). The
// mouse's back and forward buttons never take the page away (keepThePage).
var LibraryVelmoraPointer = {
  $VelmoraPointer__deps: ['$VelmoraCalls'],
  $VelmoraPointer: {
    buttonsHeld: 0,       // bit 1 << GLUT button of each button pressed on the canvas
    mouseLast: [0, 0],    // where the mouse last was, in canvas pixels, while a button is held
    mouseModifiers: 0,    // the modifiers with it
    touch: null,          // the one finger's drag: the finger that acts as the left button
    pair: null,           // the two fingers' gesture, once a second finger is down
    navigating: 0,        // bit 1 << button of the back and forward buttons pressed on the window's element
    longPressMs: 500,
    touchSlop: 4,         // CSS pixels a finger may wander before a press is a drag
    onLongPress: null,    // function(clientX, clientY): a finger held still

    prevent: function(event) {
      if (event.cancelable) event.preventDefault();
    },

    // Every button and finger held let go where it last was, as a window
    // system does when a drag's release cannot reach the window.
    releaseAll: function() {
      var held = VelmoraPointer.buttonsHeld;
      VelmoraPointer.buttonsHeld = 0;
      for (var button = 0; held; button++, held >>= 1) {
        if (held & 1) VelmoraCalls.mouseButton(button, 1, VelmoraPointer.mouseLast, VelmoraPointer.mouseModifiers);
      }
      if (VelmoraPointer.touch) VelmoraPointer.releaseTouch(VelmoraPointer.touch);
      if (VelmoraPointer.pair) {
        VelmoraPointer.releasePair(VelmoraPointer.pair);
        VelmoraPointer.pair = null;
      }
    },

    // The one finger's drag ended where the finger last was.
    releaseTouch: function(touch) {
      clearTimeout(touch.timer);
      VelmoraPointer.touch = null;
      if (touch.pressed) VelmoraCalls.mouseButton(0, 1, touch.last, touch.modifiers);
    },

    // The two fingers' gesture ended where it last was, once.
    releasePair: function(pair) {
      if (!pair.ended && pair.modifiers) VelmoraCalls.mouseButton(0, 1, pair.last || pair.middle, pair.modifiers);
      pair.ended = true;
    },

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
      VelmoraPointer.mouseLast = point;
      VelmoraPointer.mouseModifiers = VelmoraCalls.eventModifiers(event);
      VelmoraCalls.mouseButton(event.button, 0, point, VelmoraPointer.mouseModifiers);
    },

    // The mouse's back and forward buttons (the browser's 3 and 4) leave
    // the page at their release, unless the page prevents it: each press
    // and release of theirs on the window's element (the canvas, the menu,
    // the notices) is prevented, and so is the release of one pressed
    // there, wherever it comes, whatever came between (the menu taking the
    // press, the focus lost, "Start again"). The program's own record of
    // the buttons plays no part here.
    keepThePage: function(event) {
      if (event.button != 3 && event.button != 4) return;
      var bit = 1 << event.button;
      var onTheWindow = VelmoraCalls.running() && Module['canvas'].parentNode.contains(event.target);
      if (event.type == 'mousedown' && onTheWindow) VelmoraPointer.navigating |= bit;
      if (onTheWindow || (VelmoraPointer.navigating & bit)) event.preventDefault();
      if (event.type == 'mouseup') VelmoraPointer.navigating &= ~bit;
    },

    holds: function(button) {
      return (VelmoraPointer.buttonsHeld & (1 << button)) != 0;
    },

    onMouseup: function(event) {
      if (!VelmoraPointer.holds(event.button)) return;
      VelmoraPointer.buttonsHeld &= ~(1 << event.button);
      event.preventDefault();
      VelmoraCalls.mouseButton(event.button, 1, VelmoraPointer.canvasPoint(event), VelmoraCalls.eventModifiers(event));
    },

    onMousemove: function(event) {
      if (!VelmoraPointer.buttonsHeld) return;
      event.preventDefault();
      VelmoraPointer.mouseLast = VelmoraPointer.canvasPoint(event);
      VelmoraPointer.mouseModifiers = VelmoraCalls.eventModifiers(event);
      VelmoraCalls.motion(VelmoraPointer.mouseLast, VelmoraPointer.mouseModifiers);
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

    findTouch: function(list, id) {
      for (var i = 0; i < list.length; i++) {
        if (list[i].identifier == id) return list[i];
      }
      return null;
    },

    // A finger becomes the left button once it moves (pressed where it
    // came down, as a drag) or lifts (a tap, a click); held still, it opens
    // the menu. With no toggle held, its drag turns as a Shift drag does.
    pressTouch: function(touch, asDrag) {
      if (touch.pressed) return;
      touch.pressed = true;
      clearTimeout(touch.timer);
      if (asDrag && !touch.toggles) touch.modifiers = 1;
      VelmoraCalls.mouseButton(0, 0, touch.start, touch.modifiers);
    },

    onTouchstart: function(event) {
      if (event.target != Module['canvas']) return;
      VelmoraPointer.prevent(event);
      if (VelmoraPointer.pair) return; // a third finger changes nothing
      var touch = VelmoraPointer.touch;
      if (!touch) {
        var finger = event.changedTouches[0];
        // The toggles' modifiers, and a keyboard's where one is held.
        var modifiers = VelmoraCalls.eventModifiers(event);
        touch = {
          id: finger.identifier, clientX: finger.clientX, clientY: finger.clientY,
          start: VelmoraPointer.canvasPoint(finger), last: null,
          modifiers: modifiers, toggles: modifiers != 0,
          pressed: false, timer: 0
        };
        touch.last = touch.start;
        touch.timer = setTimeout(function() {
          if (VelmoraPointer.touch !== touch || touch.pressed) return;
          VelmoraPointer.touch = null;
          if (VelmoraPointer.onLongPress && VelmoraCalls.running()) VelmoraPointer.onLongPress(touch.clientX, touch.clientY);
        }, VelmoraPointer.longPressMs);
        VelmoraPointer.touch = touch;
      }
      // A second finger, in this event or with the first: with a toggle
      // held it changes nothing.
      if (touch.toggles || event.touches.length < 2) return;
      var first = VelmoraPointer.findTouch(event.touches, touch.id);
      var second = null;
      for (var i = 0; i < event.touches.length; i++) {
        if (event.touches[i].identifier != touch.id) second = second || event.touches[i];
      }
      if (first && second) VelmoraPointer.startPair(touch, first, second);
    },

    // A second finger ends the one finger's drag where it last was, and
    // starts the two fingers' gesture.
    startPair: function(touch, first, second) {
      VelmoraPointer.releaseTouch(touch);
      var a = VelmoraPointer.canvasPoint(first);
      var b = VelmoraPointer.canvasPoint(second);
      VelmoraPointer.pair = {
        ids: [first.identifier, second.identifier], clients: [[first.clientX, first.clientY], [second.clientX, second.clientY]],
        middle: VelmoraPointer.middle(a, b), distance: VelmoraPointer.distance(a, b),
        modifiers: 0, last: null, ended: false
      };
    },

    middle: function(a, b) {
      return [Math.floor((a[0] + b[0]) / 2), Math.floor((a[1] + b[1]) / 2)];
    },

    distance: function(a, b) {
      return Math.round(Math.sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1])));
    },

    movePair: function(event) {
      var pair = VelmoraPointer.pair;
      var fingers = [VelmoraPointer.findTouch(event.touches, pair.ids[0]), VelmoraPointer.findTouch(event.touches, pair.ids[1])];
      if (!fingers[0] || !fingers[1] || pair.ended) return;
      var a = VelmoraPointer.canvasPoint(fingers[0]);
      var b = VelmoraPointer.canvasPoint(fingers[1]);
      var middle = VelmoraPointer.middle(a, b);
      var spread = VelmoraPointer.distance(a, b) - pair.distance;
      if (!pair.modifiers) {
        var slop = VelmoraPointer.touchSlop;
        var moved = function(finger, i) {
          return Math.abs(finger.clientX - pair.clients[i][0]) > slop || Math.abs(finger.clientY - pair.clients[i][1]) > slop;
        };
        if (!moved(fingers[0], 0) && !moved(fingers[1], 1)) return;
        var shift = Math.max(Math.abs(middle[0] - pair.middle[0]), Math.abs(middle[1] - pair.middle[1]));
        pair.modifiers = Math.abs(spread) >= shift ? 2 : 4;
        VelmoraCalls.mouseButton(0, 0, pair.middle, pair.modifiers);
      }
      pair.last = pair.modifiers == 2 ? [pair.middle[0], pair.middle[1] + spread] : middle;
      VelmoraCalls.motion(pair.last, pair.modifiers);
    },

    // The first finger to lift ends the gesture; the other then does nothing
    // until it lifts too.
    endPair: function(event) {
      VelmoraPointer.releasePair(VelmoraPointer.pair);
      if (event.touches.length == 0) VelmoraPointer.pair = null;
    },

    onTouchmove: function(event) {
      if (VelmoraPointer.pair) {
        VelmoraPointer.prevent(event);
        VelmoraPointer.movePair(event);
        return;
      }
      var touch = VelmoraPointer.touch;
      var finger = touch ? VelmoraPointer.findTouch(event.changedTouches, touch.id) : null;
      if (!finger) return;
      VelmoraPointer.prevent(event);
      if (!touch.pressed &&
          Math.abs(finger.clientX - touch.clientX) <= VelmoraPointer.touchSlop &&
          Math.abs(finger.clientY - touch.clientY) <= VelmoraPointer.touchSlop) return;
      VelmoraPointer.pressTouch(touch, true);
      touch.last = VelmoraPointer.canvasPoint(finger);
      VelmoraCalls.motion(touch.last, touch.modifiers);
    },

    onTouchend: function(event) {
      if (VelmoraPointer.pair) {
        VelmoraPointer.prevent(event);
        VelmoraPointer.endPair(event);
        return;
      }
      var touch = VelmoraPointer.touch;
      var finger = touch ? VelmoraPointer.findTouch(event.changedTouches, touch.id) : null;
      if (!finger) return;
      VelmoraPointer.prevent(event);
      VelmoraPointer.pressTouch(touch, false);
      VelmoraPointer.touch = null;
      VelmoraCalls.mouseButton(0, 1, VelmoraPointer.canvasPoint(finger), touch.modifiers);
    }
  }
};

mergeInto(LibraryManager.library, LibraryVelmoraPointer);
