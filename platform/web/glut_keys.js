// The keyboard as X11 and freeglut present it, from the browser's key events
// and the page's key row, down to VelmoraCalls (glut_calls.js). What a key is
// to GLUT (glutKey and the tables) is pure: no page, no program, so that
// node's tests run the file as it is (tests/web/keys.test.mjs).
//  - A key's character is the browser's `key`, with Ctrl's control
//    characters of the letters made as Xlib makes them (Ctrl+x is 24).
//    Xlib's others, of digits and punctuation, are a terminal's (Ctrl+3
//    and Ctrl+[ are Esc there); in a browser those keys are the browser's
//    (Ctrl+3 its third tab, Ctrl+- its zoom), and give their characters.
//  - The page's Shift toggle makes a letter key's letter capital, as the
//    keyboard's own Shift does.
//  - With Alt held a letter key gives its letter, as X11 gives Alt with the
//    letter, even where the system's layout composes another character
//    (a Mac's Option+z is "Ω"): then the letter is the key's place (code).
//  - Shift, Ctrl and Alt themselves, left and right, are GLUT's special keys
//    112 to 117, with the modifiers that were held before them, as X11
//    reports them; they do not repeat, as X11's autorepeat does not.
var LibraryVelmoraKeys = {
  $VelmoraKeys__deps: ['$VelmoraCalls'],
  $VelmoraKeys: {
    // GLUT's special-key numbers by the browser's key names.
    specialKeys: {
      'F1': 1, 'F2': 2, 'F3': 3, 'F4': 4, 'F5': 5, 'F6': 6,
      'F7': 7, 'F8': 8, 'F9': 9, 'F10': 10, 'F11': 11, 'F12': 12,
      'ArrowLeft': 100, 'ArrowUp': 101, 'ArrowRight': 102, 'ArrowDown': 103,
      'PageUp': 104, 'PageDown': 105, 'Home': 106, 'End': 107, 'Insert': 108,
      'NumLock': 109, 'Clear': 110
    },
    // The modifier keys, by the browser's key codes: GLUT's number and the
    // GLUT_ACTIVE_* bit that the key itself sets.
    modifierKeys: {
      'ShiftLeft': [112, 1], 'ShiftRight': [113, 1],
      'ControlLeft': [114, 2], 'ControlRight': [115, 2],
      'AltLeft': [116, 4], 'AltRight': [117, 4]
    },
    // The keys that make a character with X11 though the browser names them.
    namedCharacters: {'Enter': 13, 'Tab': 9, 'Backspace': 8, 'Escape': 27, 'Delete': 127},
    // Browser keys left to the browser as well, after the program has them:
    // its function keys (reload, fullscreen, tools) and moving the focus.
    browserKeys: {'Tab': true, 'F1': true, 'F3': true, 'F5': true, 'F6': true, 'F7': true,
                  'F11': true, 'F12': true},

    // Ctrl's control characters: of the letters, as XLookupString makes
    // them (1 to 26); every other character stays itself.
    controlCharacter: function(c) {
      if ((c >= 65 && c <= 90) || (c >= 97 && c <= 122)) return c & 0x1f;
      return c;
    },

    // What a keydown is to GLUT, from the event's key, code, repeat and the
    // GLUT_ACTIVE_* bits held (modifiers): {modifierKey, modifiers} for
    // Shift, Ctrl and Alt themselves (the bits held before them), {special}
    // for a special key, {character} for a key with a character, or null for
    // a key that X11 gives the program nothing for (a dead key, a character
    // beyond Latin-1, a modifier key's repeat).
    glutKey: function(key, code, repeat, modifiers) {
      var modifier = VelmoraKeys.modifierKeys[code];
      if (modifier && (key == 'Shift' || key == 'Control' || key == 'Alt')) {
        if (repeat) return null;
        return {modifierKey: modifier[0], modifiers: modifiers & ~modifier[1]};
      }
      key = VelmoraKeys.altLetter(key, code, modifiers);
      var special = VelmoraKeys.specialKeys[key];
      if (special !== undefined) return {special: special};
      var named = VelmoraKeys.namedCharacters[key];
      if (named !== undefined) return {character: named};
      var chars = Array.from(key);
      if (chars.length != 1) return null; // a key with no character, or a dead key
      var character = chars[0].codePointAt(0);
      if (character > 255) return null; // beyond Latin-1: X11 gives no character either
      if (modifiers & 2) character = VelmoraKeys.controlCharacter(character);
      return {character: character};
    },

    // The key as X11 has it with Alt held: a letter key whose layout made
    // something other than a letter of it (a character of its own, a dead
    // key) is its letter, from its place, capital with Shift. Anything else
    // is the browser's key as it is.
    altLetter: function(key, code, modifiers) {
      if (!(modifiers & 4) || !/^Key[A-Z]$/.test(code) || /^[a-zA-Z]$/.test(key)) return key;
      var letter = code.charAt(3);
      return (modifiers & 1) ? letter : letter.toLowerCase();
    },

    // Whether the browser keeps its own use of the key as well: its function
    // keys and Tab, anything with the system key, and its shortcuts of Ctrl
    // with a letter (Ctrl+W, Ctrl+R), a digit (Ctrl+1 its first tab, Ctrl+0
    // its zoom back) and its zoom's +, - and = (and _, Shift's -). The
    // program still hears the key.
    leftToBrowser: function(key, modifiers, metaKey) {
      return Boolean(VelmoraKeys.browserKeys[key] || metaKey ||
                     ((modifiers & 2) && key.length == 1 && /[a-z0-9+=_-]/i.test(key)));
    },

    // A letter key's letter with the page's Shift toggle held (toggles, its
    // GLUT_ACTIVE_* bits): capital, as with the keyboard's Shift.
    withToggledShift: function(key, toggles) {
      return (toggles & 1) && /^[a-z]$/.test(key) ? key.toUpperCase() : key;
    },

    // A keydown of the page (the menu, when open, has had it first), to the
    // keyboard or special callback; held keys repeat but for the modifiers.
    onKeydown: function(event) {
      var modifiers = VelmoraCalls.eventModifiers(event);
      var key = VelmoraKeys.withToggledShift(event.key, VelmoraCalls.toggleModifiers());
      var glut = VelmoraKeys.glutKey(key, event.code, event.repeat, modifiers);
      if (!glut) return;
      if (glut.modifierKey === undefined && !VelmoraKeys.leftToBrowser(event.key, modifiers, event.metaKey))
        event.preventDefault();
      VelmoraCalls.key(glut, modifiers);
    },

    // A button of the page's key row (an element with data-key, the
    // browser's name of the key, and data-code, its place) pressed on a
    // touch screen: the key as a keyboard sends it with the toggles'
    // modifiers held, a letter capital with Shift.
    onKeyButton: function(event) {
      var button = event.target.closest ? event.target.closest('[data-key]') : null;
      if (!button) return;
      event.preventDefault();
      var modifiers = VelmoraCalls.toggleModifiers();
      var key = VelmoraKeys.withToggledShift(button.getAttribute('data-key'), modifiers);
      var glut = VelmoraKeys.glutKey(key, button.getAttribute('data-code') || '', false, modifiers);
      if (glut) VelmoraCalls.key(glut, modifiers);
    }
  }
};

mergeInto(LibraryManager.library, LibraryVelmoraKeys);
