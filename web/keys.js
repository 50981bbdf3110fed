// The page's key list, from the gallery's one table of controls (the rows that apply to
// the page), so that it never disagrees with what the keys do.
export function listKeys(gallery, list) {
  const rows = JSON.parse(gallery.UTF8ToString(gallery._velaro_controls()));
  list.replaceChildren();
  for (const row of rows) {
    const input = document.createElement('dt');
    input.textContent = row.input;
    const what = document.createElement('dd');
    what.textContent = row.what;
    list.append(input, what);
  }
}
