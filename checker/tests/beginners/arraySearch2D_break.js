// arraySearch2D: the break after a match leaves the inner loop only.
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
  process.stdout.write("Enter the intger element of a 4*3 int array row-wise:\n");
  const a = [];
  for (let i = 0; i < 4; i++) {
    a.push([]);
    for (let j = 0; j < 3; j++) a[i].push(parseInt(await next(), 10));
  }
  process.stdout.write("Enter the integer value to search for:");
  const value = parseInt(await next(), 10);
  let row = -1;
  let column = -1;
  for (let j = 0; j < 3; j++) {
    for (let i = 0; i < 4; i++) {
      if (a[i][j] === value) {
        row = i;
        column = j;
        break;
      }
    }
  }
  if (row === -1) process.stdout.write("\nThe value " + value + " does not exist in the Array.");
  else process.stdout.write("\nThe value " + value + " exists in the Array at (row " + row + ", column " + column + ")");
  process.exit(0);
})();
