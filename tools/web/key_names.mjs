// X11 keysyms of the window tool and the browser's key names, for one input
// sent to both programs (the Linux build through XTest, a page through its
// browser's driver).
export const keyNames = {
  Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown',
  Prior: 'PageUp', Next: 'PageDown', Home: 'Home', Escape: 'Escape', Return: 'Enter', numbersign: '#',
  Menu: 'ContextMenu', F10: 'F10', space: ' ',
};
