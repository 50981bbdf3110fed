// The session's panel as HTML controls: the description the gallery gives as JSON
// (platform/web/PageJson.h) drawn into a container, and what the user does to a control
// handed back as a change of that control's id. The page keeps no list of controls of its
// own. The controls are made anew only when the description's shape changes (its groups'
// and controls' ids and kinds); otherwise their values are set in place, so that a slider
// being dragged or a list being read is never replaced under the pointer.

const kAxes = ['x', 'y', 'z', 'w'];
const kSliderSteps = 200; // a float slider's steps over its range, at least
const kClosedGroups = new Set(['help']); // long, and the page lists its keys below

// Enough digits to read a value at the scale of its range.
function formatValue(value, control) {
  if (control.kind === 'intSlider') return String(Math.round(value));
  const span = Math.abs(control.max - control.min);
  const digits = span >= 100 ? 0 : span >= 10 ? 1 : 2;
  return value.toFixed(digits);
}

function toHex(values) {
  return `#${values.slice(0, 3).map((v) => {
    const byte = Math.round(Math.min(1, Math.max(0, v)) * 255);
    return byte.toString(16).padStart(2, '0');
  }).join('')}`;
}

function fromHex(hex) {
  return [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16) / 255);
}

// What makes the controls differ in kind, not in value.
function shapeOf(description) {
  return JSON.stringify(description.groups.map((group) => [group.id, group.title,
    group.controls.map((c) => [c.id, c.kind, c.label, c.components, c.choices, c.min, c.max,
      c.depth])]));
}

let uniqueNumber = 0;
function uniqueId(what) {
  uniqueNumber += 1;
  return `panel-${what.replace(/[^A-Za-z0-9_-]/g, '-')}-${uniqueNumber}`;
}

function element(tag, properties = {}, children = []) {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(properties)) {
    if (name === 'text') made.textContent = value;
    else if (name in made && !name.startsWith('aria') && name !== 'role') made[name] = value;
    else made.setAttribute(name, value);
  }
  made.append(...children);
  return made;
}

export class Panel {
  // root: the container; describe(): the description as an object; change(id, value):
  // applies { choice, on, values } to control id.
  constructor(root, { describe, change }) {
    this.root = root;
    this.describe = describe;
    this.change = change;
    this.shape = null;
    this.controls = new Map(); // id: { control, update(control) }
    this.openGroups = new Map(); // group id: open, kept across rebuilds
    this.openRows = new Set(); // tree rows shown open
    this.held = null; // the input the pointer is pressing, left alone by updates
    root.addEventListener('pointerdown', (event) => { this.held = event.target; });
    window.addEventListener('pointerup', () => { this.held = null; });
    window.addEventListener('pointercancel', () => { this.held = null; });
  }

  // The description as the gallery has it now, into the controls.
  refresh() {
    const description = this.describe();
    if (!description) return;
    const shape = shapeOf(description);
    if (shape !== this.shape) {
      this.shape = shape;
      this.build(description);
    } else {
      for (const group of description.groups) {
        for (const control of group.controls) this.controls.get(control.id)?.update(control);
      }
    }
  }

  send(id, value) {
    this.change(id, value);
    this.refresh();
  }

  build(description) {
    // A rebuild under the keyboard (another scene, chosen with the arrow keys, brings other
    // controls) gives the focus back to the same control, so the keys go on where they were.
    const active = document.activeElement;
    const holder = this.root.contains(active) ? active.closest('[data-control]') : null;
    const focused = holder && { id: holder.dataset.control, at: [...holder.querySelectorAll('*')].indexOf(active) };
    this.controls.clear();
    const groups = description.groups.map((group) => this.buildGroup(group));
    this.root.replaceChildren(...groups);
    if (focused) {
      const again = this.root.querySelector(`[data-control="${CSS.escape(focused.id)}"]`);
      (focused.at < 0 ? again : again?.querySelectorAll('*')[focused.at])?.focus();
    }
  }

