// The page's side of the editor protocol (version 2 only): reading the host's commands and building the events
// and responses it sends back. Pure functions only.

import { isNonNegativeInteger } from './document.js';

export const PROTOCOL_VERSION = 2;

export const COMMAND_TYPES = [
  'set_snapshot', 'get_snapshot', 'set_selection', 'get_selection', 'toggle_inline_format',
  'toggle_block_format', 'insert_emoji', 'insert_mention', 'insert_channel', 'insert_image', 'insert_video',
  'insert_link', 'insert_divider', 'indent', 'outdent', 'get_caret_rect', 'undo', 'redo', 'focus', 'blur',
  'open_link_form',
];

// A command the page cannot run: answered with this code and message.
export class CommandError extends Error {
  constructor(code, message) {
    super(message);
    this.code = code;
  }
}

export const event = (type, payload = {}) => ({ version: PROTOCOL_VERSION, kind: 'event', type, payload });

export const success = (command, value = {}) => ({
  version: PROTOCOL_VERSION, kind: 'response', id: command.id, type: command.type, ok: true, value,
});

export const failure = (id, code, message) => ({
  version: PROTOCOL_VERSION, kind: 'response', id, ok: false,
  error: { code, message: message && message.length > 0 ? message : 'Command failed.' },
});

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

// {command} for a runnable command; {id, code, message} for one to refuse; {} for text that names no command
// (nothing can be answered without an id).
export function readCommand(text) {
  let message;
  try {
    message = JSON.parse(text);
  } catch {
    return {};
  }
  if (!isObject(message) || message.kind !== 'command') return {};
  const id = typeof message.id === 'string' && message.id.trim() !== '' ? message.id : null;
  if (id === null) return {};
  if (message.version !== PROTOCOL_VERSION) {
    return { id, code: 'unsupported_version', message: 'Protocol version must be 2.' };
  }
  if (!COMMAND_TYPES.includes(message.type)) {
    return { id, code: 'unsupported_command', message: 'Unsupported editor command.' };
  }
  if (!isObject(message.payload)) {
    return { id, code: 'invalid_payload', message: 'Command payload must be an object.' };
  }
  return { command: { id, type: message.type, payload: message.payload } };
}

// A selection {start, end} inside a document of the given length, or a CommandError.
export function checkedSelection(value, length) {
  if (!isObject(value) || !isNonNegativeInteger(value.start) || !Number.isSafeInteger(value.end) ||
      value.end < value.start) {
    throw new CommandError('invalid_payload', 'Selection must hold start and end with 0 <= start <= end.');
  }
  if (value.end > length) throw new CommandError('invalid_payload', 'Selection lies outside the document.');
  return { start: value.start, end: value.end };
}

export const selectionOf = (range) => (range ? { start: range.index, end: range.index + range.length } : null);

// The formats the host shows, from the editing engine's formats at the selection.
export function editorFormats(formats) {
  const f = formats ?? {};
  return {
    bold: f.bold === true,
    italic: f.italic === true,
    underline: f.underline === true,
    strike: f.strike === true,
    header: [1, 2, 3].includes(f.header) ? f.header : false,
    list: f.list === 'ordered' || f.list === 'bullet' ? f.list : false,
    blockquote: f.blockquote === true,
  };
}
