// The formats the editor knows, and nothing more: what the engine cannot represent, the user cannot produce.
import Quill from 'quill/core';
import Embed from 'quill/blots/embed.js';
import Block from 'quill/blots/block.js';
import Bold from 'quill/formats/bold.js';
import Italic from 'quill/formats/italic.js';
import Underline from 'quill/formats/underline.js';
import Strike from 'quill/formats/strike.js';
import Link from 'quill/formats/link.js';
import Blockquote from 'quill/formats/blockquote.js';
import ListItem from 'quill/formats/list.js';
import { ClassAttributor, Scope } from 'parchment';
import { isAllowedLink, mediaAddress } from './document.js';

export const FORMATS = [
  'bold', 'italic', 'underline', 'strike', 'link', 'header', 'list', 'blockquote', 'indent',
  'mention', 'channel', 'emoji', 'divider', 'image', 'video',
];

class Header extends Block {
  static blotName = 'header';
  static tagName = ['H1', 'H2', 'H3'];
  static formats(node) {
    return this.tagName.indexOf(node.tagName) + 1;
  }
}

// Numbered and bulleted lists only; anything else asked of a line (a checklist) becomes a bulleted one.
class PlainListItem extends ListItem {
  static create(value) {
    return super.create(value === 'ordered' ? 'ordered' : 'bullet');
  }
  format(name, value) {
    super.format(name, name === 'list' && value && value !== 'ordered' ? 'bullet' : value);
  }
}

class SafeLink extends Link {
  static sanitize(url) {
    return isAllowedLink(url) ? url.trim() : this.SANITIZED_URL;
  }
}

class IndentAttributor extends ClassAttributor {
  add(node, value) {
    let level = 0;
    if (value === '+1' || value === '-1') level = (this.value(node) || 0) + (value === '+1' ? 1 : -1);
    else if (typeof value === 'number') level = value;
    else if (typeof value === 'string') level = parseInt(value, 10) || 0;
    if (level <= 0) {
      this.remove(node);
      return true;
    }
    return super.add(node, String(Math.min(level, 5)));
  }
  canAdd(node, value) {
    return super.canAdd(node, value) || super.canAdd(node, parseInt(value, 10));
  }
  value(node) {
    return parseInt(super.value(node), 10) || undefined;
  }
}
const Indent = new IndentAttributor('indent', 'ql-indent', { scope: Scope.BLOCK, whitelist: [1, 2, 3, 4, 5] });

// An embed whose formats are the named data attributes of its node, read back with their JSON types.
class DataEmbed extends Embed {
  static keys = [];
  static numericKeys = [];
  static formats(node) {
    const out = {};
    for (const key of this.keys) {
      const text = node.dataset[key];
      if (text === undefined) continue;
      out[key] = this.numericKeys.includes(key) ? Number(text) : text;
    }
    return out;
  }
  format(name, value) {
    if (!this.statics.keys.includes(name)) {
      super.format(name, value);
      return;
    }
    if (value === null || value === undefined || value === false) delete this.domNode.dataset[name];
    else this.domNode.dataset[name] = String(value);
    this.render();
  }
  render() {}
}

// An embed whose value is an id, shown as its display text behind a sign.
class LabelEmbed extends DataEmbed {
  static tagName = 'SPAN';
  static prefix = '';
  static create(id) {
    const node = super.create(id);
    node.dataset.id = id;
    return node;
  }
  static value(node) {
    return node.dataset.id;
  }
  render() {
    this.contentNode.textContent = this.statics.prefix + (this.domNode.dataset.displayText ?? '');
  }
}

class Mention extends LabelEmbed {
  static blotName = 'mention';
  static className = 'qv-mention';
  static keys = ['sign', 'displayText'];
  static prefix = '@';
  render() {
    super.render();
    this.domNode.classList.toggle('qv-mention-role', this.domNode.dataset.sign === '&');
  }
}

class Channel extends LabelEmbed {
  static blotName = 'channel';
  static className = 'qv-channel';
  static keys = ['displayText'];
  static prefix = '#';
}

export function emojiSource(id) {
  const list = window.__QV_RICHTEXT_EMOJI_DEFINITIONS__;
  const found = Array.isArray(list) ? list.find((d) => d && d.id === id) : undefined;
  return found && typeof found.src === 'string' ? found.src : '';
}

class Emoji extends Embed {
  static blotName = 'emoji';
  static className = 'qv-emoji';
  static tagName = 'SPAN';
  static create(id) {
    const node = super.create(id);
    node.dataset.id = id;
    const img = document.createElement('img');
    img.alt = ':' + id + ':';
    img.draggable = false;
    const src = emojiSource(id);
    if (src) img.src = src;
    node.appendChild(img);
    return node;
  }
  static value(node) {
    return node.dataset.id;
  }
}

class Divider extends Embed {
  static blotName = 'divider';
  static className = 'qv-divider';
  static tagName = 'SPAN';
  static create(value) {
    const node = super.create(value);
    node.dataset.value = value === true ? 'boolean' : 'text';
    node.appendChild(document.createElement('hr'));
    return node;
  }
  static value(node) {
    return node.dataset.value === 'boolean' ? true : 'true';
  }
}

class Media extends DataEmbed {
  static tagName = 'SPAN';
  static numericKeys = ['fileSize', 'duration'];
  static create(src) {
    const node = super.create(src);
    node.dataset.src = src;
    const element = document.createElement(this.elementName);
    const address = mediaAddress(src);
    if (address) element.setAttribute('src', address);
    element.draggable = false;
    if (this.elementName === 'video') {
      element.preload = 'metadata';
      element.controls = true;
      element.muted = true;
    }
    node.appendChild(element);
    return node;
  }
  static value(node) {
    return node.dataset.src;
  }
  render() {
    const w = Number(this.domNode.dataset.width);
    const h = Number(this.domNode.dataset.height);
    const element = this.contentNode.firstElementChild;
    if (element) element.style.aspectRatio = w > 0 && h > 0 ? `${w} / ${h}` : '';
    const poster = this.domNode.dataset.poster;
    if (element && this.statics.elementName === 'video') {
      const address = poster ? mediaAddress(poster) : '';
      if (address) element.setAttribute('poster', address);
      else element.removeAttribute('poster');
    }
  }
}

class Image extends Media {
  static blotName = 'image';
  static className = 'qv-image';
  static elementName = 'img';
  static keys = ['width', 'height', 'mimeType', 'fileSize'];
}

class Video extends Media {
  static blotName = 'video';
  static className = 'qv-video';
  static elementName = 'video';
  static keys = ['width', 'height', 'mimeType', 'fileSize', 'poster', 'duration'];
}

Quill.register({
  'formats/bold': Bold,
  'formats/italic': Italic,
  'formats/underline': Underline,
  'formats/strike': Strike,
  'formats/link': SafeLink,
  'formats/header': Header,
  'formats/list': PlainListItem,
  'formats/blockquote': Blockquote,
  'formats/indent': Indent,
  'formats/mention': Mention,
  'formats/channel': Channel,
  'formats/emoji': Emoji,
  'formats/divider': Divider,
  'formats/image': Image,
  'formats/video': Video,
}, true);
