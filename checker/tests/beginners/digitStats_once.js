// digitStats: the prompt printed once, not again after a refused number.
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
  process.stdout.write("Please enter a positive integer >=10 :");
  let n;
  for (;;) {
    const word = await next();
    if (word === undefined) {
      process.stdout.write("Error: input: the input ended before the number.\n");
      process.exit(1);
    }
    n = parseInt(word, 10);
    if (n < 10) {
      process.stdout.write("Error : number<10\n");
      continue;
    }
    break;
  }
  let sum = 0, product = 1, count = 0, m = n;
  do {
    sum += m % 10;
    product *= m % 10;
    count++;
    m = Math.floor(m / 10);
  } while (m > 0);
  process.stdout.write(
    "The sum of digits of the integer " + n + " is " + sum + " , and the product is " + product + "\n" +
      "The number the digits of the integer " + n + " is " + count);
  process.exit(0);
})();
