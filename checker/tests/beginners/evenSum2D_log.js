// evenSum2D: the answer printed with console.log, which ends it with a line feed.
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
(async () => {
  console.log("Enter the intger element of a 3*4 2D-array:");
  let sum = 0;
  for (let k = 0; k < 12; k++) {
    const v = parseInt(await next(), 10);
    if (v % 2 === 0) sum += v;
  }
  console.log("\nThe sum of the even array elemnts = " + sum);
  process.exit(0);
})();
