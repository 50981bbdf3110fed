// A lesson's text as HTML: the little of Markdown that lessons use (headings, paragraphs,
// lists, inline code, code blocks, bold and italics). Every character of the source is
// escaped first, so that the text can never add markup of its own to the page.

export function escapeHtml(text) {
  return text.replace(/[&<>"']/g, (c) => ({
    '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;',
  })[c]);
}

// Emphasis only where the marks hug a word, so that "a * b" stays arithmetic.
function emphasis(escaped) {
  return escaped
    .replace(/\*\*(\S(?:.*?\S)?)\*\*/g, '<strong>$1</strong>')
    .replace(/(^|[^*\w])\*(\S(?:.*?\S)?)\*(?![*\w])/g, '$1<em>$2</em>');
}

// One line's or paragraph's text: `code` spans taken as they are, the rest escaped.
export function inline(text) {
  const parts = text.split(/(`[^`]+`)/);
  return parts.map((part, i) => (i % 2 === 1
    ? `<code>${escapeHtml(part.slice(1, -1))}</code>`
    : emphasis(escapeHtml(part)))).join('');
}

const kHeading = /^(#{1,6})\s+(.*?)\s*#*\s*$/;
const kBullet = /^\s*[-*+]\s+(.*)$/;
const kNumbered = /^\s*\d+[.)]\s+(.*)$/;
const kFence = /^\s*```/;

export function markdownToHtml(source) {
  const lines = source.replace(/\r\n?/g, '\n').split('\n');
  const html = [];
  let paragraph = [];
  let list = null; // { tag, items: [text] }

  const endParagraph = () => {
    if (paragraph.length) html.push(`<p>${inline(paragraph.join(' '))}</p>`);
    paragraph = [];
  };
  const endList = () => {
    if (list) {
      html.push(`<${list.tag}>${list.items.map((item) => `<li>${inline(item)}</li>`).join('')}</${list.tag}>`);
    }
    list = null;
  };

  for (let i = 0; i < lines.length; ++i) {
    const line = lines[i];
    if (kFence.test(line)) {
      endParagraph();
      endList();
      const code = [];
      // An unclosed block runs to the end of the text.
      for (++i; i < lines.length && !kFence.test(lines[i]); ++i) code.push(lines[i]);
      html.push(`<pre><code>${escapeHtml(code.join('\n'))}</code></pre>`);
      continue;
    }
    if (line.trim() === '') {
      endParagraph();
      endList();
      continue;
    }
    const heading = kHeading.exec(line);
    if (heading) {
      endParagraph();
      endList();
      const level = heading[1].length;
      html.push(`<h${level}>${inline(heading[2])}</h${level}>`);
      continue;
    }
    const bullet = kBullet.exec(line);
    const numbered = bullet ? null : kNumbered.exec(line);
    if (bullet || numbered) {
      endParagraph();
      const tag = bullet ? 'ul' : 'ol';
      if (list && list.tag !== tag) endList();
      if (!list) list = { tag, items: [] };
      list.items.push((bullet || numbered)[1]);
      continue;
    }
    if (list && /^\s/.test(line)) { // an item's text that goes on over lines
      list.items[list.items.length - 1] += ` ${line.trim()}`;
      continue;
    }
    endList();
    paragraph.push(line.trim());
  }
  endParagraph();
  endList();
  return html.join('\n');
}
