/**
 * Sample: records, text blocks and annotations.
 * @author nobody
 */
package demo;

import java.util.List;

public record Point(int x, int y) {
    @Override
    public String toString() {
        String block = """
            Point "at" %d, %d
            """;
        return block.formatted(x, y);
    }

    static long total(List<Point> points) {
        long sum = 0L;
        int hex = 0xCAFE_BABE;
        double e = 6.02e23d;
        char tab = '\t';
        String url = "http://example.org/*not-a-comment*/";
        int interface_count = points.size(); // keyword inside a longer name
        for (Point p : points) sum += p.x() + p.y();
        return sum + hex + (long) e + tab + url.length() + interface_count;
    }
}
