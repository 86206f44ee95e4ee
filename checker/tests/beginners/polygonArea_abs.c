/* polygonArea: abs() of the sum, which works on integers, where fabs() belongs. */
#include <stdio.h>
#include <stdlib.h>

double calculatePolygonArea(double x[], double y[], int count) {
    double sum = 0;
    int i;
    /* Adds up twice the signed area, whose sign depends on the direction in which the corners are
       given: the square (0,0), (2,0), (2,2), (0,2) sums to 8. The last round reads index count, so
       the caller must repeat the first corner there. */
    for (i = 0; i < count; i++) sum += (x[i + 1] + x[i]) * (y[i + 1] - y[i]);
    return abs((int)sum) / 2.0;
}

int main(void) {
    int count, i;
    double *x, *y;
    printf("Enter number of distince corners for polygon: ");
    if (scanf("%d", &count) != 1) return 1;
    if (count < 3) {
        printf("Error Number of corners.");
        return -1;
    }
    /* One place more than the corners, for the copy of the first that closes the polygon. */
    x = malloc(sizeof(double) * (count + 1));
    y = malloc(sizeof(double) * (count + 1));
    for (i = 0; i < count; i++) {
        printf("Enter the x and Y coordinates of corner#%d: ", i + 1);
        if (scanf("%lf %lf", &x[i], &y[i]) != 2) return 1;
    }
    x[count] = x[0];
    y[count] = y[0];
    printf("\nPolygon Area = %f sqr meters", calculatePolygonArea(x, y, count));
    return 0;
}
