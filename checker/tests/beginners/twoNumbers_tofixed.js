// twoNumbers: toFixed, which prints -0 as 0.
const words = [];
let ended = false;
let wake = null;
require("readline")
  .createInterface({ input: process.stdin })
  .on("line", (line) => {
    words.push(...line.split(/[ \t\r\v\f]+/).filter((w) => w !== ""));
    if (wake) wake();
  })
  .on("close", () => {
    ended = true;
    if (wake) wake();
  });
function next() {
  return new Promise((done) => {
    const look = () => {
      if (words.length > 0 || ended) {
        wake = null;
        done(words.shift());
      } else {
        wake = look;
      }
    };
    look();
  });
}
function shown(x) {
  if (Number.isNaN(x)) return "nan";
  if (x === Infinity) return "inf";
  if (x === -Infinity) return "-inf";
  return x.toFixed(6);
}
(async () => {
  process.stdout.write("Enter the product and sum of two numbers :");
  const product = Number(await next());
  const sum = Number(await next());
  const d = sum * sum - 4 * product;
  process.stdout.write("num1= " + shown((sum + Math.sqrt(d)) / 2) + ", num2= " + shown((sum - Math.sqrt(d)) / 2));
  process.exit(0);
})();
