#!/usr/bin/env python3
"""Inputs for the benchmark, and what each program must print for them.

    inputs.py startup DIR         one ordinary dialogue per program, in DIR/NAME/
    inputs.py throughput NAME DIR  the large input of NAME, in DIR/

Every input comes from a fixed seed, so two runs measure the same bytes. The expected
output is worked out here from the generated input alone, with the arithmetic the programs
use (Python floats are the same doubles, and its %-formatting rounds like printf), so a
program that is fast but wrong fails its row.

A dialogue directory holds: stdin, work/ (the program's working directory, with its data
file), expect.stdout, expect.status, about (for the table) and, for letterFrequency,
expect.output.txt.
A throughput directory holds: in (the bytes fed through <; for letterFrequency it is
work/input.txt), expect (the program's whole output: stdout, or output.txt), words (what
`wc -w` must count) and about (a few words describing the input, for the table).
"""

import math
import os
import random
import re
import sys

# --- the ordinary dialogues -------------------------------------------------------------

GRADES = ("101 80 90 70 60 100\n102 85 90 78 92 88\n103 70 75 80 85 90\n"
          "104 95 92.5 98 100 89\n105 60 65.5 72 58 70\n")
LETTER_TEXT = ("An aardvark ate a banana, and Anna laughed.\n"
               "Alpacas graze at an altitude of four kilometres;\n"
               "the caravan carried Bahamian bananas across a vast savanna.\n")


def quiz_report(text):
    tokens = text.split()
    out = "  ID\t    Quiz Average\n"
    for s in range(5):
        record = tokens[6 * s:6 * s + 6]
        total = 0.0
        for grade in record[1:]:
            total += float(grade)
        out += "%d\t\t%.1f\n" % (int(record[0]), total / 5.0)
    return out


def cone_report(radius, slant):
    height = math.sqrt(slant * slant - radius * radius)
    base = radius * 3.141592
    derived = math.sqrt(height * height + radius * radius)
    area = (derived + radius) * base
    volume = radius * 3.141592 * radius * height / 3
    return ("Enter the radius[cm] and the slant length [cm] of the cone: "
            "Area= %.2f squre cm\nVolume= %.2f cubic cm" % (area, volume))


def letter_line(word):
    return "%10s\t\t%d\n" % (word, word.count("a"))


def dialogues():
    """(name, stdin, files, expected stdout, expected output.txt or None)"""
    scores = "70 80 90\n"
    answers = [10, 15, 25, 15, 10, 5]
    grader = "Student#\t\tGrade out of 25\n" + "".join(
        "%d\t\t\t%d\n" % (i + 1, g) for i, g in enumerate(answers))
    corners = ["Enter the x and Y coordinates of corner#%d: " % k for k in (1, 2, 3)]
    elements = "".join("Enter Element#%d of the array :" % k for k in (1, 2, 3, 4))
    words = "Hello world How are you".split()
    return [
        ("scoreStats", "", {"scores.txt": scores},
         "Average = 80.0 \n\nThe grades are: 70.0 80.0 90.0 \n\n"
         "Number of grades above the average = 1", None),
        ("quizAverages", "", {"grades.txt": GRADES}, quiz_report(GRADES), None),
        ("answerGrader", "", {}, grader, None),
        ("digitStats", "123\n", {},
         "Please enter a positive integer >=10 :"
         "The sum of digits of the integer 123 is 6 , and the product is 6\n"
         "The number the digits of the integer 123 is 3", None),
        ("twoNumbers", "6 5\n", {},
         "Enter the product and sum of two numbers :num1= 3.000000, num2= 2.000000", None),
        ("longitudeDms", "10.5\n", {},
         "Enter longitude in decimal degrees[0 to 180]:"
         "The longitude In degress, minutes, and seconds is ; 10,30,0.000000", None),
        ("coneMeasures", "3 5\n", {}, cone_report(3.0, 5.0), None),
        ("polygonArea", "3\n0 0\n4 0\n0 3\n", {},
         "Enter number of distince corners for polygon: " + "".join(corners) +
         "\nPolygon Area = 6.000000 sqr meters", None),
        ("partialSumList", "4\n3\n-1\n4\n10\n", {},
         "Enter the array size: " + elements +
         "\nThe array pf partial sums is :\n3  2  6  16  ", None),
        ("arraySearch2D", "1 2 3\n4 5 6\n7 8 9\n10 11 12\n8\n", {},
         "Enter the intger element of a 4*3 int array row-wise:\n"
         "Enter the integer value to search for:"
         "\nThe value 8 exists in the Array at (row 2, column 1)", None),
        ("evenSum2D", "1 2 3 4\n5 6 7 8\n9 10 11 12\n", {},
         "Enter the intger element of a 3*4 2D-array:\n"
         "\nThe sum of the even array elemnts = 42", None),
        ("letterFrequency", "", {"input.txt": LETTER_TEXT}, "",
         "   word       frequency of a\n" +
         "".join(letter_line(w) for w in LETTER_TEXT.split())),
        ("sentenceWords", "Hello, world! How are you?\n", {},
         "Enter a string of maximum length 80 characters: \n"
         "\nThe words of the sentence are: \n" + "".join(w + "\n" for w in words) +
         "\nYour sentence has 5 words\n"
         "The sentence without punctuation characters is: \n"
         " " + "".join(w + " " for w in words) + "\n", None),
        ("palindromeCheck", "level\n", {},
         "Enter a word with no more than 10 character: The word level is a palindrome", None),
    ]


