// answerGrader: two tabs before each grade, where three are asked for.
const sheet = ["T", "T", "F", "F", "T"];
const answers = ["TFTTT", "TTTTT", "TTFFT", "FTFFF", "FFFFF", "FTTTF"];
let out = "Student#\t\tGrade out of 25\n";
answers.forEach((a, i) => {
  let grade = 0;
  for (let j = 0; j < 5; j++) if (a[j] === sheet[j]) grade += 5;
  out += (i + 1) + "\t\t" + grade + "\n";
});
process.stdout.write(out);
