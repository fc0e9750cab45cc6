// The editor page: a title line above a rich-text body, driven by the host's commands and reporting back with
// events, all through the transport the host's bootstrap provides.
import Quill, { Delta } from 'quill/core';
import { FORMATS, emojiSource } from './formats.js';
import {
  embedOperation, isAllowedLink, isNonEmptyString, pastedContent, protocolContent,
} from './document.js';
import {
  CommandError, checkedSelection, editorFormats, event, failure, readCommand, selectionOf, success,
} from './protocol.js';
import { IMAGE_TYPES, VIDEO_TYPES, pasteMediaPayloads } from './media.js';
import { icon } from './icons.js';
import './styles.css';

const config = () => window.__QV_RICHTEXT_CONFIG__ ?? {};

const Clipboard = Quill.import('modules/clipboard');
class PageClipboard extends Clipboard {
  convert(data, formats = {}) {
    return new Delta(pastedContent(super.convert(data, formats).ops));
  }
}
Quill.register('modules/clipboard', PageClipboard, true);

const SNAPSHOT_EXTRAS = ['size', 'theme'];

class EditorPage {
  constructor() {
    this.root = document.getElementById('app');
    this.toolbar = this.root.querySelector('.qv-webview-toolbar');
    this.titleWrap = this.root.querySelector('.qv-webview-title-wrap');
    this.title = this.root.querySelector('.qv-webview-title-input');
    this.linkForm = this.root.querySelector('.qv-link-form');
    this.transport = null;
    this.lastRange = null;
    this.titleKnown = false;
    this.extras = {};
    this.sent = { selection: undefined, state: undefined };
    this.lastFocused = 'body';
    this.quill = new Quill(this.root.querySelector('.qv-richtext-host-editor'), {
      formats: FORMATS,
      placeholder: config().placeholder ?? '',
      modules: {
        history: { delay: 400, userOnly: true },
        uploader: {
          mimetypes: [...IMAGE_TYPES, ...VIDEO_TYPES],
          handler: (range, files) => this.pasteMedia(range, files),
        },
      },
    });
    this.quill.root.classList.add('ql-editor');
    this.bindEvents();
    this.applyConfig();
    this.buildLinkForm();
    window.__QV_RICHTEXT_WAKE_EDITING_SESSION__ = (keepTitle) => this.wake(keepTitle === true);
  }

  // ---- configuration ----

  applyConfig() {
    const c = config();
    this.appliedConfig = window.__QV_RICHTEXT_CONFIG__;
    if (c.locale === undefined && window.__QV_RICHTEXT_CONFIG__) {
      window.__QV_RICHTEXT_CONFIG__.locale = document.documentElement.lang || navigator.language;
    }
    const theme = c.theme === 'dark' ? 'dark' : 'light';
    if (!document.documentElement.classList.contains('qv-theme-' + theme)) {
      document.documentElement.classList.remove('qv-theme-dark', 'qv-theme-light');
      document.documentElement.classList.add('qv-theme-' + theme);
    }
    const max = Number(c.mediaMaxSize);
    document.documentElement.style.setProperty('--qv-media-max', (max > 0 ? max : 320) + 'px');
    this.titleWrap.hidden = c.showTitleInput === false;
    this.title.placeholder = typeof c.titlePlaceholder === 'string' ? c.titlePlaceholder : '';
    if (typeof c.placeholder === 'string' && this.quill.root.dataset.placeholder !== c.placeholder) {
      this.quill.root.dataset.placeholder = c.placeholder;
    }
    for (const img of this.root.querySelectorAll('.qv-emoji img')) {
      const src = emojiSource(img.parentElement.closest('.qv-emoji').dataset.id);
      if (src && img.getAttribute('src') !== src) img.setAttribute('src', src);
    }
    this.buildToolbar(c);
  }

