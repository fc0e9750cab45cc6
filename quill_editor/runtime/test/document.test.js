import { describe, expect, it } from 'vitest';
import {
  blockAttributes, embedOperation, isAllowedLink, isMediaUri, mediaAddress, pastedContent, protocolContent,
} from '../src/document.js';
import { bytesToBase64, pasteMediaPayload } from '../src/media.js';
import { editorFormats, failure, readCommand } from '../src/protocol.js';

const image = { width: '64', height: '48', mimeType: 'image/png', fileSize: 10 };

describe('protocolContent', () => {
  it.each([
    ['splits formatted text from its newline', [{ insert: 'Hi\n', attributes: { bold: true } }],
      [{ insert: 'Hi', attributes: { bold: true } }, { insert: '\n' }]],
    ['keeps plain text with newlines whole', [{ insert: 'a\n' }, { insert: 'b\n' }], [{ insert: 'a\nb\n' }]],
    ['drops formats the host refuses', [{ insert: 'x', attributes: { color: 'red', bold: false, italic: true } },
      { insert: '\n', attributes: { align: 'center', header: 4 } }],
      [{ insert: 'x', attributes: { italic: true } }, { insert: '\n' }]],
    ['drops an indent on a plain line', [{ insert: 'x' }, { insert: '\n', attributes: { indent: 2 } }],
      [{ insert: 'x\n' }]],
    ['keeps one block format', [{ insert: 'x' }, { insert: '\n', attributes: { header: 2, list: 'bullet' } }],
      [{ insert: 'x' }, { insert: '\n', attributes: { header: 2 } }]],
    ['drops a checklist', [{ insert: 'x' }, { insert: '\n', attributes: { list: 'checked' } }], [{ insert: 'x\n' }]],
    ['closes a document ending in an embed', [{ insert: { divider: true } }],
      [{ insert: { divider: true } }, { insert: '\n' }]],
    ['gives the empty document for nothing', [], [{ insert: '\n' }]],
    ['drops a javascript link', [{ insert: 'x', attributes: { link: 'javascript:alert(1)' } }], [{ insert: 'x\n' }]],
    ['drops a data image and keeps a registered one',
      [{ insert: { image: 'data:image/png;base64,AA==' }, attributes: image },
        { insert: { image: 'kvl-local-media://abc' }, attributes: { ...image, alt: 'x', bold: true } }],
      [{ insert: { image: 'kvl-local-media://abc' }, attributes: image }, { insert: '\n' }]],
  ])('%s', (_name, input, expected) => {
    expect(protocolContent(input)).toEqual(expected);
  });

  it('adds no closing newline to a paste', () => {
    expect(pastedContent([{ insert: 'word', attributes: { bold: true, font: 'serif' } }]))
      .toEqual([{ insert: 'word', attributes: { bold: true } }]);
  });

  it('keeps indents of lists and quotes up to 5', () => {
    expect(blockAttributes({ list: 'ordered', indent: 5 })).toEqual({ list: 'ordered', indent: 5 });
    expect(blockAttributes({ blockquote: true, indent: 6 })).toEqual({ blockquote: true });
  });
});

describe('embeds', () => {
  it.each([
    [{ mention: 'u1' }, { sign: '!', displayText: 'Al' }, true],
    [{ mention: 'u1' }, { sign: '?', displayText: 'Al' }, false],
    [{ channel: 'c1' }, { displayText: '' }, false],
    [{ emoji: 'smile' }, undefined, true],
    [{ divider: 'yes' }, undefined, false],
    [{ video: 'https://cdn.example.com/v.mp4' }, { ...image, mimeType: 'video/mp4', duration: 3 }, true],
    [{ image: 'http://example.com/a.png' }, image, false],
    [{ image: 'kvl-local-media://a' }, { ...image, width: '064' }, false],
    [{ image: 'kvl-local-media://a', extra: 1 }, image, false],
  ])('%j %j', (insert, attributes, kept) => {
    expect(embedOperation(insert, attributes) !== null).toBe(kept);
  });
});

describe('addresses', () => {
  it.each([
    ['https://example.com', true], ['  http://example.com/a  ', true], ['mp:page', true], ['mps://app', true],
    ['mp:', false], ['http://', false], ['javascript:alert(1)', false], ['ftp://example.com', false],
  ])('link %s', (url, allowed) => expect(isAllowedLink(url)).toBe(allowed));

  it.each([
    ['kvl-local-media://abc', true], ['kvl-local-media://a/b', false], ['KVL-LOCAL-MEDIA://abc', false],
    ['https://cdn.example.com/a.png', true], ['http://cdn.example.com/a.png', false], ['blob:https://x/1', false],
  ])('media %s', (src, allowed) => expect(isMediaUri(src)).toBe(allowed));

  it('shows a local token from the own origin', () => {
    expect(mediaAddress('kvl-local-media://5b0c')).toBe('__qv_media__/5b0c');
    expect(mediaAddress('data:image/png;base64,AA==')).toBe('');
  });
});

describe('protocol', () => {
  it.each([
    ['not json', {}],
    [JSON.stringify({ version: 2, kind: 'command', id: ' ', type: 'undo', payload: {} }), {}],
    [JSON.stringify({ version: 1, kind: 'command', id: 'a', type: 'undo', payload: {} }),
      { id: 'a', code: 'unsupported_version', message: 'Protocol version must be 2.' }],
    [JSON.stringify({ version: 2, kind: 'command', id: 'a', type: 'bold', payload: {} }),
      { id: 'a', code: 'unsupported_command', message: 'Unsupported editor command.' }],
    [JSON.stringify({ version: 2, kind: 'command', id: 'a', type: 'undo', payload: [] }),
      { id: 'a', code: 'invalid_payload', message: 'Command payload must be an object.' }],
    [JSON.stringify({ version: 2, kind: 'command', id: 'a', type: 'undo', payload: {} }),
      { command: { id: 'a', type: 'undo', payload: {} } }],
  ])('reads %s', (text, expected) => expect(readCommand(text)).toEqual(expected));

  it('never sends an empty error message', () => {
    expect(failure('a', 'command_failed', '').error.message).not.toBe('');
  });

  it('reports only the protocol formats', () => {
    expect(editorFormats({ header: 4, list: 'checked', bold: true, color: 'red' })).toEqual({
      bold: true, italic: false, underline: false, strike: false, header: false, list: false, blockquote: false,
    });
  });
});

describe('pasted media', () => {
  it('encodes large files in standard Base64', () => {
    const bytes = Uint8Array.from({ length: 100000 }, (_, i) => (i * 7) % 256);
    expect(bytesToBase64(bytes)).toBe(Buffer.from(bytes).toString('base64'));
  });

  it('writes sizes as decimal strings and the video flag only for videos', () => {
    const selection = { start: 1, end: 1 };
    expect(pasteMediaPayload({ mimeType: 'image/png', bytes: new Uint8Array([1, 2]), fileName: 'a.png',
      width: 40, height: 30, selection }))
      .toEqual({ mimeType: 'image/png', fileSize: 2, dataBase64: 'AQI=', width: '40', height: '30',
        fileName: 'a.png', selection });
    expect(pasteMediaPayload({ mimeType: 'video/mp4', bytes: new Uint8Array([1]), isVideo: true, duration: 3.7,
      width: 0, height: 0, selection: null }))
      .toEqual({ mimeType: 'video/mp4', fileSize: 1, dataBase64: 'AQ==', isVideo: true, duration: 3,
        selection: null });
  });
});
