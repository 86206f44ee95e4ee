# answerGrader: the students numbered from 0.
sheet = "TTFFT"
answers = ["TFTTT", "TTTTT", "TTFFT", "FTFFF", "FFFFF", "FTTTF"]
print("Student#\t\tGrade out of 25")
for i, a in enumerate(answers):
    grade = 0
    for j in range(5):
        if a[j] == sheet[j]:
            grade += 5
    print("%d\t\t\t%d" % (i, grade))
