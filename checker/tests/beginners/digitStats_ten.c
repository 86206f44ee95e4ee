/* digitStats: 10 refused with the numbers below it (<= 10). */
#include <stdio.h>

int main(void) {
    int n, sum = 0, product = 1, count = 0, m;
    for (;;) {
        printf("Please enter a positive integer >=10 :");
        /* A token that is no number would stay in the input and be met again on every round, so it
           ends the program. */
        if (scanf("%d", &n) != 1) {
            printf("Error: input: the input ended before the number.\n");
            return 1;
        }
        if (n <= 10) {
            printf("Error : number<10\n");
            continue;
        }
        break;
    }
    m = n;
    /* Digits come off from the right: 25 gives 5, then 2, so sum 7, product 10, count 2. */
    do {
        sum += m % 10;
        product *= m % 10;
        count++;
        m /= 10;
    } while (m > 0);
    printf("The sum of digits of the integer %d is %d , and the product is %d\n", n, sum, product);
    printf("The number the digits of the integer %d is %d", n, count);
    return 0;
}
