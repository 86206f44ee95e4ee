// polygonArea in JavaScript: the area of a polygon from its corners, by the trapezoid sum over
// its edges. JavaScript prints an infinite area as "Infinity".
"use strict";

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

// Calls answer(tokens) each time more of stdin has come, with the whole tokens read so far;
// answer returns true once it has what it needs.
function readTokens(answer) {
    let pending = "";
    const done = (tokens) => {
        if (answer(tokens)) process.exit(process.exitCode);
    };
    process.stdin.setEncoding("latin1");
    process.stdin.on("data", (chunk) => {
        pending += chunk;
        const tokens = pending.split(/[ \t\n\v\f\r]+/).filter((t) => t !== "");
        if (!/[ \t\n\v\f\r]$/.test(pending)) tokens.pop();
        done(tokens);
    });
    process.stdin.on("end", () => done(pending.split(/[ \t\n\v\f\r]+/).filter((t) => t !== "")));
}

process.stdout.write("Enter number of distince corners for polygon: ");
let prompted = 0; // the corners asked for so far
readTokens((tokens) => {
    if (tokens.length < 1) return false;
    const count = Number(tokens[0]);
    if (count <= 2) {
        process.stdout.write("Error Number of corners.");
        process.exitCode = 255;
        return true;
    }
    // Each corner is asked for once the ones before it are typed.
    while (prompted < count && tokens.length >= 1 + 2 * prompted) {
        ++prompted;
        process.stdout.write("Enter the x and Y coordinates of corner#" + prompted + ": ");
    }
    if (tokens.length < 1 + 2 * count) return false;
    const x = [];
    const y = [];
    for (let k = 0; k < count; ++k) {
        x.push(Number(tokens[1 + 2 * k]));
        y.push(Number(tokens[2 + 2 * k]));
    }
    x.push(x[0]);
    y.push(y[0]);
    let sum = 0;
    for (let i = 1; i <= count; ++i) sum += (x[i] + x[i - 1]) * (y[i] - y[i - 1]);
    process.stdout.write("\nPolygon Area = " + fixed(Math.abs(sum) / 2, 6) + " sqr meters");
    return true;
});
