// scoreStats in JavaScript: the average of the grades in scores.txt, the grades, and how many
// lie above the average. JavaScript prints a value that is not a number as "NaN".
"use strict";
const fs = require("fs");

// value as C's "%.*f" rounds it: from its exact binary value, a tie to even. (toFixed rounds
// a tie up and switches to an exponent from 1e21 on.)
function fixed(value, decimals) {
    if (!Number.isFinite(value)) return String(value);
    const negative = value < 0 || Object.is(value, -0);
    const view = new DataView(new ArrayBuffer(8));
    view.setFloat64(0, Math.abs(value));
    const bits = view.getBigUint64(0);
    const biased = Number(bits >> 52n);
    let mantissa = bits & ((1n << 52n) - 1n);
    if (biased !== 0) mantissa |= 1n << 52n;
    const exponent = (biased === 0 ? 1 : biased) - 1075;
    // |value| * 10^decimals = numerator / denominator, exactly.
    let numerator = mantissa * 10n ** BigInt(decimals);
    let denominator = 1n;
    if (exponent >= 0) numerator <<= BigInt(exponent);
    else denominator <<= BigInt(-exponent);
    let units = numerator / denominator;
    const twice = 2n * (numerator % denominator);
    if (twice > denominator || (twice === denominator && units % 2n === 1n)) units += 1n;
    const digits = units.toString().padStart(decimals + 1, "0");
    const whole = digits.slice(0, digits.length - decimals);
    const text = decimals > 0 ? whole + "." + digits.slice(digits.length - decimals) : whole;
    return (negative ? "-" : "") + text;
}

const text = fs.readFileSync("scores.txt", "latin1");
const grades = text
    .split(/[ \t\n\v\f\r]+/)
    .filter((t) => t !== "")
    .slice(0, 30)
    .map(Number);
const average = grades.reduce((sum, g) => sum + g, 0) / grades.length;
let out = "Average = " + fixed(average, 1) + " \n";
out += "\nThe grades are: " + grades.map((g) => fixed(g, 1) + " ").join("");
out += "\n\nNumber of grades above the average = " + grades.filter((g) => g > average).length;
process.stdout.write(out);
