// The page's keyboard without a browser: platform/web/glut_keys.js, as
// Emscripten links it in, run here on its own, with tables of the keydowns a
// browser sends against what X11 and freeglut give the program for the same
// keys: the callback, the number or character, and the modifiers.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { runInNewContext } from 'node:vm';

// The library's object, taken from the file as Emscripten's library loader
// sees it: a file that merges its entries into LibraryManager.library.
function loadKeys() {
  const file = fileURLToPath(new URL('../../platform/web/glut_keys.js', import.meta.url));
  const library = {};
  const context = {
    LibraryManager: { library },
    mergeInto: (target, entries) => Object.assign(target, entries),
  };
  runInNewContext(readFileSync(file, 'utf8'), context);
  // The library's functions name their object as Emscripten emits it: a
  // global of the page's script, here of the file's own context.
  context.VelmoraKeys = library.$VelmoraKeys;
  return library.$VelmoraKeys;
}

const library = loadKeys();
// The answers as objects of this realm, which assert's deep equality takes
// for what they are (an object of the file's own context has another
// prototype).
const keys = {
  glutKey: (...args) => {
    const answer = library.glutKey(...args);
    return answer === null ? null : { ...answer };
  },
  leftToBrowser: (...args) => library.leftToBrowser(...args),
};
const shift = 1;
const ctrl = 2;
const alt = 4;

it("makes Ctrl's control characters of the letters as Xlib's XLookupString does, and of nothing else", () => {
  const cases = [
    ['x', 24], ['a', 1], ['z', 26], ['X', 24], ['A', 1], ['Z', 26],
    // Xlib's terminal-era ones are not made: Ctrl+3 and Ctrl+[ would be Esc,
    // which ends the program, on keys that are the browser's.
    ['3', 51], ['[', 91], ['@', 64], ['_', 95], ['~', 126], [' ', 32], ['2', 50], ['8', 56], ['/', 47],
    ['1', 49], ['9', 57], ['#', 35], ['é', 233], ['-', 45], ['=', 61],
  ];
  for (const [key, expected] of cases) {
    assert.deepEqual(keys.glutKey(key, 'KeyQ', false, ctrl), { character: expected }, `Ctrl+${key}`);
  }
});

it('gives special keys their GLUT numbers, and characters their codes, whatever the modifiers', () => {
  const cases = [
    ['ArrowLeft', { special: 100 }], ['ArrowUp', { special: 101 }], ['ArrowRight', { special: 102 }],
    ['ArrowDown', { special: 103 }], ['PageUp', { special: 104 }], ['PageDown', { special: 105 }],
    ['Home', { special: 106 }], ['End', { special: 107 }], ['Insert', { special: 108 }],
    ['F1', { special: 1 }], ['F12', { special: 12 }],
    ['Escape', { character: 27 }], ['Enter', { character: 13 }], ['Tab', { character: 9 }],
    ['Backspace', { character: 8 }], ['Delete', { character: 127 }],
    ['#', { character: 35 }], ['a', { character: 97 }], ['A', { character: 65 }], ['é', { character: 233 }],
  ];
  for (const modifiers of [0, shift, alt, shift | alt]) {
    for (const [key, expected] of cases) {
      // The key's place is its own (not a letter's, which Alt would read).
      assert.deepEqual(keys.glutKey(key, 'Unidentified', false, modifiers), expected, `${key} with ${modifiers}`);
    }
  }
  // Esc with Ctrl too: its character is its own.
  assert.deepEqual(keys.glutKey('Escape', 'Escape', false, ctrl), { character: 27 });
});

it('gives nothing for keys that X11 gives no character', () => {
  for (const key of ['Dead', 'Unidentified', 'AltGraph', 'CapsLock', 'Meta', '€', 'Ω', '¥'.repeat(2)]) {
    assert.equal(keys.glutKey(key, 'KeyQ', false, 0), null, key);
  }
});

