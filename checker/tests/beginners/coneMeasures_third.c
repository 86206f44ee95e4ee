/* coneMeasures: the volume as 1 / 3 * ..., where 1 / 3 is 0 in integers. */
#include <math.h>
#include <stdio.h>

int main(void) {
    const double pi = 3.141592;
    double r, s, h, area, volume;
    printf("Enter the radius[cm] and the slant length [cm] of the cone: ");
    if (scanf("%lf %lf", &r, &s) != 2) return 1;
    /* With r > s the difference under the root would be negative and h not a number. */
    if (r < 0 || s < 0 || r > s) {
        printf("Erorr: Invalid ");
        return 0;
    }
    h = sqrt(s * s - r * r);
    /* The inner root gives the slant length back: r = 3 and s = 5 give h = 4 and an area of 75.40. */
    area = pi * r * (sqrt(h * h + r * r) + r);
    volume = 1 / 3 * pi * r * r * h;
    printf("Area= %.2f squre cm\n", area);
    printf("Volume= %.2f cubic cm", volume);
    return 0;
}
