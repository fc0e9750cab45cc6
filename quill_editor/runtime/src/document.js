// What a document may hold: the host refuses a change whose content breaks these rules, so every Delta that
// leaves the page, and every one that enters it by paste, passes through here first. Pure functions only.

export const LOCAL_MEDIA_PREFIX = 'kvl-local-media://';
// Relative: the page's own address names its load, and the server serves a load's media only beside its page.
export const MEDIA_PATH_PREFIX = '__qv_media__/';

const LOCAL_MEDIA_TOKEN = /^kvl-local-media:\/\/[^/\s?#]+$/;
const DECIMAL_DIMENSION = /^(0|[1-9]\d*)$/;
const INLINE_FLAGS = ['bold', 'italic', 'underline', 'strike'];
const LINK_SCHEMES = ['http:', 'https:', 'mp:', 'mps:'];
const MEDIA_KINDS = ['image', 'video'];

export const isNonEmptyString = (v) => typeof v === 'string' && v.trim() !== '';
export const isNonNegativeInteger = (v) => Number.isSafeInteger(v) && v >= 0;
export const isDecimalDimension = (v) => typeof v === 'string' && DECIMAL_DIMENSION.test(v);
export const isLocalMediaToken = (v) => typeof v === 'string' && LOCAL_MEDIA_TOKEN.test(v);

function parseUrl(text) {
  try {
    return new URL(text);
  } catch {
    return null;
  }
}

// A local media token, or an https address with a host.
export function isMediaUri(v) {
  if (isLocalMediaToken(v)) return true;
  if (typeof v !== 'string') return false;
  const url = parseUrl(v);
  return url !== null && url.protocol === 'https:' && url.hostname !== '';
}

// http and https with a host; mp and mps with a host or a path.
export function isAllowedLink(v) {
  if (typeof v !== 'string') return false;
  const url = parseUrl(v.trim());
  if (url === null || !LINK_SCHEMES.includes(url.protocol)) return false;
  if (url.protocol === 'http:' || url.protocol === 'https:') return url.hostname !== '';
  return url.hostname !== '' || url.pathname !== '';
}

// Where the page loads a media source from: a local token from its own origin, anything else unchanged.
export function mediaAddress(src) {
  if (isLocalMediaToken(src)) return MEDIA_PATH_PREFIX + src.slice(LOCAL_MEDIA_PREFIX.length);
  return isMediaUri(src) ? src : '';
}

export function inlineAttributes(attributes) {
  const out = {};
  for (const key of Object.keys(attributes ?? {})) {
    const value = attributes[key];
    if (INLINE_FLAGS.includes(key) && value === true) out[key] = true;
    else if (key === 'link' && isAllowedLink(value)) out.link = value;
  }
  return out;
}

export function blockAttributes(attributes) {
  const a = attributes ?? {};
  const out = {};
  if ([1, 2, 3].includes(a.header)) out.header = a.header;
  else if (a.list === 'ordered' || a.list === 'bullet') out.list = a.list;
  else if (a.blockquote === true) out.blockquote = true;
  if ((out.list || out.blockquote) && Number.isInteger(a.indent) && a.indent >= 1 && a.indent <= 5) {
    out.indent = a.indent;
  }
  return out;
}

function mediaAttributes(kind, attributes) {
  const a = attributes ?? {};
  if (!isDecimalDimension(a.width) || !isDecimalDimension(a.height)) return null;
  if (!isNonEmptyString(a.mimeType) || !isNonNegativeInteger(a.fileSize)) return null;
  const out = { width: a.width, height: a.height, mimeType: a.mimeType, fileSize: a.fileSize };
  if (kind === 'video') {
    if (a.poster !== undefined && isMediaUri(a.poster)) out.poster = a.poster;
    if (a.duration !== undefined && isNonNegativeInteger(a.duration)) out.duration = a.duration;
  }
  return out;
}

// The embed as the host accepts it, or null when it cannot be kept.
export function embedOperation(insert, attributes) {
  if (insert === null || typeof insert !== 'object') return null;
  const keys = Object.keys(insert);
  if (keys.length !== 1) return null;
  const kind = keys[0];
  const value = insert[kind];
  const a = attributes ?? {};
  switch (kind) {
    case 'mention':
      if (!isNonEmptyString(value) || (a.sign !== '!' && a.sign !== '&') || !isNonEmptyString(a.displayText)) {
        return null;
      }
      return { insert: { mention: value }, attributes: { sign: a.sign, displayText: a.displayText } };
    case 'channel':
      if (!isNonEmptyString(value) || !isNonEmptyString(a.displayText)) return null;
      return { insert: { channel: value }, attributes: { displayText: a.displayText } };
    case 'emoji':
      return isNonEmptyString(value) ? { insert: { emoji: value } } : null;
    case 'divider':
      return value === true || value === 'true' ? { insert: { divider: value } } : null;
    default: {
      if (!MEDIA_KINDS.includes(kind) || !isMediaUri(value)) return null;
      const media = mediaAttributes(kind, a);
      return media ? { insert: { [kind]: value }, attributes: media } : null;
    }
  }
}

const isEmpty = (o) => o === undefined || Object.keys(o).length === 0;

function sameAttributes(a, b) {
  if (isEmpty(a) || isEmpty(b)) return isEmpty(a) && isEmpty(b);
  const ka = Object.keys(a);
  return ka.length === Object.keys(b).length && ka.every((k) => a[k] === b[k]);
}

function push(out, op) {
  const last = out[out.length - 1];
  if (last && typeof last.insert === 'string' && typeof op.insert === 'string' &&
      sameAttributes(last.attributes, op.attributes)) {
    last.insert += op.insert;
    return;
  }
  out.push(op);
}

function reducedOps(ops) {
  const out = [];
  for (const op of ops ?? []) {
    if (typeof op.insert === 'string') {
      if (op.insert === '') continue;
      // Text without formats may hold newlines as it is: the common case needs no splitting.
      if (isEmpty(op.attributes)) {
        push(out, { insert: op.insert });
        continue;
      }
      const whole = op.insert.indexOf('\n') < 0 || /^\n+$/.test(op.insert);
      const runs = whole ? [op.insert] : op.insert.match(/\n+|[^\n]+/g);
      for (const run of runs) {
        const attributes = run[0] === '\n' ? blockAttributes(op.attributes) : inlineAttributes(op.attributes);
        push(out, isEmpty(attributes) ? { insert: run } : { insert: run, attributes });
      }
    } else if (op.insert !== undefined) {
      const embed = embedOperation(op.insert, op.attributes);
      if (embed) out.push(embed);
    }
  }
  return out;
}

// The inserts of a Delta reduced to what the host accepts: newlines apart from text whenever either carries
// formats, block formats only on newlines and inline formats only on text, unknown embeds and formats gone, and
// a closing newline. Runs with equal formats merge, as the editing engine merges them.
export function protocolContent(ops) {
  const out = reducedOps(ops);
  const last = out[out.length - 1];
  if (!last || typeof last.insert !== 'string' || !last.insert.endsWith('\n')) push(out, { insert: '\n' });
  return out;
}

// Pasted content under the same rules, without a closing newline of its own. Pictures whose bytes the host has
// not registered (data:, blob:, http: or any address without its size and type) are dropped: a pasted file
// reaches the document only through the host.
export function pastedContent(ops) {
  return reducedOps(ops);
}