it("gives Alt's letters from the key's place where the layout composes another character", () => {
  const cases = [
    // A Mac's Option with a letter: its own character, or a dead key.
    ['Ω', 'KeyZ', alt, { character: 122 }], ['¥', 'KeyY', alt, { character: 121 }],
    ['≈', 'KeyX', alt, { character: 120 }], ['Dead', 'KeyE', alt, { character: 101 }],
    ['˛', 'KeyX', shift | alt, { character: 88 }], ['Á', 'KeyY', shift | alt, { character: 89 }],
    // With Ctrl too, its control character, as X11 makes it.
    ['≈', 'KeyX', ctrl | alt, { character: 24 }],
    // A layout's own letter on that place stays (AZERTY's a is on KeyQ).
    ['a', 'KeyQ', alt, { character: 97 }], ['Z', 'KeyW', shift | alt, { character: 90 }],
    // Without Alt, or off the letter keys, the character is the layout's.
    ['é', 'Digit2', alt, { character: 233 }], ['Ω', 'KeyZ', 0, null], ['£', 'Digit3', alt, { character: 163 }],
  ];
  for (const [key, code, modifiers, expected] of cases) {
    assert.deepEqual(keys.glutKey(key, code, false, modifiers), expected, `${key} on ${code} with ${modifiers}`);
  }
});

it('reports Shift, Ctrl and Alt themselves with the modifiers held before them, once per press', () => {
  const cases = [
    ['Shift', 'ShiftLeft', shift, { modifierKey: 112, modifiers: 0 }],
    ['Shift', 'ShiftRight', shift | ctrl, { modifierKey: 113, modifiers: ctrl }],
    ['Control', 'ControlLeft', ctrl, { modifierKey: 114, modifiers: 0 }],
    ['Control', 'ControlRight', ctrl | alt, { modifierKey: 115, modifiers: alt }],
    ['Alt', 'AltLeft', alt | shift, { modifierKey: 116, modifiers: shift }],
    ['Alt', 'AltRight', alt, { modifierKey: 117, modifiers: 0 }],
  ];
  for (const [key, code, modifiers, expected] of cases) {
    assert.deepEqual(keys.glutKey(key, code, false, modifiers), expected, code);
    assert.equal(keys.glutKey(key, code, true, modifiers), null, `${code} held: no repeat`);
  }
});

it("leaves the browser its shortcuts while the program still has the key", () => {
  const cases = [
    ['w', ctrl, false, true], ['R', ctrl | shift, false, true], ['F5', 0, false, true], ['Tab', 0, false, true],
    ['F11', 0, false, true], ['x', 0, true, true],
    // Ctrl with a digit (the browser's tabs), and its zoom: Ctrl with +, -, = and 0.
    ['3', ctrl, false, true], ['1', ctrl, false, true], ['0', ctrl, false, true], ['=', ctrl, false, true],
    ['-', ctrl, false, true], ['+', ctrl | shift, false, true], ['_', ctrl | shift, false, true],
    ['x', 0, false, false], ['x', alt, false, false], ['3', 0, false, false], ['-', 0, false, false],
    ['[', ctrl, false, false], ['ArrowLeft', ctrl, false, false],
    ['Escape', ctrl, false, false], ['#', shift, false, false], ['F2', 0, false, false],
  ];
  for (const [key, modifiers, metaKey, expected] of cases) {
    assert.equal(keys.leftToBrowser(key, modifiers, metaKey), expected, `${key} with ${modifiers}, meta ${metaKey}`);
  }
});

it("makes a letter capital with the page's Shift toggle, as the keyboard's Shift does", () => {
  const cases = [
    ['x', shift, 'X'], ['a', shift | ctrl, 'A'], ['x', 0, 'x'], ['x', ctrl | alt, 'x'],
    ['X', shift, 'X'], ['3', shift, '3'], ['ArrowLeft', shift, 'ArrowLeft'], ['é', shift, 'é'],
  ];
  for (const [key, toggles, expected] of cases) {
    assert.equal(library.withToggledShift(key, toggles), expected, `${key} with the toggles ${toggles}`);
  }
});
