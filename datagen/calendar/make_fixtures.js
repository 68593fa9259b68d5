// Writes the calendar test fixtures under tests/data/calendar from an independent calendar
// library (npm "lunar-javascript", installed into ./node_modules, which git ignores):
//   cd datagen/calendar && npm install --no-save lunar-javascript && node make_fixtures.js
// The program never uses this library; the tests compare our own calculation with its answers.
'use strict';
const fs = require('fs');
const path = require('path');
const { Solar, Lunar } = require('lunar-javascript');

const out = path.join(__dirname, '..', '..', 'tests', 'data', 'calendar');
fs.mkdirSync(out, { recursive: true });
const pad = (n) => String(n).padStart(2, '0');

// Lunar new year's day of every lunar year 1900-2100, as "year month day".
{
    const lines = ['# lunar year, solar month and day of its first day'];
    for (let y = 1900; y <= 2100; ++y) {
        const s = Lunar.fromYmd(y, 1, 1).getSolar();
        lines.push(`${y} ${s.getMonth()} ${s.getDay()}`);
    }
    fs.writeFileSync(path.join(out, 'spring_festival.txt'), lines.join('\n') + '\n');
}

// The twelve jie terms of every solar year 1970-2031: "year index YYYY-MM-DD HH:MM:SS" with
// index 0 = xiaohan, 2 = lichun ... 22 = daxue (even indices of the 24 terms from xiaohan).
{
    const jie = ['小寒', '立春', '惊蛰', '清明', '立夏', '芒种', '小暑', '立秋', '白露', '寒露', '立冬', '大雪'];
    const lines = ['# solar year, term index (0 = 小寒, 2 = 立春 ... 22 = 大雪), Beijing time'];
    for (let y = 1970; y <= 2031; ++y) {
        const table = Solar.fromYmd(y, 6, 1).getLunar().getJieQiTable();
        jie.forEach((name, i) => {
            const s = table[name];
            if (s.getYear() !== y) throw new Error(`${name} ${y} fell in ${s.getYear()}`);
            lines.push(`${y} ${2 * i} ${s.toYmdHms()}`);
        });
    }
    fs.writeFileSync(path.join(out, 'jie_terms.txt'), lines.join('\n') + '\n');
}

// Random date-hours with pillars (day turning at 23:00) and lunar date of the calendar day:
// "YYYY-MM-DD HH  year month day hour  lunarYear lunarMonth lunarDay leap"
{
    let seed = 20081010;
    const next = () => {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        return seed / 2147483648;
    };
    const lines = ['# date hour | pillars year month day hour | lunar year month day leap(1/0)'];
    const sample = (from, to, count) => {
        const start = Date.UTC(from, 0, 1), end = Date.UTC(to + 1, 0, 1);
        for (let i = 0; i < count; ++i) {
            const d = new Date(start + Math.floor(next() * (end - start) / 86400000) * 86400000);
            const y = d.getUTCFullYear(), m = d.getUTCMonth() + 1, day = d.getUTCDate();
            const h = Math.floor(next() * 24);
            const lunar = Solar.fromYmdHms(y, m, day, h, 0, 0).getLunar();
            const ec = lunar.getEightChar();
            ec.setSect(1);
            const lm = lunar.getMonth();
            lines.push(`${y}-${pad(m)}-${pad(day)} ${pad(h)} | ${ec.getYear()} ${ec.getMonth()} ${ec.getDay()} ${ec.getTime()} | ` +
                `${lunar.getYear()} ${Math.abs(lm)} ${lunar.getDay()} ${lm < 0 ? 1 : 0}`);
        }
    };
    sample(1970, 2031, 3000);
    sample(1900, 2100, 1000);
    fs.writeFileSync(path.join(out, 'pillars.txt'), lines.join('\n') + '\n');
}
