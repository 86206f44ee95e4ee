// polygonArea in Java: the area of a polygon from its corners, by the trapezoid sum over its
// edges. Java prints an infinite area as "Infinity".
import java.io.IOException;
import java.io.InputStream;
import java.math.BigDecimal;
import java.math.RoundingMode;

public class PolygonArea {
    // value as C's "%.*f" rounds it: from its exact binary value, a tie to even.
    static String fixed(double value, int decimals) {
        if (Double.isNaN(value) || Double.isInfinite(value)) return Double.toString(value);
        String sign = value < 0 || 1 / value < 0 ? "-" : "";
        return sign
                + new BigDecimal(Math.abs(value))
                        .setScale(decimals, RoundingMode.HALF_EVEN)
                        .toPlainString();
    }

    // The next white-space-delimited token of in, read byte by byte so that nothing waits for
    // more input than the token needs; null at the end of the input.
    static String token(InputStream in) throws IOException {
        StringBuilder token = new StringBuilder();
        for (int c = in.read(); c != -1; c = in.read()) {
            boolean space = " \t\n\u000b\f\r".indexOf(c) >= 0;
            if (!space) token.append((char) c);
            else if (token.length() > 0) break;
        }
        return token.length() > 0 ? token.toString() : null;
    }

    static void say(String text) {
        System.out.print(text);
        System.out.flush();
    }

    public static void main(String[] args) throws IOException {
        say("Enter number of distince corners for polygon: ");
        String count = token(System.in);
        int n = Integer.parseInt(count.startsWith("+") ? count.substring(1) : count);
        if (n <= 2) {
            say("Error Number of corners.");
            System.exit(255);
        }
        double[] x = new double[n + 1];
        double[] y = new double[n + 1];
        for (int corner = 1; corner <= n; ++corner) {
            say("Enter the x and Y coordinates of corner#" + corner + ": ");
            x[corner - 1] = Double.parseDouble(token(System.in));
            y[corner - 1] = Double.parseDouble(token(System.in));
        }
        x[n] = x[0];
        y[n] = y[0];
        double sum = 0;
        for (int i = 1; i <= n; ++i) sum += (x[i] + x[i - 1]) * (y[i] - y[i - 1]);
        say("\nPolygon Area = " + fixed(Math.abs(sum) / 2.0, 6) + " sqr meters");
    }
}
