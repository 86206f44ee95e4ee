// twoNumbers in JavaScript: the two numbers whose product and sum are typed, the larger first.
// JavaScript prints a value that is not a number as "NaN", an infinity as "Infinity".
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
        if (answer(tokens)) process.exit(0);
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

process.stdout.write("Enter the product and sum of two numbers :");
readTokens((tokens) => {
    if (tokens.length < 2) return false;
    const product = Number(tokens[0]);
    const sum = Number(tokens[1]);
    const d = sum * sum - 4 * product;
    const num1 = (sum + Math.sqrt(d)) / 2;
    const num2 = (sum - Math.sqrt(d)) / 2;
    process.stdout.write("num1= " + fixed(num1, 6) + ", num2= " + fixed(num2, 6));
    return true;
});