  buildGroup(group) {
    const summaryId = uniqueId(`group-${group.id}`);
    const body = element('div', { role: 'group', 'aria-labelledby': summaryId, className: 'panel-body' });
    const rows = group.controls.filter((c) => c.kind === 'treeItem');
    for (const control of group.controls) {
      if (control.kind !== 'treeItem') body.append(this.buildControl(control));
    }
    if (rows.length > 0) body.append(this.buildTree(rows));
    const open = this.openGroups.get(group.id) ?? !kClosedGroups.has(group.id);
    const details = element('details', { className: 'panel-group', open }, [
      element('summary', { id: summaryId, text: group.title }), body]);
    details.dataset.group = group.id;
    details.addEventListener('toggle', () => this.openGroups.set(group.id, details.open));
    return details;
  }

  // One control: its element, and how it takes a new value in place.
  buildControl(control) {
    const make = {
      choice: () => this.buildChoice(control),
      toggle: () => this.buildToggle(control),
      slider: () => this.buildSlider(control),
      intSlider: () => this.buildSlider(control),
      color: () => this.buildColor(control),
      button: () => this.buildButton(control),
      value: () => this.buildValue(control),
      log: () => this.buildLog(control),
    }[control.kind];
    if (!make) return element('span');
    const { root, update } = make();
    root.classList.add('panel-control');
    root.dataset.control = control.id;
    if (control.hint) root.title = control.hint;
    const entry = { control, update: (fresh) => { entry.control = fresh; update(fresh); } };
    this.controls.set(control.id, entry);
    update(control);
    return root;
  }

  buildChoice(control) {
    if (control.choices.length > 3) {
      const select = element('select', {}, control.choices.map((name, i) => new Option(name, String(i))));
      const root = element('label', {}, [`${control.label} `, select]);
      select.addEventListener('change', () => this.send(control.id, { choice: Number(select.value) }));
      return { root, update: (c) => { if (document.activeElement !== select) select.value = String(c.choice); } };
    }
    const name = uniqueId(control.id);
    const radios = control.choices.map((choice, i) => {
      const radio = element('input', { type: 'radio', name, value: String(i) });
      radio.addEventListener('change', () => { if (radio.checked) this.send(control.id, { choice: i }); });
      return radio;
    });
    const root = element('fieldset', {}, [element('legend', { text: control.label }),
      ...radios.map((radio, i) => element('label', {}, [radio, ` ${control.choices[i]}`]))]);
    return { root, update: (c) => radios.forEach((radio, i) => { radio.checked = c.choice === i; }) };
  }

  buildToggle(control) {
    const box = element('input', { type: 'checkbox' });
    box.addEventListener('change', () => this.send(control.id, { on: box.checked }));
    return { root: element('label', {}, [box, ` ${control.label}`]), update: (c) => { box.checked = c.on; } };
  }

  buildSlider(control) {
    const whole = control.kind === 'intSlider';
    // A power of ten, so that round values (a joint's 5 degrees) are not moved to a step.
    const span = control.max - control.min;
    const step = whole ? 1 : span > 0 ? 10 ** Math.floor(Math.log10(span / kSliderSteps)) : 'any';
    const count = control.components;
    const ranges = [];
    const outputs = [];
    const parts = [];
    for (let i = 0; i < count; ++i) {
      const range = element('input', { type: 'range', min: control.min, max: control.max, step,
        id: uniqueId(control.id) });
      const output = element('output', { for: range.id });
      if (count > 1) range.setAttribute('aria-label', `${control.label} ${kAxes[i]}`);
      ranges.push(range);
      outputs.push(output);
      parts.push(element('span', { className: 'panel-slider' }, count > 1
        ? [element('span', { text: kAxes[i], 'aria-hidden': 'true' }), range, output] : [range, output]));
    }
    const values = () => ranges.map((range) => Number(range.value));
    const show = (shown) => shown.forEach((v, i) => { outputs[i].value = formatValue(v, control); });
    ranges.forEach((range) => range.addEventListener('input', () => {
      show(values());
      this.change(control.id, { values: values() });
    }));
    // A drag's last value, then the session's own view of it.
    ranges.forEach((range) => range.addEventListener('change', () => this.refresh()));
    const root = count > 1
      ? element('fieldset', {}, [element('legend', { text: control.label }), ...parts])
      : element('label', { className: 'panel-slider-row' }, [`${control.label} `, ...parts]);
    return {
      root,
      update: (c) => {
        ranges.forEach((range, i) => { if (this.held !== range) range.value = String(c.values[i]); });
        if (!ranges.includes(this.held)) show(c.values);
      },
    };
  }

