/* coneMeasures: the area of the side only, without the base. */
#include <math.h>
#include <stdio.h>

#define PI 3.141592

int main(void) {
    double r, s, h;
    printf("Enter the radius[cm] and the slant length [cm] of the cone: ");
    if (scanf("%lf %lf", &r, &s) != 2) return 1;
    if (r < 0 || s < 0 || r > s) {
        printf("Erorr: Invalid ");
        return 0;
    }
    h = sqrt(s * s - r * r);
    printf("Area= %.2f squre cm\n", PI * r * s);
    printf("Volume= %.2f cubic cm", PI * r * r * h / 3);
    return 0;
}
