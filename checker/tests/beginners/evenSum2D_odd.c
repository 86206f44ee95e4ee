/* evenSum2D: an element taken as even when its remainder is not 1, so a negative odd one too. */
#include <stdio.h>

int main(void) {
    int a[3][4], i, j;
    long long sum = 0;
    puts("Enter the intger element of a 3*4 2D-array:");
    for (i = 0; i < 3; i++)
        for (j = 0; j < 4; j++) {
            if (scanf("%d", &a[i][j]) != 1) return 1;
            if (a[i][j] % 2 != 1) sum += a[i][j];
        }
    printf("\nThe sum of the even array elemnts = %lld", sum);
    return 0;
}
