/* twoNumbers: the result printed with a line feed at its end. */
#include <math.h>
#include <stdio.h>

int main(void) {
    double product, sum, d;
    printf("Enter the product and sum of two numbers :");
    if (scanf("%lf %lf", &product, &sum) != 2) return 1;
    d = sum * sum - 4 * product;
    printf("num1= %.6f, num2= %.6f\n", (sum + sqrt(d)) / 2, (sum - sqrt(d)) / 2);
    return 0;
}
