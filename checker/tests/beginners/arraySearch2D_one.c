/* arraySearch2D: rows and columns numbered from 1. */
#include <stdio.h>

int main(void) {
    int a[4][3], i, j, value, row = -1, column = -1;
    puts("Enter the intger element of a 4*3 int array row-wise:");
    for (i = 0; i < 4; i++)
        for (j = 0; j < 3; j++)
            if (scanf("%d", &a[i][j]) != 1) return 1;
    printf("Enter the integer value to search for:");
    if (scanf("%d", &value) != 1) return 1;
    /* The columns are the outer loop, so of several matches the leftmost column wins, then its
       topmost row: a value at a[0][2] and a[3][0] is reported as row 4, column 1. The break leaves
       the inner loop only; row == -1 ends the outer. */
    for (j = 0; j < 3 && row == -1; j++)
        for (i = 0; i < 4; i++)
            if (a[i][j] == value) {
                row = i + 1;
                column = j + 1;
                break;
            }
    if (row == -1)
        printf("\nThe value %d does not exist in the Array.", value);
    else
        printf("\nThe value %d exists in the Array at (row %d, column %d)", value, row, column);
    return 0;
}
