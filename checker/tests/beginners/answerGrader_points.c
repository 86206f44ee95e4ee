/* answerGrader: one point for each right answer. */
#include <stdio.h>

int main(void) {
    char sheet[5] = {'T', 'T', 'F', 'F', 'T'};
    char answers[6][5] = {{'T', 'F', 'T', 'T', 'T'}, {'T', 'T', 'T', 'T', 'T'},
                          {'T', 'T', 'F', 'F', 'T'}, {'F', 'T', 'F', 'F', 'F'},
                          {'F', 'F', 'F', 'F', 'F'}, {'F', 'T', 'T', 'T', 'F'}};
    int i, j;
    puts("Student#\t\tGrade out of 25");
    for (i = 0; i < 6; i++) {
        /* Declared inside the loop so that each student starts from 0: the first row, T F T T T,
           matches the sheet at places 0 and 4 and gets 2; the third matches throughout and gets 5. */
        int grade = 0;
        for (j = 0; j < 5; j++)
            if (answers[i][j] == sheet[j]) grade++;
        printf("%d\t\t\t%d\n", i + 1, grade);
    }
    return 0;
}