  buildToolbar(c) {
    const actions = Array.isArray(c.visibleInsertActions) ? c.visibleInsertActions : [];
    const key = JSON.stringify([c.toolbarMode, actions, c.showCloseButton === true]);
    if (key === this.toolbarKey) return;
    this.toolbarKey = key;
    this.toolbar.replaceChildren();
    this.toolbarButtons = [];
    this.toolbar.hidden = c.toolbarMode !== 'desktop';
    if (this.toolbar.hidden) return;
    const group = () => {
      const g = document.createElement('div');
      g.className = 'qv-toolbar-group';
      this.toolbar.appendChild(g);
      return g;
    };
    const button = (parent, name, run, isActive) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'qv-toolbar-button';
      b.dataset.action = name;
      b.appendChild(icon(name));
      b.addEventListener('mousedown', (e) => e.preventDefault());
      b.addEventListener('click', () => this.fromUser(run));
      parent.appendChild(b);
      if (isActive) this.toolbarButtons.push({ b, isActive });
    };
    let g = group();
    for (const f of ['bold', 'italic', 'underline', 'strike']) {
      button(g, f, () => this.toggleInline(f), (s) => s[f]);
    }
    g = group();
    for (const level of [1, 2, 3]) {
      button(g, 'h' + level, () => this.toggleBlock('header', level), (s) => s.header === level);
    }
    g = group();
    button(g, 'ordered', () => this.toggleBlock('list', 'ordered'), (s) => s.list === 'ordered');
    button(g, 'bullet', () => this.toggleBlock('list', 'bullet'), (s) => s.list === 'bullet');
    button(g, 'blockquote', () => this.toggleBlock('blockquote'), (s) => s.blockquote);
    button(g, 'indent', () => this.indent(1));
    button(g, 'outdent', () => this.indent(-1));
    g = group();
    button(g, 'link', () => this.openLinkForm());
    button(g, 'divider', () => this.insertEmbed(this.range(), { divider: 'true' }));
    const requests = { emoji: 'request_emoji', mention: 'request_mention', channel: 'request_channel',
      image: 'request_image' };
    const shown = actions.filter((a) => requests[a]);
    if (shown.length > 0) {
      g = group();
      for (const a of shown) {
        button(g, a, () => this.send(event(requests[a], { selection: selectionOf(this.range()) })));
      }
    }
    if (c.showCloseButton === true) {
      const end = group();
      end.classList.add('qv-toolbar-end');
      button(end, 'close', () => this.send(event('request_close')));
    }
    this.updateToolbar();
  }

  updateToolbar() {
    if (!this.toolbarButtons || this.toolbar.hidden) return;
    const formats = editorFormats(this.currentFormats());
    for (const { b, isActive } of this.toolbarButtons) b.classList.toggle('qv-active', !!isActive(formats));
  }

  // ---- events from the page ----

  bindEvents() {
    const q = this.quill;
    q.on('text-change', (_delta, _old, source) => {
      if (source !== 'silent') this.sendChange();
    });
    q.on('selection-change', (range) => {
      if (range) this.lastRange = range;
      this.sendSelection(range);
    });
    q.on('editor-change', () => this.sendState());
    q.root.addEventListener('focus', () => {
      this.lastFocused = 'body';
      this.send(event('focus'));
      this.sendState();
    });
    q.root.addEventListener('blur', () => {
      this.send(event('blur'));
      this.sendState();
    });
    this.title.addEventListener('focus', () => {
      this.lastFocused = 'title';
      this.send(event('title_focus'));
    });
    this.title.addEventListener('blur', () => this.send(event('title_blur')));
    this.title.addEventListener('input', () => {
      this.titleKnown = true;
      this.sendChange();
    });
    this.title.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') {
        e.preventDefault();
        q.focus();
      }
    });
    // Text dropped from elsewhere goes in as a paste does; files go to the host (the uploader), and a drag
    // that starts in the editor is left to the engine.
    q.root.addEventListener('dragstart', () => {
      this.dragging = true;
    });
    q.root.addEventListener('dragend', () => {
      this.dragging = false;
    });
    q.root.addEventListener('drop', (e) => this.dropText(e), true);
    setInterval(() => {
      if (window.__QV_RICHTEXT_CONFIG__ !== this.appliedConfig) this.applyConfig();
    }, 250);
  }

  snapshot() {
    const snapshot = {};
    if (this.titleKnown || this.title.value !== '') snapshot.title = this.title.value;
    snapshot.content = protocolContent(this.quill.getContents().ops);
    return Object.assign(snapshot, this.extras);
  }

  sendChange() {
    this.send(event('change', { snapshot: this.snapshot() }));
  }

  sendSelection(range) {
    const selection = selectionOf(range);
    const text = JSON.stringify(selection);
    if (text === this.sent.selection) return;
    this.sent.selection = text;
    this.send(event('selection_change', { selection }));
  }

  // The engine's range as of its last update: reading the live one walks the document again.
  liveRange() {
    return this.quill.hasFocus() ? this.quill.selection.lastRange ?? this.lastRange : this.lastRange;
  }

  currentFormats() {
    const range = this.liveRange();
    return range ? this.quill.getFormat(range) : {};
  }

  sendState() {
    const history = this.quill.history.stack;
    const state = {
      focused: this.quill.hasFocus(),
      selection: selectionOf(this.liveRange()),
      canUndo: history.undo.length > 0,
      canRedo: history.redo.length > 0,
      formats: editorFormats(this.currentFormats()),
    };
    this.updateToolbar();
    const text = JSON.stringify(state);
    if (text === this.sent.state) return;
    this.sent.state = text;
    this.send(event('state_change', { state }));
  }

  send(message) {
    if (!this.transport) return;
    try {
      this.transport.send(JSON.stringify(message));
    } catch (e) {
      console.warn('QvRichText: send failed', e);
    }
  }

  // A toolbar or form action: runs like the matching command, and a refusal only stays in the page.
  fromUser(run) {
    try {
      run();
    } catch (e) {
      console.warn('QvRichText:', e.message);
    }
  }

  // ---- editing ----

  // The selection a command acts on: the one it names, the current one, the last one, or the document's end.
  range(selection) {
    if (selection !== undefined) {
      const s = checkedSelection(selection, this.quill.getLength());
      return { index: s.start, length: s.end - s.start };
    }
    return this.quill.getSelection() ?? this.lastRange ?? { index: this.quill.getLength() - 1, length: 0 };
  }

  select(range) {
    this.quill.setSelection(range.index, range.length, 'api');
  }

  insertEmbed(range, insert, attributes) {
    const op = embedOperation(insert, attributes);
    if (!op) throw new CommandError('invalid_payload', 'The embed cannot be inserted.');
    this.quill.updateContents(
      new Delta().retain(range.index).delete(range.length).insert(op.insert, op.attributes), 'user');
    this.quill.setSelection(range.index + 1, 0, 'user');
  }

  insertLink(range, url, text) {
    if (!isAllowedLink(url)) throw new CommandError('invalid_payload', 'Link scheme is not allowed.');
    if (!isNonEmptyString(text)) throw new CommandError('invalid_payload', 'Link text must be a non-empty string.');
    this.quill.updateContents(
      new Delta().retain(range.index).delete(range.length).insert(text, { link: url.trim() }), 'user');
    this.quill.setSelection(range.index + text.length, 0, 'user');
  }

  toggleInline(format) {
    if (!['bold', 'italic', 'underline', 'strike'].includes(format)) {
      throw new CommandError('invalid_payload', 'Unknown inline format.');
    }
    const range = this.range();
    const active = this.quill.getFormat(range)[format] === true;
    this.select(range);
    this.quill.format(format, !active, 'user');
  }

  toggleBlock(format, value) {
    const wanted = format === 'blockquote' ? true : value;
    const valid = (format === 'header' && [1, 2, 3].includes(value)) ||
      (format === 'list' && (value === 'ordered' || value === 'bullet')) ||
      (format === 'blockquote' && value === undefined);
    if (!valid) throw new CommandError('invalid_payload', 'Unknown block format.');
    const range = this.range();
    const active = this.quill.getFormat(range)[format] === wanted;
    this.select(range);
    this.quill.formatLine(range.index, range.length, format, active ? false : wanted, 'user');
    // An indent belongs to a list or a quote; a line that left both loses it.
    for (const line of this.linesOf(range)) {
      const f = line.formats();
      if (f.indent && !f.list && !f.blockquote) {
        this.quill.formatLine(this.quill.getIndex(line), 1, 'indent', false, 'user');
      }
    }
  }

  // The lines a selection touches; a bare caret touches its own line (the engine's line walk finds none for a
  // zero length).
  linesOf(range) {
    return this.quill.getLines(range.index, Math.max(range.length, 1));
  }

  indent(step) {
    const range = this.range();
    for (const line of this.linesOf(range)) {
      const f = line.formats();
      if (!f.list && !f.blockquote) continue;
      const level = Math.max(0, Math.min(5, (f.indent || 0) + step));
      this.quill.formatLine(this.quill.getIndex(line), 1, 'indent', level || false, 'user');
    }
  }

  caretRect() {
    const range = this.quill.getSelection() ?? this.lastRange;
    if (!range) return null;
    const bounds = this.quill.getBounds(range.index + range.length, 0);
    if (!bounds) return null;
    const box = this.quill.container.getBoundingClientRect();
    const rect = {
      x: box.left + bounds.left, y: box.top + bounds.top,
      width: Math.max(0, bounds.width), height: Math.max(0, bounds.height),
    };
    return Object.values(rect).every(Number.isFinite) ? rect : null;
  }

  setSnapshot(snapshot) {
    if (snapshot === null || typeof snapshot !== 'object' || !Array.isArray(snapshot.content)) {
      throw new CommandError('invalid_payload', 'Snapshot must be an object with a content array.');
    }
    if (snapshot.title !== undefined && typeof snapshot.title !== 'string') {
      throw new CommandError('invalid_payload', 'Title must be a string.');
    }
    this.titleKnown = snapshot.title !== undefined;
    this.title.value = snapshot.title ?? '';
    this.extras = {};
    for (const key of SNAPSHOT_EXTRAS) if (snapshot[key] !== undefined) this.extras[key] = snapshot[key];
    this.quill.setContents(new Delta(protocolContent(snapshot.content)), 'silent');
    this.quill.history.clear();
    this.sendState();
  }

  wake(keepTitle) {
    if (keepTitle && this.lastFocused === 'title') {
      this.title.focus();
      return;
    }
    this.quill.update('silent');
    if (this.quill.hasFocus() && this.lastRange) this.quill.setSelection(this.lastRange, 'silent');
    this.sendState();
  }

  dropText(e) {
    const data = e.dataTransfer;
    if (this.dragging || !data || data.files.length > 0) return;
    const html = data.getData('text/html');
    const text = data.getData('text/plain');
    if (!html && !text) return;
    e.preventDefault();
    const native = document.caretRangeFromPoint?.(e.clientX, e.clientY);
    const normalized = native && this.quill.selection.normalizeNative(native);
    const range = normalized ? this.quill.selection.normalizedToRange(normalized) : this.range();
    const pasted = this.quill.clipboard.convert({ html, text });
    this.quill.updateContents(new Delta().retain(range.index).concat(pasted), 'user');
    this.quill.setSelection(range.index + pasted.length(), 0, 'user');
  }

  async pasteMedia(range, files) {
    const payloads = await pasteMediaPayloads(files, selectionOf(range));
    for (const payload of payloads) this.send(event('request_paste_media', payload));
  }

  // ---- link form ----

  buildLinkForm() {
    const input = this.linkForm.querySelector('input');
    const submit = () => {
      const url = input.value.trim();
      if (!isAllowedLink(url)) {
        input.classList.add('qv-invalid');
        return;
      }
      const range = this.linkRange ?? this.range();
      this.closeLinkForm();
      if (range.length > 0) this.quill.formatText(range.index, range.length, 'link', url, 'user');
      else this.insertLink(range, url, url);
    };
    this.linkForm.querySelector('.qv-link-ok').replaceChildren(icon('check'));
    this.linkForm.querySelector('.qv-link-cancel').replaceChildren(icon('close'));
    this.linkForm.querySelector('.qv-link-ok').addEventListener('click', submit);
    this.linkForm.querySelector('.qv-link-cancel').addEventListener('click', () => this.closeLinkForm(true));
    input.addEventListener('input', () => input.classList.remove('qv-invalid'));
    input.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') {
        e.preventDefault();
        submit();
      } else if (e.key === 'Escape') {
        e.preventDefault();
        this.closeLinkForm(true);
      }
    });
  }

  openLinkForm() {
    const range = this.range();
    this.linkRange = range;
    const input = this.linkForm.querySelector('input');
    input.value = this.quill.getFormat(range).link ?? '';
    input.classList.remove('qv-invalid');
    this.linkForm.hidden = false;
    input.focus();
  }

  closeLinkForm(refocus = false) {
    this.linkForm.hidden = true;
    const range = this.linkRange;
    this.linkRange = null;
    if (refocus && range) this.select(range);
  }

  // ---- commands from the host ----

  run(command) {
    const p = command.payload;
    const q = this.quill;
    switch (command.type) {
      case 'set_snapshot':
        this.setSnapshot(p.snapshot);
        return {};
      case 'get_snapshot':
        return { snapshot: this.snapshot() };
      case 'set_selection':
        if (p.selection === undefined || p.selection === null) {
          throw new CommandError('invalid_payload', 'Selection must be an object.');
        }
        this.select(this.range(p.selection));
        return {};
      case 'get_selection':
        return { selection: selectionOf(q.getSelection() ?? this.lastRange) };
      case 'toggle_inline_format':
        this.toggleInline(p.format);
        return {};
      case 'toggle_block_format':
        this.toggleBlock(p.format, p.value);
        return {};
      case 'insert_emoji':
        this.insertEmbed(this.range(), { emoji: p.id });
        return {};
      case 'insert_mention':
        this.insertEmbed(this.range(p.selection), { mention: p.id }, { sign: p.sign, displayText: p.displayText });
        return {};
      case 'insert_channel':
        this.insertEmbed(this.range(p.selection), { channel: p.id }, { displayText: p.displayText });
        return {};
      case 'insert_image':
      case 'insert_video': {
        const kind = command.type === 'insert_image' ? 'image' : 'video';
        const { src, selection, ...attributes } = p;
        this.insertEmbed(this.range(selection), { [kind]: src }, attributes);
        return {};
      }
      case 'insert_link':
        this.insertLink(this.range(p.selection), p.url, p.text);
        return {};
      case 'insert_divider':
        this.insertEmbed(this.range(p.selection), { divider: 'true' });
        return {};
      case 'indent':
        this.indent(1);
        return {};
      case 'outdent':
        this.indent(-1);
        return {};
      case 'get_caret_rect':
        return { rect: this.caretRect() };
      case 'undo':
        q.history.undo();
        return {};
      case 'redo':
        q.history.redo();
        return {};
      case 'focus':
        q.focus();
        return {};
      case 'blur':
        if (document.activeElement === this.title) this.title.blur();
        q.blur();
        return {};
      case 'open_link_form':
        this.openLinkForm();
        return {};
      default:
        throw new CommandError('unsupported_command', 'Unsupported editor command.');
    }
  }

  deliver(text) {
    const read = readCommand(text);
    if (!read.command) {
      if (read.id) this.send(failure(read.id, read.code, read.message));
      return;
    }
    let response;
    try {
      response = success(read.command, this.run(read.command));
    } catch (e) {
      const code = e instanceof CommandError ? e.code : 'command_failed';
      response = failure(read.command.id, code, String(e?.message ?? e));
    }
    this.send(response);
  }

  // ---- transport ----

  // The transport comes from the host's bootstrap, which may run before or after this script; over a web
  // channel, the channel's objects become the page's globals first.
  connect() {
    const attempt = () => {
      if (this.transport) return;
      this.openWebChannel(attempt);
      const factory = window.__QV_RICHTEXT_CREATE_TRANSPORT__;
      if (typeof factory !== 'function') return;
      let transport;
      try {
        transport = factory();
        transport.subscribe((text) => this.deliver(String(text)));
        transport.send(JSON.stringify(event('ready', { protocol_version: 2 })));
      } catch {
        try {
          transport?.destroy();
        } catch {
          // a half-made transport has nothing left to release
        }
        return;
      }
      this.transport = transport;
      clearInterval(timer);
      if (window.__QV_RICHTEXT_CONFIG__ !== this.appliedConfig) this.applyConfig();
      this.sendState();
    };
    const timer = setInterval(attempt, 20);
    attempt();
  }

  openWebChannel(then) {
    if (this.channelOpening || typeof window.QWebChannel !== 'function' || !window.qt?.webChannelTransport) return;
    this.channelOpening = true;
    new window.QWebChannel(window.qt.webChannelTransport, (channel) => {
      for (const [name, object] of Object.entries(channel.objects)) {
        if (window[name] === undefined) window[name] = object;
      }
      then();
    });
  }
}

function start() {
  new EditorPage().connect();
}

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
else start();
