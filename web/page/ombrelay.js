// The page around the stage: it forwards input to the core, advances the
// core's clocks to the page's time at every animation frame and shows the
// frame the core has drawn. Everything the stage does happens in the core.
'use strict';

const clientWidth = 465;
const clientHeight = 417;
const shareLimitBytes = 65536;

// Focus as the core numbers it.
const Focus = { none: 0, editor: 1, button: 2, tempo: 3 };
// The core's editor commands, in its order.
const Command = {
  left: 0, right: 1, wordLeft: 2, wordRight: 3, up: 4, down: 5, rowStart: 6, rowEnd: 7,
  pageUp: 8, pageDown: 9, textStart: 10, textEnd: 11, backspace: 12, delete: 13, enter: 14,
  selectAll: 15, undo: 16, redo: 17,
};
// The tempo bar's steps, in the core's order.
const Step = { lineLess: 0, lineMore: 1, pageLess: 2, pageMore: 3, toMin: 4, toMax: 5 };

const $ = (id) => document.getElementById(id);
const screen = $('screen');
const editor = $('editor');
const parse = $('parse');
const tempo = $('tempo');
const report = $('report');
const statusLine = $('status');
const linkField = $('link');
const encoder = new TextEncoder();
const utf8 = new TextDecoder();

// Base64url without padding, as links carry it.
function toBase64url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// The bytes, or a reason why there are none.
function fromBase64url(text) {
  if (text.length > Math.ceil(shareLimitBytes * 4 / 3))
    return { error: `its script is longer than ${shareLimitBytes} bytes` };
  if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1)
    return { error: 'it is not a script written by "share"' };
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  if (bytes.length > shareLimitBytes)
    return { error: `its script is longer than ${shareLimitBytes} bytes` };
  return { bytes };
}

function say(text) {
  statusLine.textContent = text;
}

