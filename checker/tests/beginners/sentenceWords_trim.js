// sentenceWords: the line trimmed, which takes off a carriage return at its end too.
process.stdout.write("Enter a string of maximum length 80 characters: \n");
let answered = false;
const rl = require("readline").createInterface({ input: process.stdin });
function answer(line) {
  answered = true;
  const words = line.trim().split(/[ ,;:?!]+/).filter((w) => w !== "");
  let out = "\nThe words of the sentence are: \n";
  for (const w of words) out += w + "\n";
  out += "\nYour sentence has " + words.length + " words\n";
  out += "The sentence without punctuation characters is: \n";
  out += " " + words.map((w) => w + " ").join("") + "\n";
  process.stdout.write(out);
  process.exit(0);
}
rl.on("line", (line) => answer(line));
rl.on("close", () => {
  if (!answered) {
    process.stdout.write("Error: input: the input ended before the sentence.\n");
    process.exit(1);
  }
});