  buildColor(control) {
    const input = element('input', { type: 'color' });
    let alpha = control.values[3] ?? 1;
    input.addEventListener('input', () => {
      const values = fromHex(input.value);
      if (control.components > 3) values.push(alpha);
      this.change(control.id, { values });
    });
    return {
      root: element('label', {}, [input, ` ${control.label}`]),
      update: (c) => {
        alpha = c.values[3] ?? 1;
        if (document.activeElement !== input) input.value = toHex(c.values);
      },
    };
  }

  buildButton(control) {
    const button = element('button', { type: 'button', text: control.label });
    button.addEventListener('click', () => this.send(control.id, {}));
    return { root: button, update: () => {} };
  }

  buildValue(control) {
    const name = element('span', { id: uniqueId(control.id), text: `${control.label}: ` });
    const output = element('output', { 'aria-labelledby': name.id });
    return { root: element('div', {}, [name, output]), update: (c) => { output.value = c.text; } };
  }

  buildLog(control) {
    const log = element('pre', { role: 'log', 'aria-label': control.label, tabIndex: 0, className: 'panel-log' });
    return {
      root: log,
      update: (c) => {
        if (log.textContent === c.text) return;
        log.textContent = c.text;
        log.scrollTop = log.scrollHeight; // a new message from its end, where the line is named
      },
    };
  }

  // Tree rows: a list of buttons, each indented by its depth, pressed when selected and
  // expanded when its text shows; the rows under a closed one are hidden.
  buildTree(rows) {
    const items = rows.map((row) => {
      const button = element('button', { type: 'button', text: row.label });
      button.style.paddingLeft = `${0.5 + row.depth * 1.2}em`;
      const text = element('pre', { className: 'panel-row-text' });
      const item = element('li', {}, [button, text]);
      const entry = { control: row, update: (fresh) => { entry.control = fresh; show(); } };
      const show = () => {
        const open = this.openRows.has(row.id);
        button.setAttribute('aria-pressed', String(entry.control.on));
        button.setAttribute('aria-expanded', String(open));
        text.textContent = entry.control.text;
        text.hidden = !open;
        this.hideClosedRows(rows);
      };
      button.addEventListener('click', () => {
        if (this.openRows.has(row.id)) this.openRows.delete(row.id);
        else this.openRows.add(row.id);
        if (!entry.control.on) this.send(row.id, { on: true });
        show();
      });
      this.controls.set(row.id, entry);
      item.dataset.control = row.id;
      return { item, show };
    });
    const list = element('ul', { className: 'panel-tree' }, items.map(({ item }) => item));
    this.treeItems = items;
    items.forEach(({ show }) => show());
    return list;
  }

  hideClosedRows(rows) {
    if (!this.treeItems || this.treeItems.length !== rows.length) return;
    let hiddenBelow = Infinity;
    rows.forEach((row, i) => {
      const hidden = row.depth > hiddenBelow;
      this.treeItems[i].item.hidden = hidden;
      if (hidden) return;
      hiddenBelow = this.openRows.has(row.id) ? Infinity : row.depth;
    });
  }
}
