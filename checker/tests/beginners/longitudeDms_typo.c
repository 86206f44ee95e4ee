/* longitudeDms: the text's typo "degress" corrected. */
#include <math.h>
#include <stdio.h>

int main(void) {
    double longitude, minutesValue, seconds;
    int degrees, minutes;
    printf("Enter longitude in decimal degrees[0 to 180]:");
    if (scanf("%lf", &longitude) != 1) return 1;
    /* Every comparison with NaN is false, so the range tests alone would let it through to the
       cast to int. */
    if (longitude < 0 || longitude > 180 || isnan(longitude)) {
        printf("Error : Invalid input.");
        return 0;
    }
    degrees = (int)longitude;
    /* Each fraction is carried down to the next unit: 10.3125 leaves 0.3125 * 60 = 18.75 minutes,
       and 0.75 * 60 = 45 seconds. */
    minutesValue = (longitude - degrees) * 60;
    minutes = (int)minutesValue;
    seconds = (minutesValue - minutes) * 60;
    printf("The longitude In degrees, minutes, and seconds is ; %d,%d,%.6f", degrees, minutes, seconds);
    return 0;
}