def write(path, text):
    with open(path, "wb") as f:
        f.write(text.encode("latin-1") if isinstance(text, str) else text)


def startup(top):
    for name, stdin, files, stdout, output in dialogues():
        d = os.path.join(top, name)
        os.makedirs(os.path.join(d, "work"))
        write(os.path.join(d, "stdin"), stdin)
        for file_name, content in files.items():
            write(os.path.join(d, "work", file_name), content)
        write(os.path.join(d, "expect.stdout"), stdout)
        write(os.path.join(d, "expect.status"), "0\n")
        if output is not None:
            write(os.path.join(d, "expect.output.txt"), output)
        shown = " ".join(stdin.split())
        about = ("dialogue, " + ", ".join(files) if files else
                 "dialogue, stdin " + (shown if len(shown) <= 16 else shown[:13] + "...")
                 if stdin else "dialogue, no input")
        write(os.path.join(d, "about"), about)


# --- the large inputs -------------------------------------------------------------------

# English letter frequencies (per mille), so that words hold a's at a natural rate.
LETTERS = "etaoinshrdlcumwfgypbvkjxqz"
LETTER_WEIGHTS = [127, 91, 82, 75, 70, 67, 63, 61, 60, 43, 40, 28, 28, 24, 24, 22, 20, 20,
                  19, 15, 10, 8, 2, 2, 1, 1]
# Word lengths of ordinary prose, 1 to 14 letters.
LENGTH_WEIGHTS = [3, 14, 18, 15, 12, 10, 9, 7, 5, 3, 2, 1, 1, 0.5]


def make_word(rng):
    n = rng.choices(range(1, len(LENGTH_WEIGHTS) + 1), LENGTH_WEIGHTS)[0]
    return "".join(rng.choices(LETTERS, LETTER_WEIGHTS, k=n))


def vocabulary(rng, size):
    """Ordinary words, some capitalised, some with punctuation or digits, about one in
    a hundred longer than 30 characters. None holds white space."""
    words = []
    for _ in range(size):
        w = make_word(rng)
        roll = rng.random()
        if roll < 0.01:
            while len(w) <= 30:
                w += rng.choice(["", "-"]) + make_word(rng)
            w = w[:rng.randint(31, 70)]
        elif roll < 0.10:
            w += rng.choice([",", ".", ";", ":", "!", "?", ")", "'s", "\"", "..."])
        elif roll < 0.13:
            w = rng.choice(["(", "\"", "'"]) + w
        elif roll < 0.15:
            w = str(rng.randint(0, 99999))
        elif roll < 0.17:
            w += "-" + make_word(rng)
        if rng.random() < 0.08:
            w = w[0].upper() + w[1:]
        words.append(w)
    return words


SEPARATORS = [" ", "\n", "  ", "\t", " \n", "\n\n"]
SEPARATOR_WEIGHTS = [84, 9, 3, 2, 1, 1]


def letter_frequency(d):
    rng = random.Random(4101)
    vocab = vocabulary(rng, 50000)
    lines = {w: letter_line(w) for w in vocab}
    mean = sum(len(w) for w in vocab) / len(vocab) + sum(
        len(s) * p for s, p in zip(SEPARATORS, SEPARATOR_WEIGHTS)) / sum(SEPARATOR_WEIGHTS)
    target = 100_000_000
    count = int(target / mean)
    os.makedirs(os.path.join(d, "work"))
    size = 0
    with open(os.path.join(d, "work", "input.txt"), "wb") as src, \
            open(os.path.join(d, "expect"), "wb") as out:
        out.write(b"   word       frequency of a\n")
        left = count
        while left > 0:
            n = min(left, 1_000_000)
            left -= n
            words = rng.choices(vocab, k=n)
            seps = rng.choices(SEPARATORS, SEPARATOR_WEIGHTS, k=n)
            chunk = "".join(map(str.__add__, words, seps)).encode("ascii")
            size += len(chunk)
            src.write(chunk)
            out.write("".join(map(lines.__getitem__, words)).encode("ascii"))
    os.symlink(os.path.join("work", "input.txt"), os.path.join(d, "in"))
    write(os.path.join(d, "words"), "%d\n" % count)
    write(os.path.join(d, "about"), "input.txt %.0f MB, %.1fM words" % (size / 1e6, count / 1e6))


def real_token(rng, value):
    """value written as a user might type it: mostly fixed-point with three decimals, now
    and then as an integer, with a plus sign, in exponent form or in hexadecimal."""
    roll = rng.random()
    if roll < 0.001:
        return "%d" % round(value)
    if roll < 0.002:
        return "+%.2f" % value if value >= 0 else "%.2f" % value
    if roll < 0.003:
        return "%.6e" % value
    if roll < 0.004:
        return float("%.3f" % value).hex()
    return "%.3f" % value