async function start() {
  const core = await createOmbrelay();
  core._ombrelay_start();
  const origin = performance.now();

  // Bytes into the core's input buffer; none when the core has no room.
  const send = (bytes) => {
    const at = core._ombrelay_input(bytes.length);
    if (!at && bytes.length) {
      say(`The text is too large to take (${bytes.length} bytes).`);
      return 0;
    }
    core.HEAPU8.set(bytes, at);
    return bytes.length;
  };
  const result = (size) => core.HEAPU8.slice(core._ombrelay_result(), core._ombrelay_result() + size);
  const advance = () => core._ombrelay_advance(Math.max(0, performance.now() - origin));

  // The bar's position for assistive tools, as soon as it moves.
  let shownTempo = -1;
  const syncTempo = () => {
    const position = core._ombrelay_tempo_position();
    if (position === shownTempo) return;
    shownTempo = position;
    tempo.setAttribute('aria-valuenow', String(position));
  };

  // Every input happens at the page's present time, and may fail.
  const act = (call) => {
    advance();
    call();
    syncTempo();
    showReport();
  };

  // The report: one at a time, the stage moving underneath.
  let focusBeforeReport = null;
  function showReport() {
    if (report.open) return;
    const size = core._ombrelay_open_report();
    if (size < 0) return;
    endDrag();
    focusBeforeReport = document.activeElement;
    $('report-text').textContent = utf8.decode(result(size));
    report.showModal();
    $('report-ok').focus();
  }
  report.addEventListener('close', () => {
    core._ombrelay_dismiss_report();
    if (focusBeforeReport && focusBeforeReport.focus) focusBeforeReport.focus();
    focusBeforeReport = null;
    showReport();
  });

  // The frame, once per animation frame.
  const context = screen.getContext('2d', { alpha: false });
  const picture = context.createImageData(clientWidth, clientHeight);
  // The hidden input follows the caret, so an input method's window opens there.
  let caretPoint = -1;
  function placeInput() {
    const point = core._ombrelay_caret_point();
    if (point === caretPoint) return;
    caretPoint = point;
    const scale = screen.getBoundingClientRect().width / clientWidth;
    editor.style.left = `${(point % 65536) * scale}px`;
    editor.style.top = `${Math.floor(point / 65536) * scale}px`;
  }

  function frame() {
    advance();
    if (core._ombrelay_present()) {
      const size = clientWidth * clientHeight * 4;
      const at = core._ombrelay_frame();
      picture.data.set(core.HEAPU8.subarray(at, at + size));
      context.putImageData(picture, 0, 0);
      placeInput();
    }
    syncTempo();
    showReport();
    requestAnimationFrame(frame);
  }

  // The largest whole number of device pixels per stage pixel that fits.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const room = $('extras').offsetHeight + 40 + (linkField.hidden ? 0 : linkField.offsetHeight);
    const width = document.documentElement.clientWidth - 16;
    const height = window.innerHeight - room;
    const scale = Math.max(1, Math.floor(Math.min(width * ratio / clientWidth,
                                                  height * ratio / clientHeight)));
    screen.style.width = `${clientWidth * scale / ratio}px`;
    screen.style.height = `${clientHeight * scale / ratio}px`;
  }
  window.addEventListener('resize', () => { fit(); caretPoint = -1; });
  fit();

  // Focus: the canvas draws it, the hidden elements hold it.
  const elementFor = { [Focus.editor]: editor, [Focus.button]: parse, [Focus.tempo]: tempo };
  const focusOf = (element) =>
    element === editor ? Focus.editor : element === parse ? Focus.button
      : element === tempo ? Focus.tempo : Focus.none;
  document.addEventListener('focusin', (event) => {
    core._ombrelay_set_focus(focusOf(event.target));
  });
  document.addEventListener('focusout', (event) => {
    if (!event.relatedTarget) core._ombrelay_set_focus(Focus.none);
  });

  // Mouse: the core finds the control under the pointer.
  let dragging = false;
  const at = (event) => {
    const box = screen.getBoundingClientRect();
    return [Math.floor((event.clientX - box.left) * clientWidth / box.width),
      Math.floor((event.clientY - box.top) * clientHeight / box.height)];
  };
  function endDrag() {
    dragging = false;
    core._ombrelay_cancel_press();
  }
  screen.addEventListener('mousedown', (event) => {
    if (event.button !== 0) return;
    event.preventDefault();
    const [x, y] = at(event);
    act(() => {
      const focus = core._ombrelay_mouse_down(x, y, event.shiftKey ? 1 : 0, event.detail);
      dragging = true;
      const element = elementFor[focus];
      if (element && document.activeElement !== element) element.focus({ preventScroll: true });
    });
  });
  window.addEventListener('mousemove', (event) => {
    if (!dragging) return;
    const [x, y] = at(event);
    act(() => core._ombrelay_mouse_move(x, y));
  });
  window.addEventListener('mouseup', (event) => {
    if (!dragging || event.button !== 0) return;
    dragging = false;
    const [x, y] = at(event);
    act(() => core._ombrelay_mouse_up(x, y));
  });
  // In eighths of a degree, up positive, as the core counts: a notch is 120.
  screen.addEventListener('wheel', (event) => {
    const [x, y] = at(event);
    const perUnit = event.deltaMode === WheelEvent.DOM_DELTA_LINE ? 40
      : event.deltaMode === WheelEvent.DOM_DELTA_PAGE ? 120 : 1.2;
    const eighths = Math.round(-event.deltaY * perUnit);
    if (eighths === 0) return;
    event.preventDefault();
    act(() => core._ombrelay_wheel(x, y, eighths));
  }, { passive: false });

  // The editor: keys that edit or move here, as on the desktop (Alt and Meta
  // belong to the browser); text through input events.
  editor.addEventListener('keydown', (event) => {
    if (event.isComposing || event.altKey || event.metaKey) return;
    const control = event.ctrlKey;
    const keys = {
      ArrowLeft: control ? Command.wordLeft : Command.left,
      ArrowRight: control ? Command.wordRight : Command.right,
      ArrowUp: Command.up,
      ArrowDown: Command.down,
      Home: control ? Command.textStart : Command.rowStart,
      End: control ? Command.textEnd : Command.rowEnd,
      PageUp: Command.pageUp,
      PageDown: Command.pageDown,
      Backspace: control ? null : Command.backspace,
      // Shift+Delete cuts, through the browser's cut event.
      Delete: control || event.shiftKey ? undefined : Command.delete,
      Enter: control ? null : Command.enter,
    };
    let command = keys[event.key];
    if (control) {
      const letter = event.key.toLowerCase();
      if (letter === 'a') command = event.shiftKey ? null : Command.selectAll;
      if (letter === 'z') command = event.shiftKey ? Command.redo : Command.undo;
      if (letter === 'y') command = event.shiftKey ? null : Command.redo;
    }
    if (command === undefined) return;
    event.preventDefault();
    if (command === null) return; // keys the editor keeps from the browser but ignores
    const extend = event.shiftKey && command <= Command.textEnd ? 1 : 0;
    act(() => core._ombrelay_editor_command(command, extend));
  });
  editor.addEventListener('beforeinput', (event) => {
    if (event.isComposing || event.inputType === 'insertCompositionText') return;
    event.preventDefault();
    if (event.inputType === 'insertText' && event.data)
      act(() => core._ombrelay_type(send(encoder.encode(event.data))));
  });
  editor.addEventListener('compositionend', (event) => {
    editor.value = '';
    if (event.data) act(() => core._ombrelay_insert(send(encoder.encode(event.data))));
  });
  editor.addEventListener('input', (event) => {
    // Text that came without a cancellable beforeinput.
    if (event.isComposing || !editor.value) return;
    const text = editor.value;
    editor.value = '';
    act(() => core._ombrelay_type(send(encoder.encode(text))));
  });
  editor.addEventListener('paste', (event) => {
    event.preventDefault();
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    if (text) act(() => core._ombrelay_insert(send(encoder.encode(text))));
  });
  editor.addEventListener('copy', (event) => {
    event.preventDefault();
    const size = core._ombrelay_copy();
    if (size > 0) event.clipboardData.setData('text/plain', utf8.decode(result(size)));
  });
  editor.addEventListener('cut', (event) => {
    event.preventDefault();
    let text = '';
    act(() => { text = utf8.decode(result(core._ombrelay_cut())); });
    if (text) event.clipboardData.setData('text/plain', text);
  });
  editor.addEventListener('drop', (event) => event.preventDefault());
  // Text dragged from elsewhere drops into the editor where it is let go.
  screen.addEventListener('dragover', (event) => {
    if (event.dataTransfer && event.dataTransfer.types.includes('text/plain')) event.preventDefault();
  });
  screen.addEventListener('drop', (event) => {
    event.preventDefault();
    const text = event.dataTransfer ? event.dataTransfer.getData('text/plain') : '';
    if (!text) return;
    const [x, y] = at(event);
    act(() => {
      if (core._ombrelay_drop(x, y, send(encoder.encode(text)))) editor.focus({ preventScroll: true });
    });
  });

  // "parse!": Enter presses it; Space presses on release, as a button does.
  parse.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      if (!event.repeat) act(() => core._ombrelay_press_button());
    } else if (event.key === ' ') {
      event.preventDefault();
      if (!event.repeat) act(() => core._ombrelay_button_key(1));
    }
  });
  parse.addEventListener('keyup', (event) => {
    if (event.key !== ' ') return;
    event.preventDefault();
    act(() => core._ombrelay_button_key(0));
  });
  // Assistive tools press the button without keys.
  parse.addEventListener('click', (event) => {
    if (event.detail === 0) act(() => core._ombrelay_press_button());
  });

  tempo.addEventListener('keydown', (event) => {
    const steps = {
      ArrowLeft: Step.lineLess, ArrowUp: Step.lineLess,
      ArrowRight: Step.lineMore, ArrowDown: Step.lineMore,
      PageUp: Step.pageLess, PageDown: Step.pageMore,
      Home: Step.toMin, End: Step.toMax,
    };
    const step = steps[event.key];
    if (step === undefined) return;
    event.preventDefault();
    act(() => core._ombrelay_tempo_step(step));
  });

  // "share": the script into the address, and the address to the clipboard.
  $('share').addEventListener('click', async () => {
    const bytes = result(core._ombrelay_editor_text());
    if (bytes.length === 0) {
      say('The editor is empty: there is no script to share.');
      return;
    }
    if (bytes.length > shareLimitBytes) {
      say(`The script is ${bytes.length} bytes long; a link holds at most ${shareLimitBytes}.`);
      return;
    }
    const link = `${location.href.split('#')[0]}#${toBase64url(bytes)}`;
    history.replaceState(null, '', link);
    linkField.value = link;
    linkField.hidden = false;
    fit();
    try {
      if (!window.isSecureContext || !navigator.clipboard) throw new Error('no clipboard');
      await navigator.clipboard.writeText(link);
      say('The link to this script is copied.');
    } catch {
      linkField.focus();
      linkField.select();
      say('Copy the link from the field below.');
    }
  });

  // "save picture": the stage as a PNG file.
  $('save').addEventListener('click', () => {
    const side = 400;
    const size = core._ombrelay_stage_picture();
    if (size !== side * side * 4) return;
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = side;
    canvas.getContext('2d').putImageData(
      new ImageData(new Uint8ClampedArray(result(size).buffer), side, side), 0, 0);
    canvas.toBlob((blob) => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = 'ombrelay.png';
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 0);
    }, 'image/png');
  });

  // The program's icon, drawn from the core's art.
  const iconWidth = core._ombrelay_icon_width();
  const iconSize = core._ombrelay_icon();
  if (iconWidth > 0 && iconSize === iconWidth * iconWidth * 4) {
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = iconWidth;
    canvas.getContext('2d').putImageData(
      new ImageData(new Uint8ClampedArray(result(iconSize).buffer), iconWidth, iconWidth), 0, 0);
    document.querySelector('link[rel="icon"]').href = canvas.toDataURL('image/png');
  }

  // A shared script plays as if typed in and parsed.
  const fragment = location.hash.slice(1);
  if (fragment) {
    const shared = fromBase64url(fragment);
    if (shared.error)
      say(`This link cannot be played: ${shared.error}. The built-in script is shown instead.`);
    else
      act(() => core._ombrelay_play_shared(send(shared.bytes)));
  }

  editor.focus({ preventScroll: true });
  frame();
}

start().catch((error) => {
  say(`The stage could not start: ${error.message || error}`);
});
