// Records the canvas as a WebM video through the browser's own encoder: the canvas's frames
// as a stream, a MediaRecorder over it, stopped after the span.

const kFramesPerSecond = 30; // the stream's most; the page draws at the display's rate
export const kLeastSeconds = 1;
export const kMostSeconds = 60; // a minute of video stays a few megabytes in memory

// The WebM type this browser records, or '' when it records none.
function webmType() {
  if (typeof MediaRecorder === 'undefined') return '';
  return ['video/webm;codecs=vp9', 'video/webm;codecs=vp8', 'video/webm']
    .find((type) => MediaRecorder.isTypeSupported(type)) || '';
}

// Whether this browser can record the canvas at all.
export function canRecord(canvas) {
  return typeof canvas.captureStream === 'function' && webmType() !== '';
}

// Records seconds of the canvas; resolves to a 'video/webm' Blob once the span is over.
// Rejects when the browser cannot record, or its recorder fails or gives no bytes.
export function recordCanvas(canvas, seconds) {
  return new Promise((resolve, reject) => {
    if (!canRecord(canvas)) {
      reject(new Error('this browser cannot record the canvas as WebM'));
      return;
    }
    const stream = canvas.captureStream(kFramesPerSecond);
    const recorder = new MediaRecorder(stream, { mimeType: webmType() });
    const chunks = [];
    const stopTracks = () => stream.getTracks().forEach((track) => track.stop());
    recorder.addEventListener('dataavailable', (event) => {
      if (event.data.size > 0) chunks.push(event.data);
    });
    recorder.addEventListener('error', (event) => {
      stopTracks();
      reject(new Error(`the recorder failed: ${event.error ? event.error.message : 'no reason given'}`));
    });
    recorder.addEventListener('stop', () => {
      stopTracks();
      const blob = new Blob(chunks, { type: 'video/webm' });
      if (blob.size === 0) reject(new Error('the recorder gave no video'));
      else resolve(blob);
    });
    recorder.start();
    setTimeout(() => { if (recorder.state !== 'inactive') recorder.stop(); }, seconds * 1000);
  });
}
