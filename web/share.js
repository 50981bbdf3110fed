// A shared link: what is shown (scene, view, clock, camera) and the edited shaders, as JSON
// compressed with deflate-raw and written in base64url into the address's fragment, which
// the browser never sends to the server. Pure but for the browser's CompressionStream, which
// Node has too.

export const kSharePrefix = '#share=';
// The fragment's length at most: links much longer are cut by mail and chat programs, and a
// few edited shaders compress to far less.
export const kMaxShareChars = 32 * 1024;
// What a link may unpack to: two shaders at their 1 MiB each, and room for the rest.
const kMaxUnpackedBytes = 3 * 1024 * 1024;
const kVersion = 1;

function toBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) return null;
  const padded = text.replace(/-/g, '+').replace(/_/g, '/') + '='.repeat((4 - (text.length % 4)) % 4);
  try {
    return Uint8Array.from(atob(padded), (c) => c.charCodeAt(0));
  } catch {
    return null;
  }
}

async function deflate(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// The bytes inflated, or null past limit: read a chunk at a time so that a small link
// cannot make the page unpack gigabytes.
async function inflate(bytes, limit) {
  const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const chunks = [];
  let total = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    total += value.length;
    if (total > limit) {
      await reader.cancel();
      return null;
    }
    chunks.push(value);
  }
  const all = new Uint8Array(total);
  let at = 0;
  for (const chunk of chunks) {
    all.set(chunk, at);
    at += chunk.length;
  }
  return all;
}

// shared: { scene (name), view (word), timeMs, paused, camera (numbers), shaders: { file:
// text } }. Returns { ok, fragment } or { ok: false, error } when the link would be too long.
export async function encodeShare(shared) {
  const json = JSON.stringify({ v: kVersion, ...shared });
  const fragment = kSharePrefix + toBase64Url(await deflate(new TextEncoder().encode(json)));
  if (fragment.length > kMaxShareChars) {
    return {
      ok: false,
      error: `The link would be ${fragment.length} characters, over the ${kMaxShareChars} a shared link may have: make the edits shorter, or download the shaders instead.`,
    };
  }
  return { ok: true, fragment };
}

const isNumber = (value) => typeof value === 'number' && Number.isFinite(value);

// hash: location.hash. Returns { ok, shared }, { ok: false, error } for a link that cannot be
// read, or null when hash is no shared link at all.
export async function decodeShare(hash) {
  if (!hash.startsWith(kSharePrefix)) return null;
  const fail = (why) => ({ ok: false, error: `The shared link cannot be read (${why}): showing the page as its address says.` });
  if (hash.length > kMaxShareChars) return fail(`it is longer than ${kMaxShareChars} characters`);
  const packed = fromBase64Url(hash.slice(kSharePrefix.length));
  if (!packed) return fail('it is not base64url');
  let unpacked;
  try {
    unpacked = await inflate(packed, kMaxUnpackedBytes);
  } catch {
    return fail('it is not deflate-raw data; was it cut short?');
  }
  if (!unpacked) return fail('it unpacks to more than a shared link may hold');
  let shared;
  try {
    shared = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(unpacked));
  } catch {
    return fail('it holds no JSON');
  }
  if (!shared || shared.v !== kVersion) return fail('it was made by another version of this page');
  const { scene, view, timeMs, paused, camera, shaders } = shared;
  const shapeOk = typeof scene === 'string' && typeof view === 'string' && isNumber(timeMs) &&
    typeof paused === 'boolean' && Array.isArray(camera) && camera.every(isNumber) &&
    shaders && typeof shaders === 'object' && Object.values(shaders).every((text) => typeof text === 'string');
  if (!shapeOk) return fail('a value in it is missing or of the wrong kind');
  return { ok: true, shared: { scene, view, timeMs, paused, camera, shaders } };
}
