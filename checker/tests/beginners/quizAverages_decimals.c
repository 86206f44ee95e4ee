/* quizAverages: the averages printed with two decimals. */
#include <stdio.h>
#include <stdlib.h>

void studentAverage(double grades[5][5], double averages[5]) {
    int s, q;
    for (s = 0; s < 5; s++) {
        double sum = 0;
        for (q = 0; q < 5; q++) sum += grades[s][q];
        /* The sum starts again for each student: 7, 8, 9, 10 and 6 add up to 40 and average 8.00. */
        averages[s] = sum / 5;
    }
}

int main(void) {
    int ids[5], s, q;
    double grades[5][5], averages[5];
    FILE *f = fopen("grades.txt", "r");
    if (f == NULL) {
        printf("Error in opening grades.txt");
        exit(1);
    }
    for (s = 0; s < 5; s++) {
        /* Both formats skip white space, line ends included, so only the order of the numbers
           counts: an id, then its five grades. */
        fscanf(f, "%d", &ids[s]);
        for (q = 0; q < 5; q++) fscanf(f, "%lf", &grades[s][q]);
    }
    studentAverage(grades, averages);
    puts("  ID\t    Quiz Average");
    for (s = 0; s < 5; s++) printf("%d\t\t%.2f\n", ids[s], averages[s]);
    fclose(f);
    return 0;
}
