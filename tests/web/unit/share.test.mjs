// A shared link: what goes in comes out; too long a link is refused with its length; a
// damaged one is named, never taken half.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { deflateRawSync, inflateRawSync } from 'node:zlib';
import { decodeShare, encodeShare, kMaxShareChars, kSharePrefix } from '../../../web/share.js';

const kShared = {
  scene: 'cube', view: 'lit', timeMs: 1500, paused: true,
  camera: [0.1, 2.5, -7, 1, 0, 0, 0, 1, 0, 0, 0.25, 1, 0, 0, 0],
  shaders: { 'BasicShading.frag': '#version 330 core\n// é, 角, 🙂 survive the trip\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n' },
};

const linkOf = (json) => kSharePrefix + deflateRawSync(Buffer.from(json)).toString('base64url');

test('a link round trips, and is written in base64url', async () => {
  const { ok, fragment } = await encodeShare(kShared);
  assert.ok(ok);
  assert.match(fragment, /^#share=[A-Za-z0-9_-]+$/);
  assert.deepEqual(await decodeShare(fragment), { ok: true, shared: kShared });
  // Read independently of share.js's own inflate: Node's zlib.
  const json = JSON.parse(inflated(fragment));
  assert.equal(json.shaders['BasicShading.frag'], kShared.shaders['BasicShading.frag']);
});

function inflated(fragment) {
  return inflateRawSync(Buffer.from(fragment.slice(kSharePrefix.length), 'base64url')).toString('utf8');
}

test('a link past the limit is refused with its length; one just within is taken', async () => {
  // Random text does not compress: its link is about 4/3 of its bytes.
  let seed = 7;
  const random = (n) => Array.from({ length: n }, () => {
    seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0;
    return String.fromCharCode(33 + ((seed >>> 16) % 90));
  }).join('');
  const big = await encodeShare({ ...kShared, shaders: { 'a.frag': random(30000) } });
  assert.equal(big.ok, false);
  assert.match(big.error, new RegExp(`over the ${kMaxShareChars}`));
  const small = await encodeShare({ ...kShared, shaders: { 'a.frag': random(20000) } });
  assert.ok(small.ok);
  assert.ok(small.fragment.length <= kMaxShareChars);
});

test('a damaged, foreign or oversized link is named and not taken', async () => {
  assert.equal(await decodeShare(''), null);
  assert.equal(await decodeShare('#top'), null);
  const cases = [
    ['#share=not*base64', /not base64url/],
    ['#share=AAAA', /not deflate-raw|no JSON/],
    [linkOf('{"v":1,"scene":"cube"'), /no JSON/],
    [linkOf(JSON.stringify({ ...kShared, v: 2 })), /another version/],
    [linkOf(JSON.stringify({ ...kShared, v: 1, timeMs: 'soon' })), /wrong kind/],
    [linkOf(JSON.stringify({ ...kShared, v: 1, camera: [1, null] })), /wrong kind/],
    [linkOf(JSON.stringify({ ...kShared, v: 1, shaders: { 'a.frag': 3 } })), /wrong kind/],
    // 4 MiB of spaces packs into a few KiB: unpacked, it is past what a link may hold.
    [linkOf(`{"v":1,"pad":"${' '.repeat(4 * 1024 * 1024)}"}`), /unpacks to more/],
    [`#share=${'A'.repeat(kMaxShareChars)}`, /longer than/],
  ];
  for (const [hash, why] of cases) {
    const read = await decodeShare(hash);
    assert.equal(read.ok, false, hash.slice(0, 40));
    assert.match(read.error, why, hash.slice(0, 40));
  }
});
