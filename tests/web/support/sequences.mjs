// Inputs sent alike to the page and to the Linux build, and the pictures
// after them: keys as X11 keysyms with the modifiers held (none, or a
// comma list of shift, ctrl, alt), drags in window pixels. A step marked
// still changes nothing that shows; the next step's picture covers it. A
// key with `composed` reaches the page as a keyboard whose layout composes
// that character sends it (a Mac's Option with a letter), and the Linux
// build as the plain key with those modifiers.
export const sequences = [
  { name: 'first picture', steps: [] },
  {
    name: 'tessellation keys',
    steps: [{ key: 'a' }, { key: 'a' }, { key: 'b' }, { key: 'B' }, { key: 'A' }, { key: 'b' }],
  },
  {
    name: 'letter keys, with Alt and with Ctrl',
    steps: [
      { key: 'x' },
      { key: 'Y' },
      { key: 'z', mods: 'alt' },
      // Ctrl makes a control character of a letter, as X11 does: no turn.
      { key: 'x', mods: 'ctrl', still: true },
      { key: 'X', mods: 'shift,alt' },
      { key: 'y' },
    ],
  },
  {
    name: "Option with letters, as a Mac's keyboard sends them",
    steps: [
      { key: 'z', mods: 'alt', composed: 'Ω' },
      { key: 'y', mods: 'alt', composed: '¥' },
      { key: 'X', mods: 'shift,alt', composed: '˛' },
    ],
  },
  {
    name: 'arrows and page keys, with and without Alt',
    steps: [
      { key: 'Left' },
      { key: 'Up', mods: 'alt' },
      { key: 'Next' },
      { key: 'Prior', mods: 'alt' },
      // Shift with an arrow: drawn again, unchanged.
      { key: 'Right', mods: 'shift', still: true },
      { key: 'Down', mods: 'shift,ctrl' },
      { key: 'Right', mods: 'ctrl,alt' },
    ],
  },
  {
    name: 'Ctrl presets and the way back',
    steps: [
      { key: 'Right', mods: 'ctrl' },
      { key: 'Down', mods: 'ctrl' },
      { key: 'Prior', mods: 'ctrl' },
      { key: 'x' },
      { key: 'Left', mods: 'ctrl' },
    ],
  },
  { name: 'Shift drag rotates', steps: [{ drag: ['shift', 120, 90, 175, 130] }] },
  { name: 'Shift+Ctrl drag rotates about z', steps: [{ drag: ['shift,ctrl', 250, 60, 200, 110] }] },
  // Zoom and pan round each move's step to a float: one move each, so that
  // a browser's merging of moves cannot change the last bits.
  { name: 'Ctrl drag zooms', steps: [{ drag: ['ctrl', 200, 60, 200, 100], moves: 1 }, { drag: ['ctrl', 200, 150, 200, 60], moves: 1 }] },
  { name: 'Alt drag pans', steps: [{ drag: ['alt', 100, 100, 160, 70], moves: 1 }] },
];

// Sends a sequence to either program: both offer key(keysym, mods) and
// drag(mods, x0, y0, x1, y1, moves), each returning the picture after it
// (the native one waits for the picture to change, so a still step is sent
// with the next); the picture after the last step is returned.
export async function play(viewer, steps, { still } = {}) {
  let picture = null;
  for (const step of steps) {
    const send = step.still && still ? still : viewer;
    if (step.key && step.composed && send.composedKey) {
      picture = await send.composedKey(step.composed, step.key, step.mods ?? 'none');
    } else if (step.key) picture = await send.key(step.key, step.mods ?? 'none');
    else picture = await send.drag(...step.drag, step.moves ?? 20);
  }
  return picture;
}
