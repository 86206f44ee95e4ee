// partialSumList in JavaScript, as a learner might write it: the partial sums of the elements
// typed; right on the defined cases but for the one fault named by the argument.
const fault = process.argv[2] || "";
const tokens = require("fs").readFileSync(0, "utf8").split(/\s+/).filter((t) => t !== "");

const size = parseInt(tokens[0], 10);
let out = "Enter the array size: ";
const elements = [];
for (let k = 1; k <= size; k++) {
    out += "Enter Element#" + k + " of the array :";
    elements.push(parseInt(tokens[k], 10));
}
out += "\nThe array pf partial sums is :\n";
let sum = fault === "no_initial_sum" ? undefined : 0;
const last = fault === "stops_early" ? size - 1 : size;
for (let i = 0; i < last; i++) {
    sum += elements[i];
    out += sum + "  ";
}
if (fault === "console_log") console.log(out);
else process.stdout.write(out);
