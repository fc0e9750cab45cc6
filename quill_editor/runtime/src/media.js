// Pictures and videos the user pastes or drops: their bytes go to the host, which registers them and inserts
// them at the selection they came with.

export const IMAGE_TYPES = ['image/png', 'image/jpeg', 'image/gif', 'image/webp', 'image/bmp'];
export const VIDEO_TYPES = ['video/mp4', 'video/quicktime', 'video/webm'];

// Standard Base64 of the bytes, in slices small enough for the argument limit of String.fromCharCode.
export function bytesToBase64(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return btoa(binary);
}

export function pasteMediaPayload({ mimeType, bytes, fileName, width, height, duration, isVideo, selection }) {
  const payload = { mimeType, fileSize: bytes.length, dataBase64: bytesToBase64(bytes) };
  if (Number.isSafeInteger(width) && width > 0 && Number.isSafeInteger(height) && height > 0) {
    payload.width = String(width);
    payload.height = String(height);
  }
  if (typeof fileName === 'string') payload.fileName = fileName;
  if (isVideo) payload.isVideo = true;
  if (isVideo && Number.isFinite(duration) && duration >= 0) payload.duration = Math.floor(duration);
  payload.selection = selection;
  return payload;
}

async function imageSize(file) {
  try {
    const bitmap = await createImageBitmap(file);
    const size = { width: bitmap.width, height: bitmap.height };
    bitmap.close();
    return size;
  } catch {
    return {};
  }
}

function videoInfo(file) {
  return new Promise((resolve) => {
    const video = document.createElement('video');
    const address = URL.createObjectURL(file);
    const done = (info) => {
      clearTimeout(timer);
      URL.revokeObjectURL(address);
      video.removeAttribute('src');
      resolve(info);
    };
    const timer = setTimeout(() => done({}), 3000);
    video.preload = 'metadata';
    video.muted = true;
    video.onloadedmetadata = () =>
      done({ width: video.videoWidth, height: video.videoHeight, duration: video.duration });
    video.onerror = () => done({});
    video.src = address;
  });
}

// The event payloads for the files, in order; files of other types are left out.
export async function pasteMediaPayloads(files, firstSelection) {
  const payloads = [];
  for (const file of files) {
    const isVideo = VIDEO_TYPES.includes(file.type);
    if (!isVideo && !IMAGE_TYPES.includes(file.type)) continue;
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (bytes.length === 0) continue;
    const info = isVideo ? await videoInfo(file) : await imageSize(file);
    const at = firstSelection.start + payloads.length;
    const selection = payloads.length === 0 ? firstSelection : { start: at, end: at };
    payloads.push(pasteMediaPayload({ mimeType: file.type, bytes, fileName: file.name, isVideo, selection, ...info }));
  }
  return payloads;
}