def parse_real(token):
    return float.fromhex(token) if "0x" in token else float(token)


def polygon_area(d):
    rng = random.Random(3101)
    n = 1_000_000
    tokens = []
    # A star-shaped outline: angles strictly increase, radii vary, so the polygon is simple.
    for k in range(n):
        angle = 2 * math.pi * (k + rng.random() * 0.9) / n
        radius = 1000.0 + rng.random() * 500.0
        tokens.append((real_token(rng, radius * math.cos(angle) + 250.0),
                       real_token(rng, radius * math.sin(angle) - 125.0)))
    write(os.path.join(d, "in"), "%d\n" % n + "".join("%s %s\n" % t for t in tokens))
    x = [parse_real(a) for a, _ in tokens]
    y = [parse_real(b) for _, b in tokens]
    x.append(x[0])
    y.append(y[0])
    s = 0.0
    for i in range(1, n + 1):
        s += (x[i] + x[i - 1]) * (y[i] - y[i - 1])
    area = abs(s) / 2.0
    prompts = "".join("Enter the x and Y coordinates of corner#%d: " % k for k in range(1, n + 1))
    write(os.path.join(d, "expect"), "Enter number of distince corners for polygon: " + prompts +
          "\nPolygon Area = %f sqr meters" % area)
    write(os.path.join(d, "words"), "%d\n" % (1 + 2 * n))
    write(os.path.join(d, "about"), "stdin, 1,000,000 corners")


def partial_sums(d):
    rng = random.Random(3201)
    n = 5_000_000
    values = rng.choices(range(-99999, 100000), k=n)
    # Now and then a value at the ends of the integer range, so that sums leave 32 bits.
    for i in rng.sample(range(n), 2000):
        values[i] = rng.choice([2147483647, -2147483648, 2147483000, -2147480000])
    tokens = [str(v) for v in values]
    for i in rng.sample(range(n), 300):
        v = values[i]
        tokens[i] = rng.choice(["+%d" % v if v >= 0 else "%d" % v,
                                "00%d" % v if v >= 0 else "-00%d" % -v])
    seps = rng.choices(["\n", " ", "\t", "  \n"], [90, 8, 1, 1], k=n)
    write(os.path.join(d, "in"), "%d\n" % n + "".join(map(str.__add__, tokens, seps)))
    prompts = "".join("Enter Element#%d of the array :" % k for k in range(1, n + 1))
    running = 0
    sums = []
    for v in values:
        running += v
        sums.append("%d  " % running)
    write(os.path.join(d, "expect"), "Enter the array size: " + prompts +
          "\nThe array pf partial sums is :\n" + "".join(sums))
    write(os.path.join(d, "words"), "%d\n" % (1 + n))
    write(os.path.join(d, "about"), "stdin, 5,000,000 elements")


def sentence_words(d):
    rng = random.Random(4201)
    # Words may hold full stops, apostrophes, hyphens and tabs: none of them splits a word.
    vocab = [w.replace(",", ".").replace(";", "'").replace(":", "-").replace("!", ".")
             .replace("?", "'") for w in vocabulary(rng, 20000)]
    for i in rng.sample(range(len(vocab)), 200):
        vocab[i] = vocab[i] + "\t" + make_word(rng)
    delimiters = [" ", ", ", "; ", ": ", "? ", "! ", "  ", ",", "!?", " , "]
    weights = [80, 8, 2, 1, 2, 2, 2, 1, 1, 1]
    target = 50_000_000
    parts = [", "]
    size = 2
    while size < target:
        words = rng.choices(vocab, k=100_000)
        seps = rng.choices(delimiters, weights, k=100_000)
        chunk = "".join(map(str.__add__, words, seps))
        parts.append(chunk)
        size += len(chunk)
    line = "".join(parts)[:target].encode("ascii")
    write(os.path.join(d, "in"), line + b"\n")
    found = [w for w in re.split(rb"[ ,;:?!]+", line) if w]
    with open(os.path.join(d, "expect"), "wb") as out:
        out.write(b"Enter a string of maximum length 80 characters: \n"
                  b"\nThe words of the sentence are: \n")
        out.write(b"".join(w + b"\n" for w in found))
        out.write(b"\nYour sentence has %d words\n" % len(found))
        out.write(b"The sentence without punctuation characters is: \n ")
        out.write(b"".join(w + b" " for w in found))
        out.write(b"\n")
    write(os.path.join(d, "words"), "%d\n" % len(line.split()))
    write(os.path.join(d, "about"), "stdin, one %.0f MB line" % (len(line) / 1e6))


THROUGHPUT = {
    "letterFrequency": letter_frequency,
    "polygonArea": polygon_area,
    "partialSumList": partial_sums,
    "sentenceWords": sentence_words,
}


def main(argv):
    if len(argv) == 3 and argv[1] == "startup":
        startup(argv[2])
    elif len(argv) == 4 and argv[1] == "throughput" and argv[2] in THROUGHPUT:
        os.makedirs(argv[3], exist_ok=True)
        THROUGHPUT[argv[2]](argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
