// palindromeCheck: the answer printed with console.log, which ends it with a line feed.
process.stdout.write("Enter a word with no more than 10 character: ");
let answered = false;
const rl = require("readline").createInterface({ input: process.stdin });
rl.on("line", (line) => {
  if (answered) return;
  const parts = line.split(/[ \t\r\v\f]+/).filter((w) => w !== "");
  if (parts.length === 0) return;
  answered = true;
  const word = parts[0];
  const reversed = word.split("").reverse().join("");
  console.log("The word " + word + (word === reversed ? " is a palindrome" : " is not a palindrome"));
  process.exit(0);
});
rl.on("close", () => {
  if (!answered) {
    process.stdout.write("Error: input: the input ended before the word.\n");
    process.exit(1);
  }
});
