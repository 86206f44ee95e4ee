// Reads a TAP stream with npm's tap-parser, as node-tap's reporters do, and prints the counts
// and, for each test that did not pass, its number, YAML message and mistakes, as read_tap.pl
// prints them (JSON, every character past ASCII escaped).
// node tap_parser.js NODE_MODULES FILE
const { Parser } = require(process.argv[2] + "/tap-parser");
const fs = require("node:fs");

const json = (value) =>
  JSON.stringify(value ?? null).replace(
    /[\u0080-\uffff]/g, (c) => "\\u" + c.charCodeAt(0).toString(16).padStart(4, "0"));
const lines = [];
const parser = new Parser((results) => {
  console.log(`tests ${results.count} passed ${results.pass - results.skip} ` +
              `failed ${results.fail} skipped ${results.skip} ok ${results.ok ? 1 : 0}`);
  for (const line of lines) console.log(line);
});
parser.on("assert", (point) => {
  if (point.ok) return;
  const diag = point.diag || {};
  lines.push(`${point.id} ${json(diag.message)} ${json(diag.mistakes ?? [])}`);
});
parser.end(fs.readFileSync(process.argv[3]));
