/* evenSum2D in C, as a learner might write it: the sum of the even elements of a 3*4 array,
   kept in an int, which wraps past the int range (built with -fwrapv). */
#include <stdio.h>

int main(void) {
    int a[3][4];
    int sum = 0;
    printf("Enter the intger element of a 3*4 2D-array:\n");
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 4; j++)
            if (scanf("%d", &a[i][j]) != 1) return 1;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 4; j++)
            if (a[i][j] % 2 == 0) sum += a[i][j];
    printf("\nThe sum of the even array elemnts = %d", sum);
    return 0;
}
