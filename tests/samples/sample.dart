// Sample: classes, raw strings and annotations.
import 'dart:math';

/* outer /* nested */ still comment */
class Point {
  final double x, y;
  const Point(this.x, this.y);

  @override
  String toString() => 'Point($x, $y)';
}

void main() {
  var raw = r'C:\temp\new';
  var text = "tab\tend \"quoted\"";
  var multi = '''It's
multi-line''';
  var big = 1000000;
  var hex = 0xFF;
  var ratio = 1.5e-3;
  var isolated = sqrt(2); // keyword prefix: isolated
  print('$raw $text $multi $big $hex $ratio $isolated ${Point(1, 2)}');
}
