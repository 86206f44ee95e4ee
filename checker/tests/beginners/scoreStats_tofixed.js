// scoreStats: every number printed with toFixed, which rounds a tie up.
const fs = require("fs");
const grades = fs.readFileSync("scores.txt", "utf8").split(/\s+/).filter((t) => t !== "").map(Number);
let sum = 0;
for (const g of grades) sum += g;
const average = sum / grades.length;
let out = "Average = " + average.toFixed(1) + " \n\nThe grades are: ";
let above = 0;
for (const g of grades) {
  out += g.toFixed(1) + " ";
  if (g > average) above++;
}
out += "\n\nNumber of grades above the average = " + above;
process.stdout.write(out);
