/* partialSumList: the heading's typo "pf" corrected to "of". */
#include <stdio.h>
#include <stdlib.h>

/* Both arrays need room for count elements. The total is kept in long long, so it may pass the int
   range: 3, -1, 4 give 3, 2, 6. */
void partialSums(int source[], long long sums[], int count) {
    long long sum = 0;
    int i;
    for (i = 0; i < count; i++) {
        sum += source[i];
        sums[i] = sum;
    }
}

int main(void) {
    int size, i;
    int *source;
    long long *sums;
    printf("Enter the array size: ");
    if (scanf("%d", &size) != 1) return 1;
    /* A size of 0 or less still gets one element, since malloc(0) may return NULL; the loops then
       do nothing and only the heading is printed. */
    source = malloc(sizeof(int) * (size > 0 ? size : 1));
    sums = malloc(sizeof(long long) * (size > 0 ? size : 1));
    for (i = 0; i < size; i++) {
        printf("Enter Element#%d of the array :", i + 1);
        if (scanf("%d", &source[i]) != 1) return 1;
    }
    partialSums(source, sums, size);
    printf("\nThe array of partial sums is :\n");
    for (i = 0; i < size; i++) printf("%lld  ", sums[i]);
    return 0;
}
