// Prints, as JSON, what the generator takes from pinyin-pro: the readings of each character
// read from stdin (one per line, numbered tones, "v" for ü) and the keys of its surname table.
import { readFileSync } from 'node:fs';
import { pinyin } from 'pinyin-pro';

const chars = readFileSync(0, 'utf8').split('\n').filter((c) => c.length > 0);
const readings = {};
for (const c of chars) {
    readings[c] = pinyin(c, { multiple: true, type: 'array', toneType: 'num', v: true });
}
const surnameSource = readFileSync(
    new URL('./node_modules/pinyin-pro/dist/esm/data/surname.mjs', import.meta.url), 'utf8');
const surnames = [...surnameSource.matchAll(/^\s*([\u3400-\u9fff]+):\s*'/gmu)].map((m) => m[1]);
process.stdout.write(JSON.stringify({ readings, surnames }));
