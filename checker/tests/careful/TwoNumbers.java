// twoNumbers in Java: the two numbers whose product and sum are typed, the larger first.
// Java prints a value that is not a number as "NaN", an infinity as "Infinity".
import java.io.IOException;
import java.io.InputStream;
import java.math.BigDecimal;
import java.math.RoundingMode;

public class TwoNumbers {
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

    public static void main(String[] args) throws IOException {
        System.out.print("Enter the product and sum of two numbers :");
        System.out.flush();
        double product = Double.parseDouble(token(System.in));
        double sum = Double.parseDouble(token(System.in));
        double d = sum * sum - 4 * product;
        double num1 = (sum + Math.sqrt(d)) / 2;
        double num2 = (sum - Math.sqrt(d)) / 2;
        System.out.print("num1= " + fixed(num1, 6) + ", num2= " + fixed(num2, 6));
        System.out.flush();
    }
}
