// The chart's SVG and web page as headless Chromium reads them: the accessibility tree from the
// DevTools protocol, axe's findings, the keyboard's path through the bars, and no request
// leaving the page. Usage: node chart-page.mjs KARVO_RENDER
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const require = createRequire(import.meta.url);
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const render = process.argv[2];
const failures = [];
const check = (ok, what) => {
  if (!ok) failures.push(what);
};

// Three bars of names in several scripts, with a unit and second values shown.
const chartArgs = [
  '--set', 'Title=Phases', '--set', 'Caption=Mole Fraction in %', '--set', 'ValueSuffix= %',
  '--set', 'Bars=3', '--set', 'SecondSerieMarks=True',
  '--bar', '1.Name=Liquid', '--bar', '1.FirstSerie=53.73', '--bar', '1.SecondSerie=50',
  '--bar', '2.Name=العربية', '--bar', '2.FirstSerie=0.5', '--bar', '2.SecondSerie=1',
  '--bar', '3.Name=Mullite & <Corundum>', '--bar', '3.FirstSerie=45.77', '--bar', '3.SecondSerie=40',
];
const labels = [
  'Liquid, 53.73 %, second value 50.00 %',
  'العربية, 0.50 %, second value 1.00 %',
  'Mullite & <Corundum>, 45.77 %, second value 40.00 %',
];

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'karvo-browser-'));
const files = { svg: path.join(dir, 'chart.svg'), html: path.join(dir, 'chart.html') };
for (const file of Object.values(files)) execFileSync(render, [...chartArgs, '-o', file]);

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-extensions',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});

// Every request the page makes beyond its own file, refused and noted; the page's security
// policy is set aside, so that what the page itself asks for shows here.
async function openPage(file) {
  const page = await browser.newPage();
  await page.setBypassCSP(true);
  await page.setRequestInterception(true);
  const url = pathToFileURL(file).href;
  page.on('request', (request) => {
    if (request.url() === url) return request.continue();
    failures.push(`${path.basename(file)} requested ${request.url()}`);
    request.abort();
  });
  await page.goto(url, { waitUntil: 'load' });
  const cdp = await page.createCDPSession();
  await cdp.send('Accessibility.enable');
  return { page, cdp };
}

// The whole tree, ignored nodes included (checkTree walks through them); the others read only
// what a screen reader gets.
async function fullTree(cdp) {
  return (await cdp.send('Accessibility.getFullAXTree')).nodes;
}
const tree = async (cdp) => (await fullTree(cdp)).filter((n) => !n.ignored);
const roleOf = (n) => n.role?.value;
const nameOf = (n) => n.name?.value;

function checkTree(all, where) {
  const nodes = all.filter((n) => !n.ignored);
  const documents = nodes.filter((n) => roleOf(n) === 'graphics-document');
  check(documents.length === 1, `${where}: one graphics-document, got ${documents.length}`);
  check(nameOf(documents[0] ?? {}) === 'Phases', `${where}: the chart is named by its title`);
  const bars = nodes.filter((n) => roleOf(n) === 'graphics-symbol').map(nameOf);
  check(JSON.stringify(bars) === JSON.stringify(labels),
        `${where}: bars ${JSON.stringify(bars)}, expected ${JSON.stringify(labels)}`);
  // The drawing's texts are hidden: under the chart nothing but its bars.
  const byId = new Map(all.map((n) => [n.nodeId, n]));
  const under = [];
  const walk = (n) => (n.childIds ?? []).map((id) => byId.get(id)).filter(Boolean)
    .forEach((c) => { under.push(c); walk(c); });
  if (documents[0]) walk(documents[0]);
  const others = under.filter((n) => !n.ignored && roleOf(n) !== 'graphics-symbol');
  check(others.length === 0, `${where}: the drawing reaches the tree: ` +
        JSON.stringify(others.map((n) => [roleOf(n), nameOf(n)])));
}

async function checkAxe(page, where) {
  await page.addScriptTag({ content: axeSource });
  const result = await page.evaluate(() => axe.run(document, { resultTypes: ['violations'] }));
  for (const v of result.violations)
    if (v.impact === 'serious' || v.impact === 'critical')
      failures.push(`${where}: axe ${v.impact} ${v.id}: ${v.help}`);
}

const focused = async (page) => {
  const label = await page.evaluate(() => document.activeElement?.getAttribute('aria-label'));
  const outlined = await page.evaluate(() => {
    const rect = document.activeElement?.querySelector('rect');
    if (!rect) return false;
    const style = getComputedStyle(rect);
    return style.stroke !== 'none' && parseFloat(style.strokeWidth) >= 2;
  });
  return { label, outlined };
};

const started = Date.now();
{
  const { page, cdp } = await openPage(files.svg);
  checkTree(await fullTree(cdp), 'SVG');
  await page.close();
}
{
  const { page, cdp } = await openPage(files.html);
  const all = await fullTree(cdp);
  checkTree(all, 'page');
  const nodes = all.filter((n) => !n.ignored);
  check(nodes.some((n) => roleOf(n) === 'figure'), 'page: no figure');
  check(nodes.some((n) => roleOf(n) === 'table'), 'page: no table');
  await checkAxe(page, 'page');

  // The keyboard: Tab to the first bar, then the arrows, Home and End; past an end nothing moves.
  const keys = [
    ['Tab', 0], ['ArrowRight', 1], ['ArrowRight', 2], ['ArrowRight', 2], ['ArrowLeft', 1],
    ['Home', 0], ['ArrowUp', 0], ['End', 2],
  ];
  for (const [key, bar] of keys) {
    await page.keyboard.press(key);
    const { label, outlined } = await focused(page);
    check(label === labels[bar], `page: after ${key} the focus is on "${label}", not bar ${bar + 1}`);
    check(outlined, `page: the focused bar "${label}" is not outlined`);
    // What a screen reader announces: the focused node of the accessibility tree.
    const announced = (await tree(cdp)).find((n) => roleOf(n) !== 'RootWebArea' &&
      n.properties?.some((p) => p.name === 'focused' && p.value.value));
    check(announced && nameOf(announced) === labels[bar] && roleOf(announced) === 'graphics-symbol',
          `page: after ${key} the tree's focus is ${JSON.stringify(announced && nameOf(announced))}`);
  }
  await page.close();
}
await browser.close();
fs.rmSync(dir, { recursive: true, force: true });

console.log(`browser checks: ${((Date.now() - started) / 1000).toFixed(1)} s in the browser`);
if (failures.length) {
  for (const f of failures) console.error(`FAIL ${f}`);
  process.exit(1);
}
console.log('browser checks passed');
