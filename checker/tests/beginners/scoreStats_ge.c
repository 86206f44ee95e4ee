/* scoreStats: counts a grade equal to the average as above it (>=). */
#include <stdio.h>

void readGrades(double grades[], int *count, double *average) {
    double sum = 0.0, value;
    FILE *f = fopen("scores.txt", "r");
    *count = 0;
    /* Reading stops at the end of the file or at the first text that is no number; the average
       covers what was read up to there. */
    while (fscanf(f, "%lf", &value) == 1) {
        grades[*count] = value;
        *count = *count + 1;
        sum += value;
    }
    fclose(f);
    *average = sum / (double)*count;
}

int main(void) {
    double grades[30], average;
    int count, above = 0, i;
    readGrades(grades, &count, &average);
    printf("Average = %.1f \n", average);
    printf("\nThe grades are: ");
    for (i = 0; i < count; i++) {
        printf("%.1f ", grades[i]);
        /* Needs the finished average, hence a second pass over the stored grades: of 70, 80 and
           90, with average 80, two are counted. */
        if (grades[i] >= average) above++;
    }
    printf("\n\nNumber of grades above the average = %d", above);
    return 0;
}
