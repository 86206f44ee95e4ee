// scoreStats in Java: the average of the grades in scores.txt, the grades, and how many lie
// above the average. Java prints a value that is not a number as "NaN".
import java.io.IOException;
import java.math.BigDecimal;
import java.math.RoundingMode;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

public class ScoreStats {
    // value as C's "%.*f" rounds it: from its exact binary value, a tie to even. (Java's own
    // String.format rounds the shortest decimal form half up.)
    static String fixed(double value, int decimals) {
        if (Double.isNaN(value) || Double.isInfinite(value)) return Double.toString(value);
        String sign = value < 0 || 1 / value < 0 ? "-" : "";
        return sign
                + new BigDecimal(Math.abs(value))
                        .setScale(decimals, RoundingMode.HALF_EVEN)
                        .toPlainString();
    }

    public static void main(String[] args) throws IOException {
        String text = new String(Files.readAllBytes(Path.of("scores.txt")), "ISO-8859-1");
        List<Double> grades = new ArrayList<>();
        for (String token : text.split("[ \t\n\u000b\f\r]+")) {
            if (!token.isEmpty() && grades.size() < 30) grades.add(Double.parseDouble(token));
        }
        double sum = 0;
        for (double g : grades) sum += g;
        double average = sum / grades.size();
        StringBuilder out = new StringBuilder("Average = " + fixed(average, 1) + " \n");
        out.append("\nThe grades are: ");
        int above = 0;
        for (double g : grades) {
            out.append(fixed(g, 1)).append(' ');
            if (g > average) ++above;
        }
        out.append("\n\nNumber of grades above the average = ").append(above);
        System.out.print(out);
        System.out.flush();
    }
}
