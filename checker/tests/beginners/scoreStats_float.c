/* scoreStats: the grades, their sum and the average kept in float, not double. */
#include <stdio.h>

void readGrades(float grades[], int *count, float *average) {
    float sum = 0.0f, value;
    FILE *f = fopen("scores.txt", "r");
    *count = 0;
    /* The count is tested before the read, so after 30 grades, the size of the array in main, no
       further number is taken. Text that is no number ends the loop as well. */
    while (*count < 30 && fscanf(f, "%f", &value) == 1) {
        grades[*count] = value;
        *count = *count + 1;
        sum += value;
    }
    fclose(f);
    *average = sum / *count;
}

int main(void) {
    float grades[30], average;
    int count, above = 0, i;
    readGrades(grades, &count, &average);
    printf("Average = %.1f \n", average);
    printf("\nThe grades are: ");
    for (i = 0; i < count; i++) {
        printf("%.1f ", grades[i]);
        /* Strictly greater: of 70, 80 and 90, with average 80, only 90 counts. */
        if (grades[i] > average) above++;
    }
    printf("\n\nNumber of grades above the average = %d", above);
    return 0;
}
